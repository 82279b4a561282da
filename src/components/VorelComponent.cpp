#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelComponent::VorelComponent (VorelModulator& ownerToUse)
    : owner (ownerToUse), componentTree (Ids::component)
{
    // The component's settings are saved with its modulator.
    auto& modulatorTree = owner.getObjectTree();

    if (modulatorTree.isValid())
        modulatorTree.appendChild (componentTree, nullptr);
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

void VorelComponent::restoreState (const juce::ValueTree& savedState)
{
    // A copy first: the saved tree may be this component's own tree.
    const auto saved = savedState.createCopy();

    for (int i = 0; i < saved.getNumProperties(); ++i)
        componentTree.setProperty (saved.getPropertyName (i), saved.getProperty (saved.getPropertyName (i)), nullptr);

    for (const auto& child : saved)
        componentTree.appendChild (child.createCopy(), nullptr);
}

void VorelComponent::setComponentValue (double, bool)
{
}

void VorelComponent::panelEditModeChanged (bool isInEditMode)
{
    editMode = isInEditMode;
}
