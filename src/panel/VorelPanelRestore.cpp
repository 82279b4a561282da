/*
 * Fills a panel from a saved tree, then sets it going. restoreState takes in Lua methods,
 * properties, resources, editor, windows and custom data, in that order, with the restore flag up;
 * it returns an empty string on success, else the import error. sendSnapshotOnLoad is the second
 * step and does nothing while that flag is up, so the flag has to come down first.
 */
#include "panel/VorelPanel.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "midi/VorelModulator.h"
#include "components/VorelPanelCanvas.h"
#include "core/VorelLog.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"

// Loading a saved panel tree into a panel, and the step that follows once the panel is loaded.

juce::String VorelPanel::restoreState (const juce::ValueTree& savedState)
{
    // While this is set, luaManagerChanged() ignores changes, so loading does not mark the panel
    // dirty. Both ways out below have to clear it.
    setRestoreState (true);
    forgetRestoreFonts();
    panelTree.removeProperty (Ids::panelScheme, nullptr);

    auto filePath = savedState.getProperty (Ids::panelFilePath).toString();

    // Without a saved path the panel gets a free name in the documents folder: if VorelPanel.panel
    // exists there, VorelPanel2.panel.
    if (! savedState.hasProperty (Ids::panelFilePath))
        filePath = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                       .getChildFile ("VorelPanel.panel").getNonexistentSibling (false).getFullPathName();

    panelTree.setProperty (Ids::panelFilePath, filePath, nullptr);

    if (luaManager != nullptr)
        luaManager->restoreState (savedState.getChildWithName (Ids::luaManager));

    for (int i = 0; i < savedState.getNumProperties(); ++i)
    {
        const auto name = savedState.getPropertyName (i);
        panelTree.setProperty (name, savedState.getProperty (name), nullptr);
    }

    // Resources: those the saved tree carries, else those embedded in the program, else the saved
    // list re-added from its source files.
    const auto exportList = savedState.getChildWithName (Ids::resourceExportList);
    const auto instanceResources = owner.getInstanceResourcesFor (savedState);
    const auto savedResources = savedState.getChildWithName (Ids::panelResources);
    auto imported = juce::Result::ok();

    // Being there is enough to be chosen: an export list without children still keeps the other
    // two sources from being used.
    if (exportList.isValid())
        imported = resourceManager->importResourceList (exportList);
    else if (instanceResources.isValid())
        imported = resourceManager->importResourceList (instanceResources);
    else if (savedResources.isValid())
        resourceManager->restoreState (savedResources);

    if (imported.failed())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING",
                                         "Failed to load panel: " + imported.getErrorMessage(), "OK");
        forgetRestoreFonts();
        setRestoreState (false);
        return imported.getErrorMessage();
    }

    if (auto* method = getBoundMethod (Ids::luaPanelBeforeLoad))
        getMethodManager()->call (method);

    // Needs the resources in place, so it follows whichever branch loaded them.
    if (savedResources.isValid())
        resourceManager->restoreSourceFiles (savedResources);

    resourcesLoaded();
    savedChangeCount = changeCount;

    if (savedState.getChildWithName (Ids::uiPanelEditor).isValid())
    {
        // The editor takes its properties and has its canvas rebuild layers and components.
        if (auto* panelEditor = getEditor (true))
            panelEditor->restoreState (savedState);
    }

    const auto windowStates = savedState.getChildWithName (Ids::uiWindowManager);

    // The window manager's tree is the one its windows read their positions and contents from.
    if (windowStates.isValid())
    {
        // A ValueTree is a handle to shared data, so these writes reach the window manager's own
        // tree. Children are copied because a tree can have only one parent.
        auto managerTree = windowManager.getManagerTree();
        managerTree.copyPropertiesFrom (windowStates, nullptr);
        managerTree.removeAllChildren (nullptr);

        for (const auto& child : windowStates)
            managerTree.appendChild (child.createCopy(), nullptr);
    }

    auto customData = savedState.getChildWithName (Ids::panelCustomData);

    if (customData.isValid())
        restoreStateHook (customData);

    forgetRestoreFonts();
    // Has to precede sendSnapshotOnLoad(), which would otherwise return at once.
    setRestoreState (false);

    if (owner.getInstanceMode() == InstanceMulti)
        sendSnapshotOnLoad (true);

    return {};
}

void VorelPanel::sendSnapshotOnLoad (bool applyProgram)
{
    if (getRestoreState())
        return;

    // Scripts can read this state through getBootstrapState(); it covers everything up to the last
    // line, the panelLoaded method included.
    setBootstrapState (true);

    // Links, host export and deferred values now that every modulator exists.
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        modulator->applyRestoreState();

    if (applyProgram)
        setProgram (programTree);

    if (auto* method = getBoundMethod (Ids::luaPanelLoaded))
        getMethodManager()->call (method, (int) owner.getInstanceMode());

    if ((bool) getProperty (Ids::panelMidiSendProgramChangeOnLoad))
        sendProgramChange();

    if (auto* panelEditor = getEditor (false))
        editModeChanged ((bool) panelEditor->getProperty (Ids::uiPanelEditMode));

    if ((bool) getProperty (Ids::panelMidiSnapshotAfterLoad))
        VorelLog::log ("Snapshot on load selected, sending now", VorelLogLevel::Info);

    // Runs updates still pending from the steps above now, inside the bootstrap state, instead of
    // later from the message loop.
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        modulator->getProcessor().handleUpdateNowIfNeeded();

    setBootstrapState (false);
}
