/*
 * Turns property texts and numbers, which may come from files or scripts, into values the
 * framework can use, and sets up sliders, buttons, labels and scroll bars with them. The functions
 * keep no state between calls: they read a tree, widget or text, bound or replace what is out of
 * range, and return the result or set it on the object passed in. createSliderValueBox reads the
 * style and text box colours back from the slider, so applySliderProperty has to have set them
 * before the box is built. A click goes through handOverButtonClick first, whose result tells the
 * caller whether it is already taken.
 */
#include "components/VorelComponentHelpers.h"
#include "components/VorelComponent.h"
#include "core/VorelLog.h"
#include <cmath>
#include <cstdlib>
#include "components/VorelComponentTypeManager.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelValueMap.h"
#include "core/VorelIds.h"

juce::Justification justificationFromString (const juce::var& value)
{
    // The numbers are the framework's justification flags, and the combined names are sums of a
    // horizontal and a vertical one: "centredLeft" is 1 + 32 = 33, "bottomRight" is 2 + 16 = 18.
    static const std::pair<const char*, int> names[] =
    {
        { "left", 1 }, { "right", 2 }, { "horizontallyCentred", 4 }, { "top", 8 }, { "bottom", 16 },
        { "verticallyCentred", 32 }, { "horizontallyJustified", 64 }, { "centred", 36 },
        { "centredLeft", 33 }, { "centredRight", 34 }, { "centredTop", 12 }, { "centredBottom", 20 },
        { "topLeft", 9 }, { "topRight", 10 }, { "bottomLeft", 17 }, { "bottomRight", 18 }
    };

    const auto text = value.toString();

    for (const auto& entry : names)
        if (text == entry.first)
            return juce::Justification (entry.second);

    return juce::Justification (36);
}

void drawComponentBackground (juce::Graphics& g, juce::Rectangle<int> bounds, const juce::ValueTree& tree,
                              const juce::Identifier& gradientType, const juce::Identifier& colour1,
                              const juce::Identifier& colour2)
{
    // A missing type reads as 0 and so falls to the solid fill, which uses the first colour alone.
    const int type = (int) tree.getProperty (gradientType);
    const auto first = VorelComponent::colourFromText (tree.getProperty (colour1).toString());
    const auto second = VorelComponent::colourFromText (tree.getProperty (colour2).toString());
    const float w = (float) bounds.getWidth();
    const float h = (float) bounds.getHeight();

    switch (type)
    {
        case 1:  g.setGradientFill (juce::ColourGradient (first, 0.0f, 0.0f, second, 0.0f, h, false)); break;
        case 2:  g.setGradientFill (juce::ColourGradient (first, 0.0f, 0.0f, second, w, 0.0f, false)); break;
        // The radius runs from the middle to a corner, so the second colour is reached in the
        // corners: at 80 by 60 the centre is (40, 30) and the radius 50.
        case 3:  g.setGradientFill (juce::ColourGradient (first, w * 0.5f, h * 0.5f, second, 0.0f, 0.0f, true)); break;
        default: g.setColour (first); break;
    }
}

void setCustomLookAndFeelForChildren (juce::Component* parent, juce::LookAndFeel_V2* lookAndFeel)
{
    if (parent == nullptr)
        return;

    for (auto* child : parent->getChildren())
    {
        if (auto* component = dynamic_cast<VorelComponent*> (child))
        {
            // getLookAndFeel gives the one in effect, which may be inherited, so a child that
            // already draws with it is not set again. With a null argument the addresses always
            // differ, and the child's own setting is cleared.
            if (&component->getLookAndFeel() != lookAndFeel)
                component->setLookAndFeel (lookAndFeel);

            // Called even when the look-and-feel was already in effect, so a child can refresh
            // what it derives from it.
            component->customLookAndFeelChanged (lookAndFeel);
        }
    }
}

