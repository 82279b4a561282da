#include "application/VorelManager.h"
#include "application/VorelProcessor.h"
#include "editors/VorelPanelEditor.h"
#include "core/VorelIds.h"
#include "midi/VorelModulatorUpdateQueue.h"

// The manager's state for the plug-in host and the stand-alone window.

namespace
{
    // Properties of source onto target without undo, in their order, optionally only those with a
    // prefix; a property target has already keeps its place and takes the new value. The order is
    // kept so that a state restored (which puts the program's own properties on the manager tree)
    // and saved again comes out in the order it went in.
    void copyProperties (const juce::ValueTree& source, juce::ValueTree& target, const juce::String& prefix)
    {
        for (int i = 0; i < source.getNumProperties(); ++i)
        {
            const auto name = source.getPropertyName (i);

            if (prefix.isEmpty() || name.toString().startsWith (prefix))
                target.setProperty (name, source.getProperty (name), nullptr);
        }
    }
}

std::unique_ptr<juce::XmlElement> VorelManager::saveState()
{
    // Values that reached modulators since the last drain (a host's parameter change just before
    // it asks for the state) are in their trees before the trees are saved.
    VorelModulatorUpdateQueue::getInstance().drain();

    if (instanceMode == InstanceMulti)
    {
        for (auto* panel : panels)
        {
            panel->storeCustomData();

            if (panel->getChangeCount() != panel->getSavedChangeCount())
                panel->getPanelTree().setProperty (Ids::panelIsDirty, true, nullptr);
        }

        // The private settings never leave the manager tree.
        return copyTreeForState().createXml();
    }

    auto* panel = getActivePanel();

    if (panel == nullptr)
        return nullptr;

    auto program = panel->getProgram ({});
    copyProperties (copyTreeForState(), program, {});
    copyProperties (panel->getPanelTree(), program, "panelMidi");
    copyProperties (panel->getPanelTree(), program, "panelCustomData");
    program.appendChild (panel->getCustomData(), nullptr);

    // The time a program was taken is for information only: while nothing else differs from the
    // program saved last, that one's time is kept, so that the same state gives the same bytes.
    if (lastSavedProgram.isValid())
    {
        auto sameButTime = program.createCopy();
        sameButTime.setProperty (Ids::time, lastSavedProgram.getProperty (Ids::time), nullptr);

        if (sameButTime.isEquivalentTo (lastSavedProgram))
            program = sameButTime;
    }

    lastSavedProgram = program.createCopy();
    return program.createXml();
}

void VorelManager::applyOverrides()
{
    if (owner == nullptr)
        return;

    const auto overrides = owner->getOverridesTree();

    if (overrides.isValid())
        for (int i = 0; i < overrides.getNumProperties(); ++i)
        {
            const auto name = overrides.getPropertyName (i);
            managerTree.setProperty (name, overrides.getProperty (name), nullptr);
        }
}

void VorelManager::restoreState (const juce::XmlElement& savedState)
{
    restoreState (juce::ValueTree::fromXml (savedState));
}

void VorelManager::restoreState (const juce::ValueTree& savedState)
{
    if (! savedState.isValid())
        return;

    const juce::MessageManagerLock lock;
    restoring = true;

    for (int i = 0; i < savedState.getNumProperties(); ++i)
    {
        const auto name = savedState.getPropertyName (i);
        managerTree.setProperty (name, savedState.getProperty (name), nullptr);
    }

    // An override always wins over a saved setting, or a state saved elsewhere would undo it.
    applyOverrides();

    managerTree.removeAllChildren (nullptr);
    managerTree.appendChild (midiDeviceManager.getManagerTree(), nullptr);
    managerTree.appendChild (windowManager.getManagerTree(), nullptr);

    // Saved tool-window places are used when such a window next opens.
    for (const auto& child : savedState)
        if (child.hasType (Ids::uiWindowManager))
            windowManager.restoreState (child);

    // Panels that are open stay part of the state: without their trees the next save would lose them.
    for (auto* panel : panels)
        managerTree.appendChild (panel->getPanelTree(), nullptr);

    if (instanceMode != InstanceMulti && savedState.hasType (Ids::panelState))
    {
        if (getEditor() != nullptr)
            setEditorBounds();

        if (auto* panel = getActivePanel())
        {
            panel->restoreMidiProperties (savedState);
            panel->setProgram (savedState);
        }

        restoring = false;
        return;
    }

    // A panel that is open exactly as the state holds it is not opened a second time: the same
    // state set again gives the same state back.
    const auto isOpenAlready = [this] (const juce::ValueTree& panelState)
    {
        for (auto* panel : panels)
            if (panel->getPanelTree().isEquivalentTo (panelState))
                return true;

        return false;
    };

    for (const auto& child : savedState)
        if (child.hasType (Ids::panel) && ! isOpenAlready (child) && mayReopenPanel (child))
            addPanel (child);

    if (getEditor() != nullptr)
        setEditorBounds();

    restoring = false;
}
