/*
 * Shows one property of a node as text. The node handle and the name are kept instead of a value,
 * so refresh() reads what the node holds at that moment; the class does not listen to the node
 * itself.
 */
#include "editors/VorelUnknownPropertyComponent.h"

VorelUnknownPropertyComponent::VorelUnknownPropertyComponent (const juce::Identifier& name,
                                                              const juce::ValueTree& element)
    : propertyName (name), propertyElement (element)
{
    addAndMakeVisible (label);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::white);
    label.setColour (juce::Label::textColourId, juce::Colours::red.brighter (0.4f));
    label.setEditable (false, false, false);
    refresh();
}

VorelUnknownPropertyComponent::~VorelUnknownPropertyComponent() = default;

// A property the node does not have reads as a void var and leaves the label empty.
void VorelUnknownPropertyComponent::refresh()
{
    // Read straight from the tree: nothing here writes.
    label.setText (propertyElement.getProperty (propertyName).toString(), juce::dontSendNotification);
}

void VorelUnknownPropertyComponent::resized()
{
    label.setBounds (0, 0, getWidth(), getHeight());
}
