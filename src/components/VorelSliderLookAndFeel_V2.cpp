#include "components/VorelSliderLookAndFeel_V2.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelSharedPictures.h"
#include "components/VorelSliderInternal.h"
#include "core/VorelIds.h"

VorelSliderLookAndFeel_V2::VorelSliderLookAndFeel_V2 (VorelComponent& ownerToUse, juce::ValueTree& tree)
    : componentTree (&tree), owner (&ownerToUse)
{
}

VorelSliderLookAndFeel_V2::~VorelSliderLookAndFeel_V2() = default;

static bool isHorizontalStyle (juce::Slider::SliderStyle style)
{
    return style == juce::Slider::LinearHorizontal || style == juce::Slider::LinearBar
        || style == juce::Slider::TwoValueHorizontal || style == juce::Slider::ThreeValueHorizontal;
}

void VorelSliderLookAndFeel_V2::drawLinearSliderBackground (juce::Graphics& g, int x, int y, int width, int height,
                                                            float, float, float,
                                                            const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const float r = (float) (getSliderThumbRadius (slider) - 2);
    const auto trackColour = slider.findColour (juce::Slider::trackColourId);
    const auto start = trackColour.overlaidWith (juce::Colours::black.withAlpha (slider.isEnabled() ? 0.25f : 0.13f));
    const auto end = trackColour.overlaidWith (juce::Colour (0x14000000));
    const float corner = (float) (double) componentTree->getProperty (Ids::uiSliderTrackCornerSize, 5.0);

    juce::Rectangle<float> bar;

    if (isHorizontalStyle (style))
    {
        const float iy = (float) y + (float) height * 0.5f - r * 0.5f;
        bar = { (float) x - r * 0.5f, iy, (float) width + r, r };
        g.setGradientFill (juce::ColourGradient::vertical (start, iy, end, iy + r));
    }
    else
    {
        const float ix = (float) x + (float) width * 0.5f - r * 0.5f;
        bar = { ix, (float) y - r * 0.5f, r, (float) height + r };
        g.setGradientFill (juce::ColourGradient::horizontal (start, ix, end, ix + r));
    }

    juce::Path track;
    track.addRoundedRectangle (bar, juce::jmax (0.0f, corner));
    g.fillPath (track);
    g.setColour (juce::Colour (0x4c000000));
    g.strokePath (track, juce::PathStrokeType (0.5f));
}

void VorelSliderLookAndFeel_V2::drawLinearSliderThumb (juce::Graphics& g, int x, int y, int width, int height,
                                                       float sliderPos, float minSliderPos, float maxSliderPos,
                                                       const juce::Slider::SliderStyle style, juce::Slider& slider)
{
    if (style != juce::Slider::LinearHorizontal && style != juce::Slider::LinearVertical)
    {
        juce::LookAndFeel_V2::drawLinearSliderThumb (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos,
                                                     style, slider);
        return;
    }

    const bool enabled = slider.isEnabled();
    const bool focused = enabled && slider.hasKeyboardFocus (false);
    const bool down = enabled && slider.isMouseButtonDown();
    const bool over = enabled && slider.isMouseOverOrDragging();

    auto colour = slider.findColour (juce::Slider::thumbColourId).withMultipliedSaturation (focused ? 1.3f : 0.9f);

    if (down)
        colour = colour.contrasting (0.2f);
    else if (over)
        colour = colour.contrasting (0.1f);

    const float outline = enabled ? 0.8f : 0.3f;
    const float r = (float) (getSliderThumbRadius (slider) - 2);
    const int thumbWidth = (int) componentTree->getProperty (Ids::uiSliderThumbWidth);
    const int thumbHeight = (int) componentTree->getProperty (Ids::uiSliderThumbHeight);
    const float hw = thumbWidth != 0 ? (float) thumbWidth : r;
    const float hh = thumbHeight != 0 ? (float) thumbHeight : r;

    const float cx = style == juce::Slider::LinearHorizontal ? sliderPos : (float) x + (float) width * 0.5f;
    const float cy = style == juce::Slider::LinearHorizontal ? (float) y + (float) height * 0.5f : sliderPos;

    drawGlassLozenge (g, cx - hw, cy - hh, hw * 2.0f, hh * 2.0f, colour, outline,
                      (float) (double) componentTree->getProperty (Ids::uiSliderThumbCornerSize),
                      (bool) componentTree->getProperty (Ids::uiSliderThumbFlatOnLeft),
                      (bool) componentTree->getProperty (Ids::uiSliderThumbFlatOnRight),
                      (bool) componentTree->getProperty (Ids::uiSliderThumbFlatOnTop),
                      (bool) componentTree->getProperty (Ids::uiSliderThumbFlatOnBottom));
}

