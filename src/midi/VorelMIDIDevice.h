#pragma once

#include "core/VorelFramework.h"

class VorelMIDIDeviceManager;

// One MIDI input or output port of the machine, opened by name through the device manager. An open
// output sends on the framework's background thread, spacing sends by the caller's delay; an open
// input hands what arrives to its listeners (the panels' MIDI input threads).
// Sends may come from any thread; opening and closing happen on the caller's thread.
class VorelMIDIDevice : public juce::ValueTree::Listener,
                        public juce::MidiInputCallback
{
public:
    // Receives MIDI from an input device, on the framework's MIDI input thread.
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

    void addDeviceListener (Listener* listener);
    void removeDeviceListener (Listener* listener);
    bool hasDeviceListener (Listener* listener) const;

    juce::ValueTree getDeviceTree() const           { return deviceTree; }

private:
    void handleIncomingMidiMessage (juce::MidiInput* source, const juce::MidiMessage& message) override;
    void handlePartialSysexMessage (juce::MidiInput* source, const juce::uint8* data, int numBytesSoFar,
                                    double timestamp) override;
    double scheduleSend (double delayMilliseconds);

    VorelMIDIDeviceManager& owner;
    juce::CriticalSection deviceLock;
    juce::ValueTree deviceTree;
    std::unique_ptr<juce::MidiOutput> midiOutput;   // guarded by deviceLock
    std::unique_ptr<juce::MidiInput> midiInput;
    double lastSendTime = 0.0;                      // guarded by deviceLock
    juce::MidiBuffer sendBuffer;                    // guarded by deviceLock
    juce::Array<Listener*> listeners;               // guarded by listenerLock
    juce::CriticalSection listenerLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDIDevice)
};
