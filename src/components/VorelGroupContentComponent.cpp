/*
 * Keeps a reference to its group and makes the framework's outline fully transparent.
 */
#include "components/VorelGroupContentComponent.h"

VorelGroupContentComponent::VorelGroupContentComponent (VorelGroup& owner)
    : group (owner)
{
    setColour (juce::GroupComponent::outlineColourId, juce::Colour());
}
