#include "components/VorelSlider.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>
#include <sstream>

juce::NamedValueSet VorelSlider::makeDefaults (VorelCanvasOwner& canvasOwnerToAsk)
{
    juce::NamedValueSet d;
    d.set (Ids::uiSliderStyle, "RotaryVerticalDrag");
    addRangeDefaults (d, 127);
    d.set (Ids::uiSliderValuePosition, 4);
    d.set (Ids::uiSliderValueHeight, 12);
    d.set (Ids::uiSliderValueWidth, 64);
    d.set (Ids::uiSliderTrackCornerSize, 5);
    d.set (Ids::uiSliderThumbCornerSize, 3);
    d.set (Ids::uiSliderThumbWidth, 0);
    d.set (Ids::uiSliderThumbHeight, 0);
    d.set (Ids::uiSliderThumbFlatOnLeft, false);
    d.set (Ids::uiSliderThumbFlatOnRight, false);
    d.set (Ids::uiSliderThumbFlatOnTop, false);
    d.set (Ids::uiSliderThumbFlatOnBottom, false);
    addColourDefaults (d);
    d.set (Ids::uiSliderIncDecButtonColour, "0xff0000ff");
    d.set (Ids::uiSliderIncDecTextColour, "0xffffffff");
    addValueFontDefault (d, canvasOwnerToAsk);
    d.set (Ids::uiSliderValueTextJustification, "centred");
    addMotionDefaults (d);
    return d;
}

// The defaults are in the tree before anyone listens (hundreds of sliders open with a panel, each
// default a notification to the slider, its modulator and its panel otherwise); what they mean is
// applied once below, each kind in the order the defaults come.
VorelSlider::VorelSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse, makeDefaults (canvasOwnerToUse))
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setRange (1.0, 127.0, 1.0);
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 12);
    slider.setLookAndFeel (&lookAndFeel.get());

    // The handler reads the whole tree: the range, the double-click, the text box, the value box
    // and the velocity need one call each; the corner and thumb sizes and the wheel step are read
    // when used.
    for (const auto* kind : { &Ids::uiSliderStyle, &Ids::uiSliderMin, &Ids::uiSliderDoubleClickEnabled,
                              &Ids::uiSliderValuePosition, &Ids::uiSliderValueTextColour, &Ids::uiSliderValueBgColour,
                              &Ids::uiSliderRotaryOutlineColour, &Ids::uiSliderRotaryFillColour, &Ids::uiSliderThumbColour,
                              &Ids::uiSliderValueHighlightColour, &Ids::uiSliderValueOutlineColour, &Ids::uiSliderTrackColour,
                              &Ids::uiSliderIncDecButtonColour, &Ids::uiSliderVelocitySensitivity, &Ids::uiSliderSpringMode,
                              &Ids::uiSliderSpringValue, &Ids::uiSliderPopupBubble })
        VorelSlider::valueTreePropertyChanged (componentTree, *kind);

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
