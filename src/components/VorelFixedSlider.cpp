/*
 * Steps a slider through the entries of a value map: the slider's value is the index of an entry,
 * from which the text and the MIDI number are looked up. Property changes refill the map, rebuild
 * the value box or set up the slider, and then end in showPropertyChange; the others go to the
 * base class.
 */
#include "components/VorelFixedSlider.h"
#include "components/VorelComponentHelpers.h"
#include "core/VorelIds.h"

VorelFixedSlider::VorelFixedSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setName ("vorelSlider");
    // The look is shared, so a change made to it would show in the other sliders that use it.
    slider.setLookAndFeel (&lookAndFeel.get());

    writeChoiceDefaults();
    setSize (64, 64);
    setBufferedToImage (true);
}

VorelFixedSlider::~VorelFixedSlider()
{
    // The member that keeps the shared look alive is destroyed before the inherited slider, so the
    // slider is released first.
    releaseSlider();
}

// The last index, not the count: four choices give 3.
double VorelFixedSlider::getComponentMaxValue()                 { return valueMap.getNumValues() - 1; }
int VorelFixedSlider::getComponentMidiValue()                   { return valueMap.getMappedValue (wholeValueOf (slider.getValue())); }
juce::String VorelFixedSlider::getComponentText()               { return valueMap.getTextForIndex (wholeValueOf (slider.getValue())); }
juce::String VorelFixedSlider::getTextForValue (double value)   { return valueMap.getTextForIndex (wholeValueOf (value)); }

void VorelFixedSlider::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    if (property == Ids::uiFixedSliderContent)
    {
        // An empty content keeps the map, range and limits there are.
        const auto content = tree.getProperty (property).toString();

        if (content.isNotEmpty())
            loadChoices (valueMap, content);
    }
    else if (isValueBoxProperty (property))
    {
        rebuildValueBox (lookAndFeel.get());
    }
    else if (! applySliderProperty (slider, componentTree, property, canvasOwner))
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    showPropertyChange();
}
