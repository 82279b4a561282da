#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelMidiInputComparator.h"
#include "midi/VorelMidiEventQueue.h"
#include "midi/VorelPanelMidiProcessor.h"

class VorelMidiInputOwner;
class VorelModulator;

// Carries a panel's device MIDI from the device's input callback to the panel: the device hands each
// message over, the thread queues it and wakes, and on its own thread forwards the queue to the
// panel's output (device-to-device thru), matches it against the modulators (which also hands it to
// the panel's scripts) and forwards it to the host (device-to-host thru). One thread serves the
// panel's input device, another its controller device.
// Threads: device callbacks (and the host's audio thread, handing host MIDI in) only append to the
// queue under a short queue lock, so they never wait for a pass; threadLock covers each pass and
// every change of the matching tables (message thread), so the tables never change during a match.
// Lock order: a device's listener lock, then the queue lock; threadLock is never held while a
// device's listener lock is taken.
class VorelPanelMIDIInputThread : public juce::Thread,
                                  public VorelMIDIDevice::Listener,
                                  public VorelPanelMidiProcessor
{
public:
    VorelPanelMIDIInputThread (VorelMidiInputOwner& panel, VorelMIDIDeviceType source);
    ~VorelPanelMIDIInputThread() override;

    void run() override;

    // Asks the loop to end and waits until it has: a warning after waitMilliseconds, but never a
    // forced stop, so the thread is never deleted while it runs. Message thread.
    void stopAndWait (int waitMilliseconds);

    // One pass over what was queued.
    void processMidiBuffers();

    // Listens to the input device of that name (opened when needed); true when the device was found.
    bool setInputDevice (const juce::String& name);

    // Stops listening and closes the device the thread listens to, if any. Message thread.
    void closeInputDevice();

    // The device the thread listens to, or null.
    VorelMIDIDevice* getDevice() const;

    VorelMIDIDeviceType getSource() const               { return source; }

    // The comparator; change its tables only through the operations below.
    VorelMidiInputComparator& getInputComparator()      { return comparator; }

    // Under threadLock: empties the tables, then rebuilds them unless keepEmpty. Message thread.
    void resetComparator (bool keepEmpty);
    // Under threadLock: the modulator leaves both halves' tables (before it is deleted).
    void removeModulator (VorelModulator* modulator);
    // Under threadLock: the comparator's text dump.
    juce::String dumpComparatorTables();

    // VorelMIDIDevice::Listener
    int getListenerInputMidiChannel() override;
    void handleMidiMessageFromDevice (const juce::MidiMessage& message) override;
    void handleMidiBufferFromDevice (const juce::MidiBuffer& buffer) override;
    void handlePartialSysexFromDevice (const juce::uint8*, int, double) override {}

    // VorelPanelMidiProcessor
    void midiOptionChanged (VorelPanelMidiOption) override {}
    void handlePanelMidiEvent (int channelIndex) override;

private:
    // A line in the log for a message too long for a MIDI buffer, which the thread drops.
    static void logDropped (const char* where, int numBytes);

    VorelMidiEventQueue deviceQueue;        // guarded by queueLock
    juce::MidiBuffer hostBuffer;            // guarded by queueLock
    juce::MidiBuffer hostOutputBuffer;      // guarded by threadLock
    VorelMidiEventQueue passDeviceQueue;    // guarded by threadLock: the queue taken by the running pass
    juce::MidiBuffer passDeviceBuffer;      // guarded by threadLock: that queue as a buffer, for thru
    juce::MidiBuffer passHostBuffer;        // guarded by threadLock
    juce::ReadWriteLock threadLock;
    juce::CriticalSection queueLock;
    VorelMidiInputOwner& panel;
    std::atomic<VorelMIDIDevice*> device { nullptr };  // written on the message thread
    VorelMIDIDeviceType source;
    VorelMidiInputComparator comparator;                // guarded by threadLock
    std::atomic<int> droppedHostBytes { 0 };            // set on the audio thread, logged by the next pass

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelMIDIInputThread)
};