void VorelSliderLookAndFeel_V2::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                                  float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    // The framework's rotary look with its outline from the picture's colour. Small knobs, and
    // contexts that scale (a zoomed or high-density canvas), draw as the framework does.
    const float radius = juce::jmin ((float) width * 0.5f, (float) height * 0.5f) - 2.0f;

    if (radius <= 12.0f || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f)
    {
        juce::LookAndFeel_V2::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    const float angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool enabled = slider.isEnabled();
    const bool isMouseOver = slider.isMouseOverOrDragging() && enabled;

    // Knobs of one size and look at one value look alike: the whole knob is drawn once into a
    // picture of its area and every knob that shows it again draws the picture. The knob drawn
    // last is kept at hand: a repaint with the same value, size, state and colours (the slider
    // counts its colour changes) looks nothing up.
    auto* internal = dynamic_cast<VorelSliderInternal*> (&slider);
    const KnobState state { &slider, internal != nullptr ? internal->getColourGeneration() : -1, width, height,
                            enabled, isMouseOver, rotaryStartAngle, rotaryEndAngle, angle };

    if (internal == nullptr || lastKnobPicture.isNull() || ! (state == lastKnob))
    {
        const auto fillColour = enabled ? slider.findColour (juce::Slider::rotarySliderFillColourId).withAlpha (isMouseOver ? 1.0f : 0.7f)
                                        : juce::Colour (0x80808080);
        const auto outlineColour = enabled ? slider.findColour (juce::Slider::rotarySliderOutlineColourId) : juce::Colour (0x80808080);
        const float strokeWidth = enabled ? (isMouseOver ? 2.0f : 1.2f) : 0.3f;

        juce::String key ("knob ");
        key << width << ' ' << height << ' ' << (juce::int64) fillColour.getARGB() << ' ' << (juce::int64) outlineColour.getARGB()
            << ' ' << strokeWidth << ' ' << rotaryStartAngle << ' ' << rotaryEndAngle << ' ' << angle;

        // The picture covers the square around the knob (its outline reaches at most 1.5 pixels
        // beyond the radius, the square leaves 2), not the empty rest of the area.
        const int side = juce::jmin (width, height);
        const int offsetX = (width - side) / 2, offsetY = (height - side) / 2;

        lastKnob = state;
        lastKnobOffset = { offsetX, offsetY };
        lastKnobPicture = VorelSharedPictures::get().find (key, side, side, [&] (juce::Graphics& body)
        {
            // The same geometry as on the knob's area, relative to the picture's corner.
            const float centreX = (float) width * 0.5f - (float) offsetX;
            const float centreY = (float) height * 0.5f - (float) offsetY;
            const float rx = centreX - radius;
            const float ry = centreY - radius;
            const float rw = radius * 2.0f;
            const float thickness = 0.7f;

            body.setColour (fillColour);

            {
                juce::Path filledArc;
                filledArc.addPieSegment (rx, ry, rw, rw, rotaryStartAngle, angle, thickness);
                body.fillPath (filledArc);
            }

            {
                const float innerRadius = radius * 0.2f;
                juce::Path p;
                p.addTriangle (-innerRadius, 0.0f, 0.0f, -radius * thickness * 1.1f, innerRadius, 0.0f);
                p.addEllipse (-innerRadius, -innerRadius, innerRadius * 2.0f, innerRadius * 2.0f);
                body.fillPath (p, juce::AffineTransform::rotation (angle).translated (centreX, centreY));
            }

            juce::Path outlineArc;
            outlineArc.addPieSegment (rx, ry, rw, rw, rotaryStartAngle, rotaryEndAngle, thickness);
            outlineArc.closeSubPath();
            body.setColour (outlineColour);
            body.strokePath (outlineArc, juce::PathStrokeType (strokeWidth));
        });
    }

    // An image is drawn with the opacity of the current colour: the picture holds its own.
    g.setOpacity (1.0f);
    g.drawImageAt (lastKnobPicture, x + lastKnobOffset.x, y + lastKnobOffset.y);
}

