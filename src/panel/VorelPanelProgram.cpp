/*
 * Turns modulator values into a tree of name and value pairs and applies such a tree again,
 * matching modulators by name. Applying runs under the panel's program state, and each modulator
 * is put in its own restore state while its value is set. Custom data is a separate child that
 * bound script methods fill and read back; storeCustomData places it in the panel tree.
 */
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "components/VorelComponent.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

// Programs: the values of a panel's modulators as a panelState tree, and the script's custom data
// that travels with a saved panel and with a program. Message thread.

juce::ValueTree VorelPanel::getProgram (juce::ValueTree target)
{
    // The tree is a shared handle, so the caller's own target is emptied and filled. The returned
    // tree then holds just the versions and the time; without a valid target it holds the values
    // too.
    if (target.isValid())
        target.removeAllChildren (nullptr);

    juce::ValueTree program (Ids::panelState);
    program.setProperty (Ids::panelVersionMajor, panelTree.getProperty (Ids::panelVersionMajor), nullptr);
    program.setProperty (Ids::panelVersionMinor, panelTree.getProperty (Ids::panelVersionMinor), nullptr);
    program.setProperty (Ids::time, juce::Time::currentTimeMillis(), nullptr);

    auto destination = target.isValid() ? target : program;

    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
    {
        if (modulator->isStatic())
            continue;

        juce::ValueTree value (Ids::value);
        value.setProperty (Ids::name, modulator->getName(), nullptr);
        value.setProperty (Ids::value, modulator->getProcessor().getValue(), nullptr);
        destination.appendChild (value, nullptr);
    }

    return program;
}

// Accepts a panelState tree or a parent of one. Values whose name no modulator bears are skipped.
void VorelPanel::setProgram (const juce::ValueTree& program)
{
    const auto state = program.hasType (Ids::panelState) ? program : program.getChildWithName (Ids::panelState);

    setProgramState (true);

    if (state.isValid())
    {
        for (const auto& child : state)
        {
            if (child.hasType (Ids::value))
            {
                auto* modulator = getModulatorByName (child.getProperty (Ids::name).toString());

                if (modulator == nullptr)
                    continue;

                const auto& stored = child.getProperty (Ids::value);

                // While the modulator restores it sends no MIDI and runs no script callback.
                modulator->setRestoreState (true);
                modulator->getProcessor().applyProgramValue ((int) stored);

                if (auto* component = modulator->getComponent())
                    component->setComponentValue ((double) stored, false);

                // Runs a pending update now, while the restore state is on; left to arrive later,
                // it would run after the state is cleared and could send MIDI.
                modulator->getProcessor().handleUpdateNowIfNeeded();
                modulator->setRestoreState (false);
            }
            else if (child.hasType (Ids::panelCustomData))
            {
                // The script gets a copy, so it cannot alter the program. Values that stand after
                // this child are not applied yet when it runs.
                if (auto* method = getBoundMethod (Ids::luaPanelRestoreState))
                    getMethodManager()->call (method, child.createCopy());
            }
        }

        if (auto* method = getBoundMethod (Ids::luaPanelProgramChanged))
            getMethodManager()->call (method);
    }

    setProgramState (false);
}

// Takes over the properties whose name begins with "panelMidi"; others, such as the versions and
// the time, are left out.
void VorelPanel::restoreMidiProperties (const juce::ValueTree& program)
{
    if (! program.hasType (Ids::panelState))
        return;

    for (int i = 0; i < program.getNumProperties(); ++i)
    {
        const auto name = program.getPropertyName (i);

        if (name.toString().startsWith ("panelMidi"))
            setProperty (name, program.getProperty (name), true);
    }
}

// The script method fills the tree in place through the shared handle. Without a bound method the
// tree comes back empty but valid.
juce::ValueTree VorelPanel::getCustomData()
{
    juce::ValueTree customData (Ids::panelCustomData);

    if (auto* method = getBoundMethod (Ids::luaPanelSaveState))
        getMethodManager()->call (method, customData);

    return customData;
}

// The old child goes first, so that saving again replaces the custom data instead of adding a
// second child.
void VorelPanel::storeCustomData()
{
    const auto old = panelTree.getChildWithName (Ids::panelCustomData);

    if (old.isValid())
        panelTree.removeChild (old, nullptr);

    panelTree.appendChild (getCustomData(), nullptr);
}
