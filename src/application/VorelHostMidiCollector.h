#pragma once

#include "core/VorelFramework.h"

// The queue of MIDI on its way to the host: messages stamped in seconds on the framework's
// high-resolution millisecond clock are added from any thread, and each audio block takes what
// arrived since the block before, placed within the block by its stamp the way the framework's
// MidiMessageCollector places it (the same clock, squeezing and one-second limit).
// Unlike that collector, it adds in constant time and hands a block out in one merging pass (the
// framework's buffer searches from the front for every event), and the audio thread never waits
// for it: when an adding thread holds the queue, the block takes its messages in the next block.
// Messages more than a second older than the newest are dropped, and so are the oldest beyond
// maxPendingBytes, so nothing piles up while no host takes them (the stand-alone program).
class VorelHostMidiCollector
{
public:
    static constexpr int maxPendingBytes = 1 << 20;

    // The clock in milliseconds; tests replace it.
    using Clock = double (*)();

    explicit VorelHostMidiCollector (Clock clockToUse = &juce::Time::getMillisecondCounterHiRes);

    // Forgets what is queued and restarts the clock at the sample rate (prepareToPlay).
    void reset (double sampleRate);

    // Any thread. The stamp is in seconds on the clock; equal stamps keep the order of arrival.
    void addMessageToQueue (const juce::uint8* bytes, int numBytes, double timeStampSeconds);
    void addMessageToQueue (const juce::MidiMessage& message);

    // Audio thread: merges the messages that arrived since the last block into the buffer, after
    // events already there at the same position. Allocates only when its storage must grow.
    void removeNextBlockOfMessages (juce::MidiBuffer& buffer, int numSamples);

    int getNumPending() const;

private:
    struct Event
    {
        double timeStamp;
        int offset;         // into the store's bytes
        int numBytes;
        int position;       // filled when handed out
    };

    // Events with their bytes in arrival order; events before head are dropped.
    struct Store
    {
        void clear() noexcept;
        void add (const juce::uint8* bytes, int numBytes, double timeStamp);
        void dropBefore (double oldestToKeep) noexcept;
        void dropOldestUntilBytesFit (int bytesToAdd) noexcept;
        void compact() noexcept;
        int size() const noexcept          { return events.size() - head; }

        juce::Array<Event> events;
        juce::Array<juce::uint8> bytes;
        int head = 0;
        int liveBytes = 0;
        double newest = 0.0;
    };

    void placeEvents (double previousCallbackMs, double elapsedMs, double rate, int numSamples);

    Clock clock;
    juce::CriticalSection lock;     // guards pending, sampleRate and lastCallbackMs
    Store pending;
    double sampleRate = 44100.0;
    double lastCallbackMs = 0.0;

    Store taken;                    // audio thread
    juce::MidiBuffer merged;        // audio thread

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelHostMidiCollector)
};
