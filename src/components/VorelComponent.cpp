#include "components/VorelComponent.h"
#include "core/VorelIds.h"

VorelComponent::VorelComponent (VorelModulator& ownerToUse)
    : owner (ownerToUse), componentTree (Ids::component)
{
}

VorelComponent::~VorelComponent()
{
    masterReference.clear();
}

void VorelComponent::setProperty (const juce::Identifier& name, const juce::var& value, bool)
{
    componentTree.setProperty (name, value, nullptr);
}

const juce::var& VorelComponent::getProperty (const juce::Identifier& name) const
{
    return componentTree.getProperty (name);
}

void VorelComponent::setComponentValue (double, bool)
{
}

void VorelComponent::panelEditModeChanged (bool isInEditMode)
{
    editMode = isInEditMode;
}
