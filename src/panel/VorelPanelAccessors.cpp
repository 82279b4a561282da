#include "panel/VorelPanel.h"
#include "core/VorelTextHelpers.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

// Small readers of panel properties, the panel's data folder and canvas, and the hooks that hand
// panel events to the panel's script methods.

bool VorelPanel::getShowDialogs() const
{
    return (bool) getProperty (Ids::panelShowDialogs);
}

bool VorelPanel::hasPanelScheme() const
{
    return (int) getProperty (Ids::panelScheme) >= 1;
}

juce::File VorelPanel::getPanelDataDirectory() const
{
    return getPanelDataDirectory (owner.getSettingsDirectory(), getProperty (Ids::panelUID).toString());
}

juce::File VorelPanel::getPanelDataDirectory (const juce::File& settingsFolder, const juce::String& uid)
{
    // An empty identifier names the settings folder itself; any other is one plain folder name
    // inside it, whatever the identifier holds.
    if (uid.isEmpty())
        return settingsFolder;

    return settingsFolder.getChildFile (legaliseFileNameComponent (uid, "_"));
}

VorelPanelCanvas* VorelPanel::getCanvas()
{
    auto* panelEditor = getEditor (true);
    return panelEditor != nullptr ? panelEditor->getCanvas() : nullptr;
}

void VorelPanel::resourcesLoaded()
{
    owner.panelResourcesLoaded (*this);

    if (auto* method = getBoundMethod (Ids::luaPanelResourcesLoaded))
        getMethodManager()->call (method);
}

void VorelPanel::restoreStateHook (juce::ValueTree& customData)
{
    if (auto* method = getBoundMethod (Ids::luaPanelRestoreState))
        getMethodManager()->call (method, customData.createCopy());
}
