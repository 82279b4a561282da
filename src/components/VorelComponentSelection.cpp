/*
 * Keeps selected components free of leftover transforms: the set calls the hooks as a component
 * enters or leaves, and clearSelection resets all before emptying it.
 */
#include "components/VorelComponentSelection.h"
#include "components/VorelComponent.h"

VorelComponentSelection::VorelComponentSelection (VorelPanelEditor& ownerToUse)
    : owner (ownerToUse)
{
}

VorelComponentSelection::~VorelComponentSelection()
{
    // Weak references turn null here, before the base class is taken down.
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
}

void VorelComponentSelection::itemDeselected (VorelComponent* component)
{
    resetTransform (component);
}

void VorelComponentSelection::clearSelection()
{
    for (auto* component : *this)
        if (component != nullptr)
            component->setTransform ({});

    deselectAll();
}
