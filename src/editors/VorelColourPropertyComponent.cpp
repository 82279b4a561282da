/*
 * Ties a colour field to a property in both directions, with text as the stored form. The
 * constructor only connects the two: the field takes the property's colour when refresh() runs,
 * and the field's change message makes changeListenerCallback() write it back.
 */
#include "editors/VorelColourPropertyComponent.h"

VorelColourPropertyComponent::VorelColourPropertyComponent (const juce::Value& valueToUse)
    : value (valueToUse)
{
    addAndMakeVisible (colourEditor);
    colourEditor.addChangeListener (this);
    value.addListener (this);
}

VorelColourPropertyComponent::~VorelColourPropertyComponent()
{
    value.removeListener (this);
    colourEditor.removeChangeListener (this);
}

void VorelColourPropertyComponent::refresh()
{
    colourEditor.setColour (VorelColourEditorComponent::parseColourText (value.toString()), false);
}

void VorelColourPropertyComponent::changeListenerCallback (juce::ChangeBroadcaster*)
{
    value = VorelColourEditorComponent::toPropertyText (colourEditor.getColour());
}

void VorelColourPropertyComponent::resized()
{
    colourEditor.setBounds (getLocalBounds());
}
