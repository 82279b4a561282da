/*
 * Joins a value map to a film strip: the slider's value is an index into the map, which supplies
 * the text and the MIDI number, while the look and feel paints the matching frame. Property
 * changes are offered in turn to the film strip, the choices, the value box and the slider, and
 * what none of them takes goes to the base class.
 */
#include "components/VorelFixedImageSlider.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelFixedImageSlider::VorelFixedImageSlider (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelSliderWidget (ownerToUse, canvasOwnerToUse)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    showSlider();
    slider.setName ("vorelSlider");
    slider.setLookAndFeel (&lookAndFeel);

    writeStripDefaults ("");
    writeChoiceDefaults();

    setSize (64, 64);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelFixedImageSlider::~VorelFixedImageSlider()
{
    // The look and feel is a member here and is destroyed before the inherited slider that uses
    // it, so the slider is released while both still exist.
    releaseSlider();
}

// Positions count from 0, so five choices give a maximum of 4.
double VorelFixedImageSlider::getComponentMaxValue()                { return valueMap.getNumValues() - 1; }
int VorelFixedImageSlider::getComponentMidiValue()                  { return valueMap.getMappedValue (wholeValueOf (slider.getValue())); }
juce::String VorelFixedImageSlider::getComponentText()              { return valueMap.getTextForIndex (wholeValueOf (slider.getValue())); }
juce::String VorelFixedImageSlider::getTextForValue (double value)  { return valueMap.getTextForIndex (wholeValueOf (value)); }

void VorelFixedImageSlider::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    // The reload does not check whether the strip's own resource is among the changed ones; only
    // an empty list is skipped.
    if (! changed.isEmpty())
        reloadFilmStrip();
}

void VorelFixedImageSlider::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    // The call in the condition already does the work, so the branch is empty and goes on to
    // showPropertyChange.
    if (applyFilmStripProperty (lookAndFeel, property))
    {
    }
    else if (property == Ids::uiFixedSliderContent)
    {
        loadChoices (valueMap, value.toString());
    }
    else if (isValueBoxProperty (property))
    {
        lookAndFeel.reloadStrip();
        lookAndFeel.setPlacement ((int) componentTree.getProperty (Ids::resourceImagePaintMode));
        rebuildValueBox (lookAndFeel);
    }
    else if (! applySliderProperty (slider, componentTree, property, canvasOwner))
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        // Returns early, so showPropertyChange runs only for properties handled here.
        return;
    }

    showPropertyChange();
}
