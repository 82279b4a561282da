#include "panel/VorelPanelResourceManager.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

VorelPanelResourceManager::VorelPanelResourceManager (VorelPanel& owner)
    : panel (owner), managerTree (Ids::panelResources)
{
}

VorelPanelResourceManager::~VorelPanelResourceManager() = default;

juce::File VorelPanelResourceManager::getResourcesDirectory() const
{
    return panel.getPanelDataDirectory();
}

void VorelPanelResourceManager::reloadResources()
{
    // Resources are only listed once they were added or imported; nothing is listed yet.
}
