#include "components/VorelSlider.h"
#include "components/VorelComponentTypeManager.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>
#include <sstream>

VorelSlider::VorelSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse), lookAndFeel (*this, componentTree)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setRange (1.0, 127.0, 1.0);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 12);
    slider.setLookAndFeel (&lookAndFeel);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiSliderStyle, "RotaryVerticalDrag");
    set (Ids::uiSliderMin, 0);
    set (Ids::uiSliderMax, 127);
    set (Ids::uiSliderInterval, 1);
    set (Ids::uiSliderDoubleClickEnabled, true);
    set (Ids::uiSliderDoubleClickValue, 0);
    set (Ids::uiSliderValuePosition, 4);
    set (Ids::uiSliderValueHeight, 12);
    set (Ids::uiSliderValueWidth, 64);
    set (Ids::uiSliderTrackCornerSize, 5);
    set (Ids::uiSliderThumbCornerSize, 3);
    set (Ids::uiSliderThumbWidth, 0);
    set (Ids::uiSliderThumbHeight, 0);
    set (Ids::uiSliderThumbFlatOnLeft, false);
    set (Ids::uiSliderThumbFlatOnRight, false);
    set (Ids::uiSliderThumbFlatOnTop, false);
    set (Ids::uiSliderThumbFlatOnBottom, false);
    set (Ids::uiSliderValueTextColour, "0xff000000");
    set (Ids::uiSliderValueBgColour, "0xffffffff");
    set (Ids::uiSliderRotaryOutlineColour, "0xff0000ff");
    set (Ids::uiSliderRotaryFillColour, "0xff0000ff");
    set (Ids::uiSliderThumbColour, "0xffff0000");
    set (Ids::uiSliderValueHighlightColour, "0xff0000ff");
    set (Ids::uiSliderValueOutlineColour, "0xffffffff");
    set (Ids::uiSliderTrackColour, "0xff0f0f0f");
    set (Ids::uiSliderIncDecButtonColour, "0xff0000ff");
    set (Ids::uiSliderIncDecTextColour, "0xffffffff");
    set (Ids::uiSliderValueFont, canvasOwner.getCanvasFontText (juce::Font (12.0f)));
    set (Ids::uiSliderValueTextJustification, "centred");
    set (Ids::uiSliderVelocitySensitivity, 1.0);
    set (Ids::uiSliderVelocityThreshold, 1);
    set (Ids::uiSliderVelocityOffset, 0.0);
    set (Ids::uiSliderVelocityMode, false);
    set (Ids::uiSliderVelocityModeKeyTrigger, true);
    set (Ids::uiSliderSpringMode, false);
    set (Ids::uiSliderSpringValue, 0);
    set (Ids::uiSliderMouseWheelInterval, 1);
    set (Ids::uiSliderPopupBubble, false);

    setSize (64, 64);

    // A canvas repaint redraws hundreds of sliders. The knob and the value box draw shared pictures
    // of their look and value (VorelSliderLookAndFeel_V2), so a changed value costs a repaint no more
    // than an unchanged one; only the name, which rarely changes, keeps a picture of its own.
    getNameLabel().setBufferedToImage (true);
}

