/*
 * Fills its area with one button and writes true to the bound value on each click; nothing here
 * sets the value back to false.
 */
#include "editors/VorelButtonPropertyComponent.h"

VorelButtonPropertyComponent::VorelButtonPropertyComponent (const juce::Value& valueToUse, const juce::String& text)
    : value (valueToUse), buttonText (text), button (text)
{
    addAndMakeVisible (button);
    button.addListener (this);
}

VorelButtonPropertyComponent::~VorelButtonPropertyComponent()
{
    button.removeListener (this);
}

void VorelButtonPropertyComponent::buttonClicked (juce::Button*)
{
    value = true;
}

void VorelButtonPropertyComponent::resized()
{
    button.setBounds (0, 0, getWidth(), getHeight());
}
