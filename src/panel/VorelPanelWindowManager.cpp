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
