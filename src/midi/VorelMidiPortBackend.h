#pragma once

#include "core/VorelFramework.h"

// Where the device layer gets its MIDI ports: the machine's own (through the framework) or the
// in-process loopback. A back-end lists ports by name and identifier, opens them by identifier and
// keeps the clock that output schedules are measured on. Listing and opening run on the caller's
// thread; an open input calls its callback on the back-end's own input thread; an open output sends
// on its own background thread. Implementations lock themselves.
class VorelMidiPortBackend
{
public:
    // An open input port. No callback runs after stop() or the destructor has returned.
    class InputPort
    {
    public:
        virtual ~InputPort() = default;
        virtual void start() = 0;
        virtual void stop() = 0;
    };

    // An open output port.
    class OutputPort
    {
    public:
        virtual ~OutputPort() = default;
        virtual void startBackgroundThread() = 0;
        virtual void stopBackgroundThread() = 0;

        // Sends the events at startMilliseconds (on the back-end's clock) plus each event's sample
        // position at the given rate. Any thread.
        virtual void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMilliseconds,
                                          double samplesPerSecond) = 0;

        // Sends one message now, whatever its length (a SysEx too long for a MIDI buffer). Any thread.
        virtual void sendMessageNow (const juce::MidiMessage& message) = 0;
    };

    virtual ~VorelMidiPortBackend() = default;

    virtual juce::Array<juce::MidiDeviceInfo> getAvailableInputs() = 0;
    virtual juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() = 0;

    // Null when no port has that identifier (or it cannot be opened).
    virtual std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) = 0;
    virtual std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) = 0;

    // Milliseconds on the clock that sends are scheduled by. Any thread.
    virtual double getMillisecondCounter() = 0;
};
