#pragma once

#include "core/VorelFramework.h"

// Bounded access to the bytes of a framework MIDI message. Parts may hold short or odd byte lists
// (received data, panel files), so every reader here answers 0 for a byte that is not there.
namespace VorelMidiBytes
{
    // The longest message a framework MIDI buffer holds without harm. It keeps each event's size in
    // 16 bits, and its own walks over the events (counting them, finding the last, inserting) add the
    // 6-byte event header to that size in 16 bits as well, so an event of the last few sizes below
    // 65,536 bytes already derails them. Longer messages (sample and bank dumps) are sent at once or
    // dropped with a log line by whoever meets them.
    constexpr int maxBufferedMessageBytes = 0xffff - 6;

    inline bool fitsMidiBuffer (int numBytes) noexcept
    {
        return numBytes <= maxBufferedMessageBytes;
    }

    // Byte i of the message, 0 when the message is shorter.
    inline int byteAt (const juce::MidiMessage& message, int index) noexcept
    {
        return juce::isPositiveAndBelow (index, message.getRawDataSize()) ? (int) message.getRawData()[index] : 0;
    }

    // The status byte, or -1 for a message without bytes.
    inline int statusOf (const juce::MidiMessage& message) noexcept
    {
        return message.getRawDataSize() > 0 ? (int) message.getRawData()[0] : -1;
    }

    // A channel voice status (0x80..0xEF): only these carry a channel in their low nibble.
    inline bool isChannelStatus (int status) noexcept
    {
        return status >= 0x80 && status < 0xf0;
    }

    // The message's bytes for writing in place. A framework message owns its bytes exclusively (no
    // sharing between copies), so writing through this pointer changes only this message; it keeps
    // a long SysEx from being reallocated every time a value is put into it.
    inline juce::uint8* writableData (juce::MidiMessage& message) noexcept
    {
        return const_cast<juce::uint8*> (message.getRawData());
    }

    // A message of no bytes at all (an empty formula). The framework's stream constructor gives one
    // for a data byte without running status, without tripping the size check of the raw constructor.
    inline juce::MidiMessage makeEmpty()
    {
        const juce::uint8 noStatus = 0;
        int used = 0;
        return juce::MidiMessage (&noStatus, 1, used, 0, 0.0, false);
    }

    // A message holding exactly these bytes, whatever they are (no bytes give the empty message).
    // The framework's raw constructor checks that a short channel message has its proper length;
    // formulas and received data need not, so those bytes are written over a placeholder instead.
    inline juce::MidiMessage fromBytes (const juce::uint8* data, int size, double timeStamp = 0.0)
    {
        if (data == nullptr || size <= 0)
            return makeEmpty();

        if (size > 3 || data[0] >= 0xf0)
            return juce::MidiMessage (data, size, timeStamp);

        auto message = size == 1 ? juce::MidiMessage (0xf0, timeStamp)
                     : size == 2 ? juce::MidiMessage (0xf0, 0xf7, timeStamp)
                                 : juce::MidiMessage (0xf0, 0xf7, 0xf7, timeStamp);
        std::memcpy (writableData (message), data, (size_t) size);
        return message;
    }
}
