#include "application/VorelManager.h"
#include "application/VorelProcessor.h"
#include "editors/VorelPanelEditor.h"
#include "core/VorelIds.h"

// The manager's state for the plug-in host and the stand-alone window.

namespace
{
    // Properties of source onto target without undo, the last first, optionally only those with a
    // prefix; a property target has already keeps its place and takes the new value.
    void copyProperties (const juce::ValueTree& source, juce::ValueTree& target, const juce::String& prefix)
    {
        for (int i = source.getNumProperties(); --i >= 0;)
        {
            const auto name = source.getPropertyName (i);

            if (prefix.isEmpty() || name.toString().startsWith (prefix))
                target.setProperty (name, source.getProperty (name), nullptr);
        }
    }
}

std::unique_ptr<juce::XmlElement> VorelManager::saveState()
{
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
    return program.createXml();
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
    if (owner != nullptr)
    {
        const auto overrides = owner->getOverridesTree();

        if (overrides.isValid())
            for (int i = 0; i < overrides.getNumProperties(); ++i)
            {
                const auto name = overrides.getPropertyName (i);
                managerTree.setProperty (name, overrides.getProperty (name), nullptr);
            }
    }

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

    for (const auto& child : savedState)
        if (child.hasType (Ids::panel) && mayReopenPanel (child))
            addPanel (child);

    if (getEditor() != nullptr)
        setEditorBounds();

    restoring = false;
}
