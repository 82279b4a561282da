#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMidiPortBackend.h"
#include "lua/VorelLuaObject.h"

// The kinds of MIDI device; controller devices are chosen among the inputs.
enum VorelMIDIDeviceType
{
    outputDevice     = 0,
    inputDevice      = 1,
    controllerDevice = 2,
    hostInputDevice  = 3,
    hostOutputDevice = 4,
    oscInputDevice   = 5,
    oscOutputDevice  = 6,
    serialDevice     = 7
};

// What scripts are told of a device's state; devices themselves report open or not.
enum class VorelMIDIDeviceState
{
    closed = 0,
    opened = 1,
    error  = 2
};

// The application's lists of MIDI ports: one VorelMIDIDevice per input and output of the port
// back-end (the machine's ports, see VorelSystemMidiBackend), refreshed on request. Devices are found
// by name and opened on demand. Device objects are kept across refreshes, matched by identifier and
// direction: a port that vanished stays as an unavailable, closed device until the manager goes (and
// comes back to life when the port returns), so no holder is ever left with a freed device.
// Each list has its own lock, held only while an entry is read or the list changes; refreshing runs
// on the message thread, look-ups on any thread.
class VorelMIDIDeviceManager
{
public:
    VorelMIDIDeviceManager();
    ~VorelMIDIDeviceManager();

    juce::ValueTree& getManagerTree()               { return managerTree; }

    // The ports come from this back-end from now on; the lists are refreshed. Message thread.
    void setBackend (std::shared_ptr<VorelMidiPortBackend> newBackend);
    VorelMidiPortBackend& getBackend() const        { return *backend; }

    // Brings both lists in line with the back-end's ports (see the class comment). Message thread.
    void refreshDevices();

    int getNumDevices (VorelMIDIDeviceType type) const;
    juce::String getDeviceName (int index, VorelMIDIDeviceType type) const;
    VorelMIDIDevice* getDeviceByIndex (int index, VorelMIDIDeviceType type) const;
    bool isDeviceOpened (int index, VorelMIDIDeviceType type) const;
    juce::StringArray getManagedDevices (VorelMIDIDeviceType type) const;

    // The first listed device of that exact name and kind, opened first when open is true (a failed
    // open logs a warning and still gives the device); null when the kind has no such device.
    VorelMIDIDevice* getDeviceByName (const juce::String& name, VorelMIDIDeviceType type, bool open);

    // "-- None" (id 1) and every named device of the kind (id index + 2), with the device selected
    // that the panel's device property of the kind names (none without a panel).
    void fillDeviceCombo (juce::ComboBox& combo, VorelMIDIDeviceType type, VorelLuaObject* panel) const;

private:
    juce::OwnedArray<VorelMIDIDevice>* getList (VorelMIDIDeviceType type);
    const juce::OwnedArray<VorelMIDIDevice>* getList (VorelMIDIDeviceType type) const;
    juce::CriticalSection& getLock (VorelMIDIDeviceType type) const;
    void refreshList (juce::OwnedArray<VorelMIDIDevice>& list, juce::CriticalSection& lock,
                      const juce::Array<juce::MidiDeviceInfo>& ports, bool inputs);

    std::shared_ptr<VorelMidiPortBackend> backend;
    juce::OwnedArray<VorelMIDIDevice> inputDevices;     // guarded by inputLock
    juce::OwnedArray<VorelMIDIDevice> outputDevices;    // guarded by outputLock
    juce::OwnedArray<VorelMIDIDevice> unlistedDevices;  // message thread; ports that vanished
    mutable juce::CriticalSection inputLock, outputLock;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDIDeviceManager)
};
