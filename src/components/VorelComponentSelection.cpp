#include "components/VorelComponentSelection.h"
#include "components/VorelComponent.h"
#include <utility>

VorelComponentSelection::VorelComponentSelection (VorelPanelEditor& ownerToUse)
    : owner (ownerToUse)
{
    addChangeListener (this);
}

VorelComponentSelection::~VorelComponentSelection()
{
    removeChangeListener (this);

    for (const auto& pointer : changedComponents)
        if (auto* component = pointer.getComponent())
            component->selectionChangePending = false;

    masterReference.clear();
}

static void resetTransform (VorelComponent* component)
{
    if (component != nullptr && ! component->getTransform().isIdentity())
        component->setTransform ({});
}

void VorelComponentSelection::itemSelected (VorelComponent* component)
{
    resetTransform (component);
    noteChanged (component);
}

void VorelComponentSelection::itemDeselected (VorelComponent* component)
{
    resetTransform (component);
    noteChanged (component);
}

void VorelComponentSelection::noteChanged (VorelComponent* component)
{
    if (component == nullptr || component->selectionChangePending)
        return;

    component->selectionChangePending = true;
    changedComponents.emplace_back (component);
}

void VorelComponentSelection::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // A frame shown may start another change: that one collects its own components.
    const auto changed = std::exchange (changedComponents, {});

    for (const auto& pointer : changed)
    {
        if (auto* component = pointer.getComponent())
        {
            component->selectionChangePending = false;
            component->showSelected (isSelected (component));
        }
    }
}

void VorelComponentSelection::clearSelection()
{
    for (auto* component : *this)
        if (component != nullptr)
            component->setTransform ({});

    deselectAll();
}