VorelSlider::~VorelSlider()
{
    componentTree.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

//==============================================================================
void VorelSlider::setComponentValue (double newValue, bool sendChangeMessage)
{
    // A value that is no number (a zero-sized slider dragged, a broken file) never reaches MIDI.
    if (! std::isfinite (newValue))
        return;

    slider.setValue (newValue, juce::dontSendNotification);

    if (sendChangeMessage)
    {
        const double truncated = juce::jlimit ((double) std::numeric_limits<int>::min(),
                                               (double) std::numeric_limits<int>::max(), std::trunc (newValue));
        owner.getProcessor().setValue ((int) truncated, changedByGUI, false, false);
    }
}

double VorelSlider::getComponentValue()
{
    return slider.getValue();
}

double VorelSlider::getComponentMaxValue()
{
    return slider.getMaximum();
}

int VorelSlider::getComponentMidiValue()
{
    return VorelComponent::getComponentMidiValue();
}

juce::String VorelSlider::getComponentText()
{
    std::ostringstream stream;
    stream << slider.getValue();
    return juce::String (stream.str());
}

void VorelSlider::customLookAndFeelChanged (juce::LookAndFeel_V2* newLookAndFeel)
{
    if (newLookAndFeel != nullptr)
    {
        if (&slider.getLookAndFeel() != newLookAndFeel)
            slider.setLookAndFeel (newLookAndFeel);
    }
    else if (&slider.getLookAndFeel() != &lookAndFeel)
    {
        slider.setLookAndFeel (&lookAndFeel);
    }
}

//==============================================================================
void VorelSlider::sliderValueChanged (juce::Slider* changed)
{
    if (changed != &slider)
        return;

    if (isInEditMode())
        return;

    setComponentValue (slider.getValue(), true);
}

//==============================================================================
void VorelSlider::applyRange()
{
    const double min = finiteOr (componentTree.getProperty (Ids::uiSliderMin), 0.0);
    double max = finiteOr (componentTree.getProperty (Ids::uiSliderMax), 0.0);
    double step = finiteOr (componentTree.getProperty (Ids::uiSliderInterval), 0.0);

    if (step == 0.0)
        step = std::abs (max - min) + 1.0;

    if (min >= max)
        max = min + step * 0.66;

    slider.setRange (min, max, step);
    owner.setProperty (Ids::modulatorMax, slider.getMaximum(), false);
    owner.setProperty (Ids::modulatorMin, slider.getMinimum(), false);
}

void VorelSlider::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);
    const auto colourOf = [&value] { return VorelComponent::colourFromText (value.toString()); };

    if (property == Ids::uiSliderStyle)
    {
        slider.setSliderStyle (VorelComponentTypeManager::sliderStyleFromString (value.toString()));
    }
    else if (property == Ids::uiSliderRotaryFillColour)        slider.setColour (juce::Slider::rotarySliderFillColourId, colourOf());
    else if (property == Ids::uiSliderRotaryOutlineColour)     slider.setColour (juce::Slider::rotarySliderOutlineColourId, colourOf());
    else if (property == Ids::uiSliderValueTextColour)         slider.setColour (juce::Slider::textBoxTextColourId, colourOf());
    else if (property == Ids::uiSliderValueBgColour)           slider.setColour (juce::Slider::textBoxBackgroundColourId, colourOf());
    else if (property == Ids::uiSliderThumbColour)             slider.setColour (juce::Slider::thumbColourId, colourOf());
    else if (property == Ids::uiSliderValueHighlightColour)    slider.setColour (juce::Slider::textBoxHighlightColourId, colourOf());
    else if (property == Ids::uiSliderValueOutlineColour)      slider.setColour (juce::Slider::textBoxOutlineColourId, colourOf());
    else if (property == Ids::uiSliderTrackColour)             slider.setColour (juce::Slider::trackColourId, colourOf());
    else if (property == Ids::uiSliderMin || property == Ids::uiSliderMax || property == Ids::uiSliderInterval)
    {
        applyRange();
    }
    else if (property == Ids::uiSliderValuePosition || property == Ids::uiSliderValueHeight
             || property == Ids::uiSliderValueWidth)
    {
        // A position from a file outside the framework's five is no text box.
        int position = (int) componentTree.getProperty (Ids::uiSliderValuePosition);

        if (position < juce::Slider::NoTextBox || position > juce::Slider::TextBoxBelow)
            position = juce::Slider::NoTextBox;

        slider.setTextBoxStyle ((juce::Slider::TextEntryBoxPosition) position, false,
                                juce::jmax (0, (int) componentTree.getProperty (Ids::uiSliderValueWidth, 64)),
                                juce::jmax (0, (int) componentTree.getProperty (Ids::uiSliderValueHeight, 12)));
    }
    else if (property == Ids::uiSliderIncDecButtonColour || property == Ids::uiSliderIncDecTextColour
             || property == Ids::uiSliderValueFont || property == Ids::uiSliderValueTextJustification)
    {
        // The buttons and the text box are made by the look-and-feel: setting it again rebuilds them.
        slider.setLookAndFeel (nullptr);
        slider.setLookAndFeel (&lookAndFeel);
    }
    else if (property == Ids::uiSliderVelocityMode || property == Ids::uiSliderVelocityModeKeyTrigger
             || property == Ids::uiSliderVelocitySensitivity || property == Ids::uiSliderVelocityThreshold
             || property == Ids::uiSliderVelocityOffset)
    {
        slider.setVelocityBasedMode ((bool) componentTree.getProperty (Ids::uiSliderVelocityMode));
        slider.setVelocityModeParameters (finiteOr (componentTree.getProperty (Ids::uiSliderVelocitySensitivity), 1.0),
                                          (int) componentTree.getProperty (Ids::uiSliderVelocityThreshold),
                                          finiteOr (componentTree.getProperty (Ids::uiSliderVelocityOffset), 0.0),
                                          (bool) componentTree.getProperty (Ids::uiSliderVelocityModeKeyTrigger));
    }
    else if (property == Ids::uiSliderSpringValue)
    {
        slider.setValue (finiteOr (value, 0.0), juce::dontSendNotification);
    }
    else if (property == Ids::uiSliderDoubleClickValue || property == Ids::uiSliderDoubleClickEnabled)
    {
        slider.setDoubleClickReturnValue ((bool) componentTree.getProperty (Ids::uiSliderDoubleClickEnabled),
                                          finiteOr (componentTree.getProperty (Ids::uiSliderDoubleClickValue), 0.0));
    }
    else if (property == Ids::uiSliderSpringMode)
    {
        if ((bool) value)
            slider.setValue (finiteOr (componentTree.getProperty (Ids::uiSliderSpringValue), 0.0), juce::dontSendNotification);
    }
    else if (property == Ids::uiSliderPopupBubble)
    {
        const bool on = (bool) value;
        slider.setPopupDisplayEnabled (on, on, on ? canvasOwner.getCanvasPopupParent() : nullptr, 2000);
    }
    else if (property == Ids::uiSliderTrackCornerSize || property == Ids::uiSliderThumbCornerSize
             || property == Ids::uiSliderThumbWidth || property == Ids::uiSliderThumbHeight
             || property == Ids::uiSliderThumbFlatOnLeft || property == Ids::uiSliderThumbFlatOnRight
             || property == Ids::uiSliderThumbFlatOnTop || property == Ids::uiSliderThumbFlatOnBottom
             || property == Ids::uiSliderMouseWheelInterval)
    {
        // Read when drawn or used.
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    if (! restoring)
    {
        slider.repaint();
        resized();
    }
}
