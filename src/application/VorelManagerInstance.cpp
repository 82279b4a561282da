#include "application/VorelManager.h"
#include "core/VorelDialogs.h"
#include "native/VorelNative.h"
#include "editors/VorelPanelEditor.h"
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "core/VorelIds.h"

// Start-up of the instance embedded in the running module (the program's executable or the
// plug-in's own module): the panel in slot 1040, its resources in slot 1041, imported once while
// the marker file beside the settings file is absent.

namespace
{
    // A zlib stream of the framework's binary tree stream, checked as outside input; invalid when it
    // is neither.
    juce::ValueTree decodeSlot (const juce::MemoryBlock& compressed)
    {
        return VorelPanelFileFormat::decodeBinary (compressed.getData(), compressed.getSize(), true);
    }

    const char* const markerFileName = ".delete_me_to_reload_resources";
}

juce::Result VorelManager::InitEmbeddedInstance()
{
    JUCE_ASSERT_MESSAGE_THREAD

    setNative (VorelNative::getNativeObject (*this));

    juce::MemoryBlock panelData;

    if (native == nullptr || native->getDefaultPanel (panelData).failed())
        return juce::Result::fail ("InitEmbeddedInstance failed to initialize the OS Native object");

    instanceTree = decodeSlot (panelData);

    if (! instanceTree.isValid())
        return juce::Result::fail ("InitEmbeddedInstance instance data is invalid");

    setEmbeddedDefaults();

    const auto imported = ImportInstanceResources (*native);

    if (imported.failed())
        return imported;

    return AddInstancePanel();
}

void VorelManager::setEmbeddedDefaults()
{
    instanceMode = (VorelInstanceMode) (int) instanceTree.getProperty (Ids::restricted, (int) InstanceSingle);
    globalSettings = std::make_unique<VorelGlobalSettings> (*this);

    setSharedDefaults ((bool) instanceTree.getProperty (Ids::vorelUseEditorWrapper, true));
    setDefaultProperty (Ids::uiLuaConsoleInputRemoveAfterRun, true);
    // The instance's own menu bar needs its height: without it the bar would be laid out 0 high.
    setDefaultProperty (Ids::vorelMenuBarHeight, 24);

    // A single-panel instance shows its one panel at the size of its window, with no tab frame
    // around it (which would take a few pixels and bring up scroll bars). The panel comes before
    // the window is on the screen: as the lone document of the floating layout it is shown without
    // being handed the keyboard focus, which a component not on the screen cannot take (a second
    // panel brings the tabs back, addPanelEditor).
    if (isSingleInstance() && documentArea != nullptr)
    {
        documentArea->setLayoutMode (juce::MultiDocumentPanel::FloatingWindows);
        documentArea->useFullscreenWhenOneDocument (true);
    }
}

juce::Result VorelManager::ImportInstanceResources (VorelNative& nativeObject)
{
    const auto marker = getSettingsDirectory().getChildFile (markerFileName);

    // The marker stands for resources already in the panel's own folder. A build whose panel has
    // another identifier (or a folder removed by hand) has none there: they are imported again
    // rather than the panel shown without its pictures.
    if (marker.existsAsFile()
        && VorelPanel::getPanelDataDirectory (getSettingsDirectory(), instanceTree.getProperty (Ids::panelUID).toString()).isDirectory())
        return juce::Result::ok();

    // Made before the slot is read, so that a slot that fails is not tried again on every start.
    marker.getParentDirectory().createDirectory();
    marker.create();

    juce::MemoryBlock resourceData;

    if (nativeObject.getDefaultResources (resourceData).failed())
        return juce::Result::fail ("ImportInstanceResources getDefaultResources() failed");

    instanceResourceTree = decodeSlot (resourceData);

    if (! instanceResourceTree.isValid())
        return juce::Result::fail ("ImportInstanceResources got some data but couldn't understand it");

    return juce::Result::ok();
}

juce::Result VorelManager::AddInstancePanel()
{
    if (! instanceTree.isValid())
        return juce::Result::fail ("AddInstancePanel failed, the decoded instance tree is invalid");

    auto* panel = panels.add (std::make_unique<VorelPanel> (*this, getInstanceName()));
    panel->setProperty (Ids::panelIndex, panels.size() - 1, false);

    const auto error = panel->restoreState (instanceTree);

    if (error.isNotEmpty())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "WARNING",
                                         "AddInstancePanel failed to restore the state of the panel", "OK");

        for (auto* each : panels)
            for (int i = 0; i < each->getNumModulators(); ++i)
                removeModulator (each->getModulatorByIndex (i));

        panels.clear();
        return juce::Result::fail (error);
    }

    managerTree.appendChild (panel->getPanelTree(), nullptr);
    if (auto* view = panel->getEditor (true))
        addPanelEditor (&view->getEditorComponent());

    organizePanels();
    return juce::Result::ok();
}

juce::ValueTree VorelManager::getInstanceResourcesFor (const juce::ValueTree& panelState) const
{
    // The embedded resources belong to the embedded panel: another panel, opened later, keeps its
    // own. Without an embedded instance they were set by hand for the next panel.
    if (instanceTree.isValid() && panelState.getProperty (Ids::panelUID) != instanceTree.getProperty (Ids::panelUID))
        return {};

    return instanceResourceTree;
}
