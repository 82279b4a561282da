#include "components/VorelFixedSlider.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

// The defaults both fixed sliders write after the image slider's strip properties.
void writeFixedSliderDefaults (juce::ValueTree& tree, VorelCanvasOwner& canvasOwner)
{
    const auto set = [&tree] (const juce::Identifier& name, const juce::var& value)
    {
        tree.setProperty (name, value, nullptr);
    };

    set (Ids::uiSliderStyle, "RotaryVerticalDrag");
    set (Ids::uiSliderMin, 0);
    set (Ids::uiSliderMax, 1);
    set (Ids::uiSliderInterval, 1);
    set (Ids::uiSliderDoubleClickEnabled, true);
    set (Ids::uiSliderDoubleClickValue, 0);
    set (Ids::uiSliderValueHeight, 12);
    set (Ids::uiSliderValuePosition, 4);
    set (Ids::uiSliderValueWidth, 64);
    set (Ids::uiSliderValueTextColour, "0xff000000");
    set (Ids::uiSliderValueBgColour, "0xffffffff");
    set (Ids::uiSliderRotaryOutlineColour, "0xff0000ff");
    set (Ids::uiSliderRotaryFillColour, "0xff0000ff");
    set (Ids::uiSliderThumbColour, "0xffff0000");
    set (Ids::uiSliderValueHighlightColour, "0xff0000ff");
    set (Ids::uiSliderValueOutlineColour, "0xffffffff");
    set (Ids::uiSliderTrackColour, "0xff0f0f0f");
    set (Ids::uiFixedSliderContent, "");
    set (Ids::uiSliderValueFont, canvasOwner.getCanvasFontText (juce::Font (12.0f)));
    set (Ids::uiSliderIncDecButtonColour, "0xff0000ff");
    set (Ids::uiSliderIncDecTextColour, "0xffffffff");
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
}

// Loads the map of the content into the modulator and the widget, and gives the slider the range
// of its entries. Fewer than two entries get the range 0..0.66, so the range is never empty.
void loadFixedSliderMap (VorelModulator& owner, VorelValueMap& valueMap, juce::Slider& slider, const juce::String& content)
{
    owner.getProcessor().setValueMap (content);
    valueMap.copyFrom (owner.getProcessor().getValueMapCopy());

    const int last = valueMap.getNumValues() - 1;
    slider.setRange (0.0, last > 0 ? (double) last : 0.66, 1.0);

    if (last < 0)
        owner.setProperty (Ids::modulatorMax, 0, false);
}

VorelFixedSlider::VorelFixedSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse), lookAndFeel (*this, componentTree)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setName ("vorelSlider");
    slider.setLookAndFeel (&lookAndFeel);

    writeFixedSliderDefaults (componentTree, canvasOwner);
    setSize (64, 64);
    setBufferedToImage (true);
}

VorelFixedSlider::~VorelFixedSlider()
{
    componentTree.removeListener (this);
    slider.setLookAndFeel (nullptr);
}

void VorelFixedSlider::setComponentValue (double newValue, bool sendChangeMessage)
{
    setSliderValue (newValue, sendChangeMessage);
}

double VorelFixedSlider::getComponentValue()                    { return wholeValueOf (slider.getValue()); }
double VorelFixedSlider::getComponentMaxValue()                 { return valueMap.getNumValues() - 1; }
int VorelFixedSlider::getComponentMidiValue()                   { return valueMap.getMappedValue (wholeValueOf (slider.getValue())); }
juce::String VorelFixedSlider::getComponentText()               { return valueMap.getTextForIndex (wholeValueOf (slider.getValue())); }
juce::String VorelFixedSlider::getTextForValue (double value)   { return valueMap.getTextForIndex (wholeValueOf (value)); }

void VorelFixedSlider::sliderValueChanged (juce::Slider* changed)
{
    if (changed == &slider)
        setComponentValue (slider.getValue(), true);
}

void VorelFixedSlider::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::uiFixedSliderContent)
    {
        // An empty content keeps the map, range and limits there are.
        if (value.toString().isNotEmpty())
            loadFixedSliderMap (owner, valueMap, slider, value.toString());
    }
    else if (property == Ids::uiSliderIncDecButtonColour || property == Ids::uiSliderIncDecTextColour
             || property == Ids::uiSliderValueFont || property == Ids::uiSliderValueTextJustification)
    {
        slider.setLookAndFeel (nullptr);
        slider.setLookAndFeel (&lookAndFeel);
    }
    else if (! applySliderProperty (slider, componentTree, property, canvasOwner))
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