juce::Rectangle<int> boundedRectangleFromString (const juce::String& text, const juce::String& what)
{
    juce::StringArray tokens;
    // These are the separators the framework's own rectangle reader splits at, so token i is the
    // text that values[i] was read from.
    tokens.addTokens (text.trim(), ",; \t\r\n", "");

    const auto framework = juce::Rectangle<int>::fromString (text);
    int values[4] = { framework.getX(), framework.getY(), framework.getWidth(), framework.getHeight() };
    bool clamped = false;

    for (int i = 0; i < 4; ++i)
    {
        // The number the text means, which the framework's integer reading would cut or wrap
        // ("1e9" reads as 1, digits beyond the int range wrap).
        const auto token = tokens[i].trim();
        // A text with fewer than four parts yields empty tokens, which count as 0 and are not
        // reported as clamped.
        const double meant = token.isEmpty() ? 0.0 : std::strtod (token.toRawUTF8(), nullptr);
        // The first two values are positions and may be negative, the last two are sizes and may
        // not: -65536 to 65536 for x and y, 0 to 8192 for width and height.
        const double low = i < 2 ? -(double) maxCanvasPosition : 0.0;
        const double high = i < 2 ? (double) maxCanvasPosition : (double) maxCanvasSide;

        if (! std::isfinite (meant))
        {
            // The range limits are no use for a value such as "nan", which compares false with
            // both, so it becomes 0 before the range test.
            values[i] = 0;
            clamped = true;
        }
        else if (meant < low || meant > high || (double) values[i] < low || (double) values[i] > high)
        {
            // The clamp starts from the meant number, not from the integer reading: a width of
            // "1e9" becomes 8192 although the framework reads 1, and a height of "-5" becomes 0.
            values[i] = (int) juce::jlimit (low, high, meant);
            clamped = true;
        }
    }

    const juce::Rectangle<int> result (values[0], values[1], values[2], values[3]);

    if (clamped)
        VorelLog::log ("The rectangle \"" + text.substring (0, 100) + "\" of " + what
                       + " is beyond what the canvas can draw, clamped to \"" + result.toString() + "\"",
                       VorelLogLevel::Warn);

    return result;
}

bool isMouseHeldOver (const juce::Component& component)
{
    // With touch there can be several mouse sources, so the button state is taken from the same
    // source that is over the component. A button held elsewhere does not count.
    for (const auto& source : juce::Desktop::getInstance().getMouseSources())
        if (source.getComponentUnderMouse() == &component && source.getCurrentModifiers().isAnyMouseButtonDown())
            return true;

    return false;
}

int repeatPeriodOf (const juce::var& value)
{
    // An absent value or text without a number reads as 0 and gives 1, so a timer gets a positive
    // period; 100000 gives 60000.
    return juce::jlimit (1, 60000, (int) value);
}

juce::Array<juce::Rectangle<int>> cutFilmStrip (const juce::Image& image, int frameWidth, int frameHeight, bool vertical)
{
    juce::Array<juce::Rectangle<int>> frames;

    // A size of 0 (a file's or a script's) would divide by zero: such a strip has no frames.
    if (! image.isValid() || frameWidth <= 0 || frameHeight <= 0)
        return frames;

    // Integer division drops the incomplete last frame: a vertical strip 100 high with frames of
    // 32 gives 3 frames, and the last 4 rows are unused.
    const int count = vertical ? image.getHeight() / frameHeight : image.getWidth() / frameWidth;

    for (int i = 0; i < count; ++i)
        frames.add (vertical ? juce::Rectangle<int> (0, i * frameHeight, frameWidth, frameHeight)
                             : juce::Rectangle<int> (i * frameWidth, 0, frameWidth, frameHeight));

    return frames;
}

double finiteOr (const juce::var& value, double fallback)
{
    const double number = (double) value;
    // The fallback covers NaN and infinity. An absent property converts to 0.0, which is finite,
    // so it returns 0.0 and not the fallback.
    return std::isfinite (number) ? number : fallback;
}

