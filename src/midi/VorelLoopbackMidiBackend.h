#pragma once

#include "midi/VorelMidiPortBackend.h"
#include <vector>

// In-process MIDI ports for machines without MIDI hardware (and for tests): every named port is an
// input and an output of that name, and what is sent to the output arrives at the inputs of the same
// name at its scheduled time, delivered on the back-end's own input thread as a driver would.
// Sends are scheduled on the back-end's clock: the framework's millisecond counter, or a manual
// clock that moves only when told to (so schedules can be checked exactly).
// Any thread; input callbacks never run after their port has stopped.
class VorelLoopbackMidiBackend : public VorelMidiPortBackend
{
public:
    VorelLoopbackMidiBackend();
    ~VorelLoopbackMidiBackend() override;

    // Adds a port (an input and an output) of that name; an existing name changes nothing.
    void addPort (const juce::String& name);
    // The port leaves the lists; its open ends stay open but no longer pass anything.
    void removePort (const juce::String& name);
    juce::StringArray getPortNames() const;

    // The identifier under which a port of that name is listed.
    static juce::String getIdentifier (const juce::String& name);
    static bool isLoopbackIdentifier (const juce::String& identifier);

    // Hands the message at once, on the calling thread, to every started input of that name, as
    // a device's driver would on its own thread.
    void deliverNow (const juce::String& name, const juce::MidiMessage& message);

    // From now on the clock stands at startMilliseconds and moves only by advanceClock.
    void useManualClock (double startMilliseconds);
    void advanceClock (double milliseconds);
    double getMillisecondCounter() override;

    // One event handed to an output, with the time it was scheduled for.
    struct SentEvent
    {
        juce::MidiMessage message;
        double scheduledTime = 0.0;
    };

    // The latest events scheduled on the outputs of that name (the oldest are dropped past a few
    // thousand), in the order they were sent.
    juce::Array<SentEvent> getSentEvents (const juce::String& name) const;
    void clearSentEvents();

    // Blocks until every event scheduled up to now (on the clock) has been delivered.
    void waitUntilDelivered();

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) override;

private:
    class Input;
    class Output;
    class DeliveryThread;

    struct Pending
    {
        juce::String name;
        juce::MidiMessage message;
        double time;
        const Output* from;
    };

    void schedule (const Output& output, const juce::MidiBuffer& buffer, double start, double samplesPerSecond);
    void scheduleNow (const Output& output, const juce::MidiMessage& message);
    void dropPending (const Output& output);
    // With portLock held: records the entry as sent and queues it by its time.
    void queueLocked (Pending entry);
    // With portLock held: forgets the oldest sent events beyond the kept number.
    void trimSentLocked();
    void removeInput (Input& input);
    void deliverToInputs (const juce::String& name, const juce::MidiMessage& message);
    // One round of the delivery thread: delivers what is due; the milliseconds to wait for the next.
    int deliverDueEvents();

    mutable juce::CriticalSection portLock;         // names, open inputs, pending, sent, clock
    juce::CriticalSection deliveryLock;             // held while input callbacks run
    juce::StringArray portNames;
    juce::Array<Input*> openInputs;
    std::vector<Pending> pending;                   // ordered by time, then by sending order
    std::vector<std::pair<juce::String, SentEvent>> sent;
    bool manualClock = false;
    double manualTime = 0.0;
    std::atomic<int> deliveriesInProgress { 0 };
    std::unique_ptr<DeliveryThread> deliveryThread;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLoopbackMidiBackend)
};
