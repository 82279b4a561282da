#include "panel/VorelPanelWindowManager.h"
#include "core/VorelIds.h"

VorelPanelWindowManager::VorelPanelWindowManager (VorelPanel& owner)
    : panel (owner), managerTree (Ids::uiWindowManager)
{
}

VorelPanelWindowManager::~VorelPanelWindowManager() = default;

VorelChildWindowContent* VorelPanelWindowManager::getContent (VorelPanelWindowType) const
{
    // No tool window is opened from here yet.
    return nullptr;
}

bool VorelPanelWindowManager::canCreate (VorelPanelWindowType) const
{
    return false;
}

void VorelPanelWindowManager::showAndBringToFront (VorelPanelWindowType type, bool)
{
    jassert (! canCreate (type));
    juce::ignoreUnused (type);
}
