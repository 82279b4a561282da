#include "components/VorelSliderLookAndFeel_V2.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "components/VorelSharedPictures.h"
#include "components/VorelSliderInternal.h"
#include "core/VorelIds.h"

VorelSliderLookAndFeel_V2::VorelSliderLookAndFeel_V2() = default;
VorelSliderLookAndFeel_V2::~VorelSliderLookAndFeel_V2() = default;

// The slider widget's own slider, or null for any other slider.
static VorelSliderInternal* internalSliderOf (juce::Component* component)
{
    return dynamic_cast<VorelSliderInternal*> (component);
}

// The component tree of the widget the slider belongs to; an empty tree (every property its
// default) for any other slider.
static juce::ValueTree componentTreeOf (juce::Slider& slider)
{
    if (auto* internal = internalSliderOf (&slider))
        return internal->getOwner().getObjectTree();

    return {};
}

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
    const float corner = (float) (double) componentTreeOf (slider).getProperty (Ids::uiSliderTrackCornerSize, 5.0);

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
    const auto componentTree = componentTreeOf (slider);
    const int thumbWidth = (int) componentTree.getProperty (Ids::uiSliderThumbWidth);
    const int thumbHeight = (int) componentTree.getProperty (Ids::uiSliderThumbHeight);
    const float hw = thumbWidth != 0 ? (float) thumbWidth : r;
    const float hh = thumbHeight != 0 ? (float) thumbHeight : r;

    const float cx = style == juce::Slider::LinearHorizontal ? sliderPos : (float) x + (float) width * 0.5f;
    const float cy = style == juce::Slider::LinearHorizontal ? (float) y + (float) height * 0.5f : sliderPos;

    drawGlassLozenge (g, cx - hw, cy - hh, hw * 2.0f, hh * 2.0f, colour, outline,
                      (float) (double) componentTree.getProperty (Ids::uiSliderThumbCornerSize),
                      (bool) componentTree.getProperty (Ids::uiSliderThumbFlatOnLeft),
                      (bool) componentTree.getProperty (Ids::uiSliderThumbFlatOnRight),
                      (bool) componentTree.getProperty (Ids::uiSliderThumbFlatOnTop),
                      (bool) componentTree.getProperty (Ids::uiSliderThumbFlatOnBottom));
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
    // picture of its area and every knob that shows it again draws the picture. The knob a slider
    // drew last is kept in that slider: a repaint with the same value, size, state and colours
    // (the slider counts its colour changes) looks nothing up.
    auto* internal = internalSliderOf (&slider);
    VorelSliderInternal::LastPictures scratch;
    auto& last = internal != nullptr ? internal->getLastPictures() : scratch;
    const VorelSliderInternal::LastPictures::Knob state { internal != nullptr ? internal->getColourGeneration() : -1,
                                                          width, height, enabled, isMouseOver,
                                                          rotaryStartAngle, rotaryEndAngle, angle };

    if (internal == nullptr || last.knobPicture.isNull() || ! (state == last.knob))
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

        last.knob = state;
        last.knobOffset = { offsetX, offsetY };
        last.knobPicture = VorelSharedPictures::get().find (key, side, side, [&] (juce::Graphics& body)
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
    g.drawImageAt (last.knobPicture, x + last.knobOffset.x, y + last.knobOffset.y);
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

    // The box a slider drew last is kept in that slider: a repaint of the same box (its colours are
    // set when the slider makes it) with the same size, state, font and text looks nothing up.
    auto* internal = internalSliderOf (label.getParentComponent());
    VorelSliderInternal::LastPictures scratch;
    auto& last = internal != nullptr ? internal->getLastPictures() : scratch;
    const VorelSliderInternal::LastPictures::Box state { label.getWidth(), label.getHeight(), label.isEnabled(),
                                                         getLabelFont (label), label.getText() };

    if (last.boxPicture.isNull() || last.boxLabel.getComponent() != &label || ! (state == last.box))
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

        last.box = state;
        last.boxLabel = &label;
        last.boxPicture = VorelSharedPictures::get().find (key, state.width, state.height, [&] (juce::Graphics& picture)
        {
            juce::LookAndFeel_V2::drawLabel (picture, label);
        });
    }

    g.setOpacity (1.0f);
    g.drawImageAt (last.boxPicture, 0, 0);
}

int VorelSliderLookAndFeel_V2::getSliderThumbRadius (juce::Slider& slider)
{
    return juce::jmin (slider.getWidth() / 2, slider.getHeight() / 2, 7) + 2;
}

juce::Button* VorelSliderLookAndFeel_V2::createSliderButton (juce::Slider& slider, bool isIncrement)
{
    const auto componentTree = componentTreeOf (slider);
    const juce::String text (isIncrement ? "+" : "-");
    auto button = std::make_unique<juce::TextButton> (text, juce::String());
    button->setLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel());
    button->setColour (juce::TextButton::buttonColourId,
                       VorelComponent::colourFromText (componentTree.getProperty (Ids::uiSliderIncDecButtonColour).toString()));
    button->setColour (juce::TextButton::textColourOffId,
                       VorelComponent::colourFromText (componentTree.getProperty (Ids::uiSliderIncDecTextColour).toString()));
    return button.release();
}

juce::Label* VorelSliderLookAndFeel_V2::createSliderTextBox (juce::Slider& slider)
{
    if (auto* internal = internalSliderOf (&slider))
        return createSliderValueBox (slider, internal->getOwner(), true, true);

    return juce::LookAndFeel_V2::createSliderTextBox (slider);
}

juce::Font VorelSliderLookAndFeel_V2::getSliderPopupFont (juce::Slider&)
{
    return juce::Font (14.0f);
}

int VorelSliderLookAndFeel_V2::getSliderPopupPlacement (juce::Slider&)
{
    return 0;
}
