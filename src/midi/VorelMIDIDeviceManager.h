#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMIDIDevice.h"

class VorelManager;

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

// The application's lists of MIDI ports: one VorelMIDIDevice per system input and output, rebuilt on
// refresh. Devices are found by name and opened on demand. Each list has its own lock, held only while
// an entry is read or the list changes; refreshing runs on the message thread.
class VorelMIDIDeviceManager
{
public:
    explicit VorelMIDIDeviceManager (VorelManager& owner);
    ~VorelMIDIDeviceManager();

    juce::ValueTree& getManagerTree()               { return managerTree; }

    // Empties both lists (deleting their devices) and fills them again from the system.
    void refreshDevices();

    int getNumDevices (VorelMIDIDeviceType type) const;
    juce::StringArray getManagedDevices (VorelMIDIDeviceType type) const;

    // The first device of that exact name and kind, opened first when open is true (a failed open
    // logs a warning and still gives the device); null when the kind has no such device.
    VorelMIDIDevice* getDeviceByName (const juce::String& name, VorelMIDIDeviceType type, bool open);

private:
    juce::OwnedArray<VorelMIDIDevice>* getList (VorelMIDIDeviceType type);
    const juce::OwnedArray<VorelMIDIDevice>* getList (VorelMIDIDeviceType type) const;
    juce::CriticalSection& getLock (VorelMIDIDeviceType type) const;

    juce::OwnedArray<VorelMIDIDevice> inputDevices;     // guarded by inputLock
    juce::OwnedArray<VorelMIDIDevice> outputDevices;    // guarded by outputLock
    mutable juce::CriticalSection inputLock, outputLock;
    juce::ValueTree managerTree;
    VorelManager& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDIDeviceManager)
};