bool applySliderProperty (juce::Slider& slider, const juce::ValueTree& tree, const juce::Identifier& property,
                          VorelCanvasOwner& canvasOwner)
{
    const auto& value = tree.getProperty (property);
    // The text is read as hexadecimal ARGB, so "ffff0000" is opaque red; a text without hex digits
    // gives 0, which is fully transparent.
    const auto colour = [&value] { return juce::Colour ((juce::uint32) value.toString().getHexValue32()); };

    if (property == Ids::uiSliderStyle)
        slider.setSliderStyle (VorelComponentTypeManager::sliderStyleFromString (value.toString()));
    else if (property == Ids::uiSliderRotaryFillColour)        slider.setColour (juce::Slider::rotarySliderFillColourId, colour());
    else if (property == Ids::uiSliderRotaryOutlineColour)     slider.setColour (juce::Slider::rotarySliderOutlineColourId, colour());
    else if (property == Ids::uiSliderValueTextColour)         slider.setColour (juce::Slider::textBoxTextColourId, colour());
    else if (property == Ids::uiSliderValueBgColour)           slider.setColour (juce::Slider::textBoxBackgroundColourId, colour());
    else if (property == Ids::uiSliderThumbColour)             slider.setColour (juce::Slider::thumbColourId, colour());
    else if (property == Ids::uiSliderValueOutlineColour)      slider.setColour (juce::Slider::textBoxOutlineColourId, colour());
    else if (property == Ids::uiSliderTrackColour)             slider.setColour (juce::Slider::trackColourId, colour());
    else if (property == Ids::uiSliderValuePosition || property == Ids::uiSliderValueHeight
             || property == Ids::uiSliderValueWidth)
    {
        // A position from a file outside the framework's five is no text box.
        int position = (int) tree.getProperty (Ids::uiSliderValuePosition);

        if (position < juce::Slider::NoTextBox || position > juce::Slider::TextBoxBelow)
            position = juce::Slider::NoTextBox;

        // The framework takes position, width and height in one call, so a change of any of the
        // three reads all of them again. Absent sizes are 64 by 12 and negative ones become 0.
        slider.setTextBoxStyle ((juce::Slider::TextEntryBoxPosition) position, false,
                                juce::jmax (0, (int) tree.getProperty (Ids::uiSliderValueWidth, 64)),
                                juce::jmax (0, (int) tree.getProperty (Ids::uiSliderValueHeight, 12)));
    }
    else if (property == Ids::uiSliderVelocityMode || property == Ids::uiSliderVelocityModeKeyTrigger
             || property == Ids::uiSliderVelocitySensitivity || property == Ids::uiSliderVelocityThreshold
             || property == Ids::uiSliderVelocityOffset)
    {
        // The five velocity properties are applied as a group whichever of them changed, so the
        // order in which they arrive does not matter once all are in the tree.
        slider.setVelocityBasedMode ((bool) tree.getProperty (Ids::uiSliderVelocityMode));
        slider.setVelocityModeParameters (finiteOr (tree.getProperty (Ids::uiSliderVelocitySensitivity), 1.0),
                                          (int) tree.getProperty (Ids::uiSliderVelocityThreshold),
                                          finiteOr (tree.getProperty (Ids::uiSliderVelocityOffset), 0.0),
                                          (bool) tree.getProperty (Ids::uiSliderVelocityModeKeyTrigger));
    }
    else if (property == Ids::uiSliderSpringValue)
    {
        // Set without notification, so the slider's listeners do not take this for a move by the
        // user.
        slider.setValue (finiteOr (value, 0.0), juce::dontSendNotification);
    }
    else if (property == Ids::uiSliderSpringMode)
    {
        // Switching the spring on puts the slider at its spring value at once; switching it off
        // leaves the slider where it is.
        if ((bool) value)
            slider.setValue (finiteOr (tree.getProperty (Ids::uiSliderSpringValue), 0.0), juce::dontSendNotification);
    }
    else if (property == Ids::uiSliderDoubleClickValue || property == Ids::uiSliderDoubleClickEnabled)
    {
        slider.setDoubleClickReturnValue ((bool) tree.getProperty (Ids::uiSliderDoubleClickEnabled),
                                          finiteOr (tree.getProperty (Ids::uiSliderDoubleClickValue), 0.0));
    }
    else if (property == Ids::uiSliderPopupBubble)
    {
        const bool on = (bool) value;
        // The bubble follows both dragging and hovering, and goes away 2000 ms after a hover. The
        // canvas is asked for a parent only when the bubble is on.
        slider.setPopupDisplayEnabled (on, on, on ? canvasOwner.getCanvasPopupParent() : nullptr, 2000);
    }
    else if (property == Ids::uiSliderMouseWheelInterval)
    {
        // Read by the framework slider at each wheel move.
    }
    else
    {
        return false;
    }

    // True means the property was recognised, even where the branch left the slider unchanged, as
    // with the mouse wheel interval.
    return true;
}