void VorelSliderLookAndFeel_V2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // The value box: boxes of one size, look and text look alike, so each is drawn once into a
    // picture (the box being edited, and contexts that scale, are drawn as the framework does).
    if (label.isBeingEdited() || g.getInternalContext().getPhysicalPixelScaleFactor() != 1.0f
        || label.getWidth() <= 0 || label.getHeight() <= 0)
    {
        juce::LookAndFeel_V2::drawLabel (g, label);
        return;
    }

    // The box drawn last is kept at hand: a repaint of the same box (its colours are set when the
    // slider makes it) with the same size, state, font and text looks nothing up.
    const BoxState state { &label, label.getWidth(), label.getHeight(), label.isEnabled(), getLabelFont (label), label.getText() };

    if (lastBoxPicture.isNull() || lastBoxLabel.getComponent() != &label || ! (state == lastBox))
    {
        const auto border = getLabelBorderSize (label);
        juce::String key ("box ");
        key << state.width << ' ' << state.height << ' ' << (state.enabled ? 1 : 0) << ' '
            << (juce::int64) label.findColour (juce::Label::backgroundColourId).getARGB() << ' '
            << (juce::int64) label.findColour (juce::Label::textColourId).getARGB() << ' '
            << (juce::int64) label.findColour (juce::Label::outlineColourId).getARGB() << ' '
            << label.getJustificationType().getFlags() << ' ' << label.getMinimumHorizontalScale() << ' '
            << border.getTop() << ' ' << border.getLeft() << ' ' << border.getBottom() << ' ' << border.getRight() << ' '
            << state.font.toString() << '\n' << state.content;

        lastBox = state;
        lastBoxLabel = &label;
        lastBoxPicture = VorelSharedPictures::get().find (key, state.width, state.height, [&] (juce::Graphics& picture)
        {
            juce::LookAndFeel_V2::drawLabel (picture, label);
        });
    }

    g.setOpacity (1.0f);
    g.drawImageAt (lastBoxPicture, 0, 0);
}

int VorelSliderLookAndFeel_V2::getSliderThumbRadius (juce::Slider& slider)
{
    return juce::jmin (slider.getWidth() / 2, slider.getHeight() / 2, 7) + 2;
}

juce::Button* VorelSliderLookAndFeel_V2::createSliderButton (juce::Slider&, bool isIncrement)
{
    const juce::String text (isIncrement ? "+" : "-");
    auto button = std::make_unique<juce::TextButton> (text, juce::String());
    button->setLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel());
    button->setColour (juce::TextButton::buttonColourId,
                       VorelComponent::colourFromText (componentTree->getProperty (Ids::uiSliderIncDecButtonColour).toString()));
    button->setColour (juce::TextButton::textColourOffId,
                       VorelComponent::colourFromText (componentTree->getProperty (Ids::uiSliderIncDecTextColour).toString()));
    return button.release();
}

juce::Label* VorelSliderLookAndFeel_V2::createSliderTextBox (juce::Slider& slider)
{
    return createSliderValueBox (slider, *owner, true, true);
}

juce::Font VorelSliderLookAndFeel_V2::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (14.0f);
}

int VorelSliderLookAndFeel_V2::getSliderPopupPlacement (juce::Slider&)
{
    return 0;
}
