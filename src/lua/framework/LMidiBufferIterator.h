#pragma once

#include "core/VorelFramework.h"

// The iterator of MIDI buffers for scripts ("MidiBufferIterator"): walks the events of a buffer in
// time order. It walks its own copy of the buffer, taken when it is made, so that it stays valid
// whatever the script does with the buffer it came from (changes it, or lets Lua collect it).
// One thread at a time: the thread that runs the script.
class LMidiBufferIterator
{
public:
    explicit LMidiBufferIterator (const juce::MidiBuffer& bufferToWalk)
        : buffer (bufferToWalk), next (buffer.cbegin())
    {
    }

    LMidiBufferIterator (const LMidiBufferIterator& other)
        : buffer (other.buffer), next (buffer.findNextSamplePosition (other.nextSamplePosition()))
    {
    }

    // The next event is the first one at or after the sample position.
    void setNextSamplePosition (int samplePosition)
    {
        next = buffer.findNextSamplePosition (samplePosition);
    }

    // Copies the next event into the message and gives its sample position; false, with both left
    // as they were, when no event is left.
    bool getNextEvent (juce::MidiMessage& result, int& samplePosition)
    {
        if (next == buffer.cend())
            return false;

        const auto metadata = *next;
        result = metadata.getMessage();
        samplePosition = metadata.samplePosition;
        ++next;
        return true;
    }

private:
    int nextSamplePosition() const
    {
        return next == buffer.cend() ? std::numeric_limits<int>::max() : (*next).samplePosition;
    }

    juce::MidiBuffer buffer;
    juce::MidiBufferIterator next;

    LMidiBufferIterator& operator= (const LMidiBufferIterator&) = delete;
    JUCE_LEAK_DETECTOR (LMidiBufferIterator)
};
