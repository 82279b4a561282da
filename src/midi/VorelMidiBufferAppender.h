#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMidiBytes.h"
#include <limits>

// Fills a framework MIDI buffer in time order without the framework's search from the front on
// every event (which makes a block of n events cost n squared steps): an event that is not earlier
// than the last one added goes straight to the end, in the buffer's own layout (time, size, bytes);
// an earlier one takes the framework's way. The layout is checked against the framework's own
// writing once per process; when it ever differs, every event takes the framework's way.
// One thread at a time per buffer; it allocates only when the buffer must grow.
class VorelMidiBufferAppender
{
public:
    explicit VorelMidiBufferAppender (juce::MidiBuffer& bufferToFill)
        : buffer (bufferToFill)
    {
        if (! buffer.isEmpty())
            lastPosition = buffer.getLastEventTime();
    }

    // Adds the event as MidiBuffer::addEvent would: the bytes of one whole message (a channel or
    // system message, or SysEx up to its F7); anything else goes through the framework's parsing.
    // A message longer than the buffer can hold (VorelMidiBytes::maxBufferedMessageBytes) is not
    // added: false, and the buffer is as it was.
    bool add (const juce::uint8* bytes, int numBytes, int samplePosition)
    {
        if (bytes == nullptr || numBytes <= 0)
            return true;

        if (! VorelMidiBytes::fitsMidiBuffer (getStoredLength (bytes, numBytes)))
            return false;

        const int length = getWholeMessageLength (bytes, numBytes);

        if (length <= 0 || samplePosition < lastPosition || ! layoutMatches())
        {
            buffer.addEvent (bytes, numBytes, samplePosition);
            lastPosition = juce::jmax (lastPosition, samplePosition);
            return true;
        }

        const juce::int32 time = samplePosition;
        const auto size = (juce::uint16) length;
        auto& data = buffer.data;
        data.addArray (reinterpret_cast<const juce::uint8*> (&time), (int) sizeof (time));
        data.addArray (reinterpret_cast<const juce::uint8*> (&size), (int) sizeof (size));
        data.addArray (bytes, length);
        lastPosition = samplePosition;
        return true;
    }

    bool add (const juce::MidiMessage& message, int samplePosition)
    {
        return add (message.getRawData(), message.getRawDataSize(), samplePosition);
    }

    // Whether this framework lays buffers out as written above (tests read it).
    static bool layoutMatches()
    {
        static const bool matches = []
        {
            const juce::uint8 first[] = { 0x91, 0x40, 0x7f };
            const juce::uint8 second[] = { 0xf0, 0x01, 0xf7 };
            juce::MidiBuffer framework;
            framework.addEvent (first, 3, 0x01020304);
            framework.addEvent (second, 3, 0x01020305);

            juce::MemoryOutputStream expected;
            expected.writeInt (0x01020304);
            expected.writeShort (3);
            expected.write (first, 3);
            expected.writeInt (0x01020305);
            expected.writeShort (3);
            expected.write (second, 3);

            // The stream writes little-endian fields, the framework and the fast path native ones:
            // on other machines the comparison fails and the framework's way is taken.
            return (size_t) framework.data.size() == expected.getDataSize()
                && memcmp (framework.data.begin(), expected.getData(), expected.getDataSize()) == 0;
        }();

        return matches;
    }

private:
    // An upper bound of the bytes the buffer would store: a SysEx up to its F7, any other message
    // no more than it was given.
    static int getStoredLength (const juce::uint8* bytes, int numBytes) noexcept
    {
        if (bytes[0] == 0xf0 || bytes[0] == 0xf7)
            for (int i = 1; i < numBytes; ++i)
                if (bytes[i] == 0xf7)
                    return i + 1;

        return numBytes;
    }

    // The length the framework would store for these bytes, or 0 where only its own parsing knows
    // (meta events, running status, messages cut short).
    static int getWholeMessageLength (const juce::uint8* bytes, int numBytes) noexcept
    {
        const auto status = bytes[0];

        if (status == 0xf0 || status == 0xf7)
        {
            for (int i = 1; i < numBytes; ++i)
                if (bytes[i] == 0xf7)
                    return i + 1;

            return numBytes <= 0xffff ? numBytes : 0;
        }

        if (status < 0x80 || status == 0xff)
            return 0;

        return juce::jmin (numBytes, juce::MidiMessage::getMessageLengthFromFirstByte (status));
    }

    juce::MidiBuffer& buffer;
    int lastPosition = std::numeric_limits<int>::min();

    JUCE_DECLARE_NON_COPYABLE (VorelMidiBufferAppender)
};
