/*
 * Turns a changed panel property into run-time state. valueTreePropertyChanged is the hub: it
 * picks a branch by the property's identifier, reads the value from the panel and passes it to the
 * MIDI devices, channels and options, the snapshot, the resource manager or a Lua binding.
 * Bindings live in three places, namely the indexed slot array, the MIDI snapshot and the
 * processor. bindMethod writes them and getBoundMethod reads them back through the same identifier
 * tests, so the two must be kept in step.
 */
#include "panel/VorelPanel.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

// The panel's property handler: every change of a panel setting reaches the run-time state here,
// whether it comes from the defaults, a restore, an editor or a script.

static const juce::Identifier* const hookProperties[] =
{
    &Ids::luaPanelMidiReceived, &Ids::luaPanelMidiMultiReceived, &Ids::luaPanelLoaded, &Ids::luaPanelBeforeLoad,
    &Ids::luaPanelSaved, &Ids::luaPanelProgramChanged, &Ids::luaPanelGlobalChanged, &Ids::luaPanelMessageHandler,
    &Ids::luaPanelMidiChannelChanged, &Ids::luaPanelResourcesLoaded, &Ids::luaPanelModulatorValueChanged,
    &Ids::luaPanelSaveState, &Ids::luaPanelRestoreState
};

// An entry's position in this table is also its index in methodSlots, so that array needs a slot
// for each entry. The 13 entries use slots 0 to 12.
const juce::Identifier* const* VorelPanel::getHookProperties (int& count)
{
    count = (int) juce::numElementsInArray (hookProperties);
    return hookProperties;
}

// Searches the table from the front and gives -1 for a property without a slot. luaPanelLoaded is
// the third entry, so it gives 2. Test for a negative result before using it as an index.
int VorelPanel::getSlotIndex (const juce::Identifier& hookProperty) const
{
    int count = 0;
    auto* const* properties = getHookProperties (count);

    for (int i = 0; i < count; ++i)
        if (*properties[i] == hookProperty)
            return i;

    return -1;
}

// An unknown property, an empty slot and a method that is no longer valid all give null, so a
// caller needs just one null test before calling.
VorelLuaMethod* VorelPanel::getBoundMethod (const juce::Identifier& hookProperty) const
{
    VorelLuaMethod* method = nullptr;

    // These three hooks are not in the table, because the snapshot and the processor hold their
    // methods. getSlotIndex would answer -1 for them.
    if (hookProperty == Ids::luaPanelMidiSnapshotPre)
        method = midiSnapshot->getPreMethod();
    else if (hookProperty == Ids::luaPanelMidiSnapshotPost)
        method = midiSnapshot->getPostMethod();
    else if (hookProperty == Ids::luaAudioProcessBlock)
        method = panelProcessor->getAudioBlockMethod();
    else
    {
        const int slot = getSlotIndex (hookProperty);
        method = slot >= 0 ? methodSlots[slot].get() : nullptr;
    }

    // A method is called only while it is alive and valid.
    return method != nullptr && method->isValid() ? method : nullptr;
}

// Resolves the name and stores the method where getBoundMethod looks for the same hook. When there
// is no method manager or the name is not found, null is stored and replaces the earlier binding.
void VorelPanel::bindMethod (const juce::Identifier& hookProperty, const juce::String& methodName)
{
    if (methodName.isEmpty())
        return;

    auto* methodManager = getMethodManager();
    auto* method = methodManager != nullptr ? methodManager->getMethodByName (methodName) : nullptr;

    if (hookProperty == Ids::luaPanelMidiSnapshotPre)
        midiSnapshot->setPreMethod (method);
    else if (hookProperty == Ids::luaPanelMidiSnapshotPost)
        midiSnapshot->setPostMethod (method);
    else if (hookProperty == Ids::luaAudioProcessBlock)
        panelProcessor->setAudioBlockMethod (method);
    else if (const int slot = getSlotIndex (hookProperty); slot >= 0)
        methodSlots[slot] = method;
}

// Serves both the panel's input and its controller input; the thread passed in decides which one
// changes. An empty name and "-- None" both mean no device, and closing is silent whatever report
// says.
void VorelPanel::inputDeviceChanged (VorelPanelMIDIInputThread& thread, const juce::String& deviceName, bool report)
{
    if (deviceName.isEmpty() || deviceName == "-- None")
    {
        thread.closeInputDevice();
        return;
    }

    // The switch happens before the report test, so a controller change takes effect without a
    // message.
    const bool found = thread.setInputDevice (deviceName);

    if (! report)
        return;

    getEditor (true);

    if (found)
        notify ("Open OK: [" + deviceName + "]", NotifySuccess);
    else
        notify ("Open FAILED: [" + deviceName + "]", NotifyFailure);
}

