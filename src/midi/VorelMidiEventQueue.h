#pragma once

#include "core/VorelFramework.h"
#include <vector>

// A first-in first-out list of MIDI events kept as their bytes. Appending never scans what is
// queued (a framework MIDI buffer walks all of its events on every insert, which turns a flood into
// quadratic work), and emptying keeps the room, so a warmed-up queue does not allocate.
// No lock of its own: its owner guards it.
class VorelMidiEventQueue
{
public:
    VorelMidiEventQueue() = default;

    void add (const juce::uint8* data, int size)
    {
        if (data == nullptr || size <= 0)
            return;

        const auto length = (juce::uint32) size;
        const auto at = bytes.size();
        bytes.resize (at + sizeof (length) + (size_t) size);
        std::memcpy (bytes.data() + at, &length, sizeof (length));
        std::memcpy (bytes.data() + at + sizeof (length), data, (size_t) size);
        ++numEvents;
    }

    void add (const juce::MidiMessage& message)     { add (message.getRawData(), message.getRawDataSize()); }

    bool isEmpty() const noexcept                   { return numEvents == 0; }
    int getNumEvents() const noexcept               { return numEvents; }
    size_t getNumBytes() const noexcept             { return bytes.size(); }
    void reserve (size_t numBytes)                  { bytes.reserve (numBytes); }

    void clear() noexcept
    {
        bytes.clear();
        numEvents = 0;
    }

    void swapWith (VorelMidiEventQueue& other) noexcept
    {
        bytes.swap (other.bytes);
        std::swap (numEvents, other.numEvents);
    }

    // Calls f (const juce::uint8* data, int size) for every event, oldest first.
    template <typename Function>
    void forEach (Function&& f) const
    {
        for (size_t p = 0; p + sizeof (juce::uint32) <= bytes.size();)
        {
            juce::uint32 length = 0;
            std::memcpy (&length, bytes.data() + p, sizeof (length));
            p += sizeof (length);
            f (bytes.data() + p, (int) length);
            p += length;
        }
    }

private:
    std::vector<juce::uint8> bytes;
    int numEvents = 0;
};
