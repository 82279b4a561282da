#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMidiPortBackend.h"
#include <atomic>

class VorelMIDIDeviceManager;

// One MIDI input or output port of the machine, opened by name through the device manager. An open
// output sends on the port's background thread, spacing sends by the caller's delay; an open input
// hands what arrives to its listeners (the panels' MIDI input threads).
// The object lives as long as its manager: a port that vanishes on a refresh is closed and marked
// unavailable, so that panels, input threads and scripts holding it never hold a dead object.
// Sends may come from any thread; opening and closing happen on the caller's thread (the message
// thread in practice, since they write the device tree).
class VorelMIDIDevice : public juce::ValueTree::Listener,
                        public juce::MidiInputCallback
{
public:
    // Receives MIDI from an input device, on the port's input thread.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The channel (1-16) the listener wants; 0 for all.
        virtual int getListenerInputMidiChannel() = 0;
        virtual void handleMidiMessageFromDevice (const juce::MidiMessage& message) = 0;
        virtual void handleMidiBufferFromDevice (const juce::MidiBuffer& buffer) = 0;
        virtual void handlePartialSysexFromDevice (const juce::uint8* data, int numBytesSoFar, double timestamp) = 0;
    };

    VorelMIDIDevice (VorelMIDIDeviceManager& owner, int index, const juce::String& name,
                     const juce::String& identifier, bool isInput);
    ~VorelMIDIDevice() override;

    // True for an input.
    virtual bool getType() const;
    // True while open.
    virtual bool getState() const;
    virtual juce::String getName() const;
    virtual bool openDevice();
    virtual void closeDevice();

    void sendMidiMessage (const juce::MidiMessage& message, double delayMilliseconds);
    void sendMidiBuffer (const juce::MidiBuffer& buffer, double delayMilliseconds);

    // A listener is added once and removed under the list's lock; once removeDeviceListener has
    // returned, no delivery to that listener is running or will start.
    void addDeviceListener (Listener* listener);
    void removeDeviceListener (Listener* listener);
    bool hasDeviceListener (Listener* listener) const;

    juce::String getIdentifier() const              { return identifier; }
    int getIndex() const                            { return index.load(); }

    // False once the port has left the system's list; such a device cannot be opened.
    bool isAvailable() const                        { return available.load(); }

    // The time (on the back-end's clock) the last send was scheduled for; 0 before the first.
    double getLastSendTime() const;

    juce::ValueTree getDeviceTree() const           { return deviceTree; }

private:
    friend class VorelMIDIDeviceManager;

    // Called by the manager on the message thread when the port comes back or moves in the list.
    void setListed (int newIndex, bool isListed);

    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar,
                                    double timestamp) override;
    double scheduleSend (double delayMilliseconds);
    void setState (bool isOpen);

    VorelMIDIDeviceManager& owner;
    juce::CriticalSection deviceLock;
    juce::ValueTree deviceTree;                                     // message thread
    const juce::String name, identifier, logName;                   // fixed: read from any thread
    const bool isInput;
    std::atomic<int> index;
    std::atomic<bool> open { false };                               // mirror of midiDevState
    std::atomic<bool> available { true };
    std::unique_ptr<VorelMidiPortBackend::OutputPort> midiOutput;   // guarded by deviceLock
    std::unique_ptr<VorelMidiPortBackend::InputPort> midiInput;     // guarded by deviceLock
    double lastSendTime = 0.0;                                      // guarded by deviceLock
    juce::MidiBuffer sendBuffer;                                    // guarded by deviceLock
    juce::Array<Listener*> listeners;                               // guarded by listenerLock
    juce::CriticalSection listenerLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDIDevice)
};