bool handOverButtonClick (VorelComponent& widget, const juce::Button& button)
{
    if (widget.hasInternalFunction())
    {
        // On this path the radio group is not checked, and the caller is expected to stop at the
        // true result.
        widget.getCanvasOwner().performCanvasInternalFunction (&widget);
        return true;
    }

    widget.getCanvasOwner().checkCanvasRadioGroup (&widget, button.getToggleState());
    return false;
}

void stepButtonToNextEntry (VorelComponent& widget, VorelValueMap& valueMap, juce::Button& button)
{
    // With 3 entries and the current one at 2, next is 3, which is not below 3, so it wraps to 0.
    // An empty map also gives 0.
    const int next = valueMap.getCurrentNonMappedValue() + 1;
    valueMap.setCurrentNonMappedValue (next >= valueMap.getNumValues() ? 0 : next);
    // Text and value are read back from the map after the step, so the index has to be moved
    // first.
    button.setButtonText (valueMap.getCurrentText());
    widget.setComponentValue (valueMap.getCurrentNonMappedValue(), true);
}

juce::Label* createSliderValueBox (juce::Slider& slider, VorelComponent& widget, bool barStyleVerticalToo,
                                   bool editorHighlight)
{
    // Held by a unique_ptr while it is set up, so an early exit frees the label; the release at
    // the end passes ownership to the caller.
    auto label = std::make_unique<juce::Label>();
    label->setFont (widget.getCanvasOwner().getCanvasFont (widget.getProperty (Ids::uiSliderValueFont).toString()));
    label->setJustificationType (justificationFromString (widget.getProperty (Ids::uiSliderValueTextJustification)));

    const bool bar = slider.getSliderStyle() == juce::Slider::LinearBar
                  || (barStyleVerticalToo && slider.getSliderStyle() == juce::Slider::LinearBarVertical);
    const auto text = slider.findColour (juce::Slider::textBoxTextColourId);
    const auto background = slider.findColour (juce::Slider::textBoxBackgroundColourId);
    const auto outline = slider.findColour (juce::Slider::textBoxOutlineColourId);

    label->setColour (juce::Label::textColourId, text);
    // The label of a bar lies over the bar itself, so an opaque background would hide the fill.
    label->setColour (juce::Label::backgroundColourId, bar ? juce::Colours::transparentBlack : background);
    label->setColour (juce::Label::outlineColourId, outline);
    label->setColour (juce::TextEditor::textColourId, text);
    // withAlpha replaces the colour's own alpha, so outside the bar styles the editor is opaque
    // even when the slider's text box background is see-through.
    label->setColour (juce::TextEditor::backgroundColourId, background.withAlpha (bar ? 0.7f : 1.0f));
    label->setColour (juce::TextEditor::outlineColourId, outline);

    if (editorHighlight)
        label->setColour (juce::TextEditor::highlightColourId, slider.findColour (juce::Slider::textBoxHighlightColourId));

    return label.release();
}

void setScrollBarColours (juce::ScrollBar& scrollBar, const juce::ValueTree& tree, const juce::Identifier& background,
                          const juce::Identifier& thumb, const juce::Identifier& track)
{
    const auto colourOf = [&tree] (const juce::Identifier& id)
    {
        return VorelComponent::colourFromText (tree.getProperty (id).toString());
    };

    // Colours set on the bar itself take precedence over those of its look-and-feel.
    scrollBar.setColour (juce::ScrollBar::backgroundColourId, colourOf (background));
    scrollBar.setColour (juce::ScrollBar::thumbColourId, colourOf (thumb));
    scrollBar.setColour (juce::ScrollBar::trackColourId, colourOf (track));
}