void VorelPanel::outputDeviceChanged (const juce::String& deviceName)
{
    if (deviceName.isEmpty() || deviceName == "-- None")
    {
        // Nothing more goes out; the device itself stays with the device manager.
        if (auto* previous = outputDevice.exchange (nullptr))
            previous->closeDevice();

        return;
    }

    // The leading :: picks the global name, which the member outputDevice hides here. A null
    // result is stored as well, and the test below turns it into the failure message.
    outputDevice = owner.getMidiDeviceManager().getDeviceByName (deviceName, ::outputDevice, true);
    getEditor (true);

    if (outputDevice.load() != nullptr)
        notify ("Open OK: [" + deviceName + "]", NotifySuccess);
    else
        notify ("Open FAILED: [" + deviceName + "]", NotifyFailure);
}

// The first matching branch runs and no other; a property that no branch names is ignored.
void VorelPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Modulator trees are dropped by type, so an identifier they share with the panel cannot
    // trigger a branch.
    if (tree.hasType (Ids::modulator))
        return;

    // Looked up only for a property this handles: every property of every component and modulator
    // in the panel passes here too, hundreds each while a panel opens.
    const auto value = [this, &property]() -> const juce::var& { return getProperty (property); };

    // value() asks the panel, not the tree passed in, and returns a reference, so getProperty must
    // not return a temporary.
    if (property == Ids::panelMidiInputDevice)
    {
        inputDeviceChanged (*inputDeviceThread, value().toString(), true);
    }
    else if (property == Ids::panelMidiOutputDevice)
    {
        outputDeviceChanged (value().toString());
    }
    else if (property == Ids::panelMidiControllerDevice)
    {
        inputDeviceChanged (*controllerThread, value().toString(), false);
    }
    else if (property == Ids::panelMidiInputChannelDevice || property == Ids::panelMidiOutputChannelDevice
             || property == Ids::panelMidiInputChannelHost || property == Ids::panelMidiOutputChannelHost
             || property == Ids::panelMidiControllerChannelDevice)
    {
        setMidiChannel (midiChannelFromProperty (property), (int) value());
    }
    else if (property == Ids::panelMidiInputFromHost || property == Ids::panelMidiInputFromHostCompare
             || property == Ids::panelMidiOutputToHost || property == Ids::panelMidiThruH2H
             || property == Ids::panelMidiThruH2HChannelize || property == Ids::panelMidiThruH2D
             || property == Ids::panelMidiThruH2DChannelize || property == Ids::panelMidiThruD2D
             || property == Ids::panelMidiThruD2DChannelize || property == Ids::panelMidiThruD2H
             || property == Ids::panelMidiThruD2HChannelize || property == Ids::panelMidiRealtimeIgnore)
    {
        setMidiOption (midiOptionFromProperty (property), (bool) value());
    }
    else if (property == Ids::name)
    {
        // Without an open editor there is nothing to update, and a new name does not open one.
        if (auto* existing = editor.get())
            existing->setProperty (Ids::name, value(), false);
    }
    else if (getSlotIndex (property) >= 0 || property == Ids::luaPanelMidiSnapshotPost
             || property == Ids::luaPanelMidiSnapshotPre || property == Ids::luaAudioProcessBlock)
    {
        // The property holds the name of a method; bindMethod looks up the method itself.
        bindMethod (property, value().toString());
    }
    else if (property == Ids::panelGlobalVariables)
    {
        // Parsing comes before the lock, so other threads wait only for the exchange. Clearing and
        // refilling under one lock means that code holding the same lock sees the old list or the
        // new one, not a half-filled one.
        const auto parsed = globalVariablesFromString (value().toString());
        const juce::ScopedLock sl (globalVariables.getLock());
        globalVariables.clearQuick();
        globalVariables.addArray (parsed);
    }
    else if (property == Ids::panelMidiSnapshotDelay)
    {
        midiSnapshot->setDelay ((int) value());
    }
    else if (property == Ids::panelMidiProgram || property == Ids::panelMidiBankLsb || property == Ids::panelMidiBankMsb)
    {
        // Program, bank LSB and bank MSB each lead here, so changing all three one by one makes
        // three calls.
        sendProgramChange();
    }
    else if (property == Ids::panelUID)
    {
        // The identifier decides which folder holds the resources, so a new one needs a fresh
        // scan. This can also ask the user whether to delete the old folder.
        resourceManager->reloadResources();
    }
    else if (property == Ids::panelMidiGlobalDelay)
    {
        globalDelay = (double) value();
    }
    else if (property == Ids::panelMidiPauseIn)
    {
        midiPauseIn = (bool) value();
    }
    else if (property == Ids::panelMidiPauseOut)
    {
        midiPauseOut = (bool) value();
    }
}

// The sender is recognised by its address: messages from the undo manager end here without a
// repaint.
void VorelPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == undoManager.get())
        return;

    // Anything else (the manager) asks the editor to show the panel's state again; the editor has
    // no property pane to refresh yet.
    if (auto* existing = editor.get())
        existing->getEditorComponent().repaint();
}
