#include "components/VorelSlider.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>
#include <sstream>

VorelSlider::VorelSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setRange (1.0, 127.0, 1.0);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 12);
    slider.setLookAndFeel (&lookAndFeel.get());

    setDefault (Ids::uiSliderStyle, "RotaryVerticalDrag");
    writeRangeDefaults (127);
    setDefault (Ids::uiSliderValuePosition, 4);
    setDefault (Ids::uiSliderValueHeight, 12);
    setDefault (Ids::uiSliderValueWidth, 64);
    setDefault (Ids::uiSliderTrackCornerSize, 5);
    setDefault (Ids::uiSliderThumbCornerSize, 3);
    setDefault (Ids::uiSliderThumbWidth, 0);
    setDefault (Ids::uiSliderThumbHeight, 0);
    setDefault (Ids::uiSliderThumbFlatOnLeft, false);
    setDefault (Ids::uiSliderThumbFlatOnRight, false);
    setDefault (Ids::uiSliderThumbFlatOnTop, false);
    setDefault (Ids::uiSliderThumbFlatOnBottom, false);
    writeColourDefaults();
    setDefault (Ids::uiSliderIncDecButtonColour, "0xff0000ff");
    setDefault (Ids::uiSliderIncDecTextColour, "0xffffffff");
    writeValueFontDefault();
    setDefault (Ids::uiSliderValueTextJustification, "centred");
    writeMotionDefaults();

    setSize (64, 64);

    // A canvas repaint redraws hundreds of sliders. The knob and the value box draw shared pictures
    // of their look and value (VorelSliderLookAndFeel_V2), so a changed value costs a repaint no more
    // than an unchanged one; only the name, which rarely changes, keeps a picture of its own.
    getNameLabel().setBufferedToImage (true);
}

VorelSlider::~VorelSlider()
{
    releaseSlider();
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
    else if (&slider.getLookAndFeel() != &lookAndFeel.get())
    {
        slider.setLookAndFeel (&lookAndFeel.get());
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

    if (property == Ids::uiSliderMin || property == Ids::uiSliderMax || property == Ids::uiSliderInterval)
    {
        applyRange();
    }
    else if (property == Ids::uiSliderValueHighlightColour)
    {
        slider.setColour (juce::Slider::textBoxHighlightColourId, colourFromText (tree.getProperty (property).toString()));
    }
    else if (isValueBoxProperty (property))
    {
        rebuildValueBox (lookAndFeel.get());
    }
    else if (property == Ids::uiSliderTrackCornerSize || property == Ids::uiSliderThumbCornerSize
             || property == Ids::uiSliderThumbWidth || property == Ids::uiSliderThumbHeight
             || property == Ids::uiSliderThumbFlatOnLeft || property == Ids::uiSliderThumbFlatOnRight
             || property == Ids::uiSliderThumbFlatOnTop || property == Ids::uiSliderThumbFlatOnBottom)
    {
        // Read when drawn.
    }
    else if (! applySliderProperty (slider, componentTree, property, canvasOwner))
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    showPropertyChange();
}
