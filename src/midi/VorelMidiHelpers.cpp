/*
 * Classifies framework MIDI messages by status byte, builds and compares the byte patterns used
 * for matching, copies bytes between message descriptions and moves events between buffers. The
 * classification also serves the number lookup, which the modulator queries reuse. In a pattern
 * 0xFF stands for a value: getMidiPattern writes it and compareMidiPattern lets it match whatever
 * byte is there. The functions keep no state between calls, and bytes are read through the bounded
 * VorelMidiBytes readers or limited by the shorter size.
 */
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelMidiBufferAppender.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelMidiMessage.h"
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelSysexToken.h"
#include "midi/VorelModulator.h"
#include "core/VorelLog.h"

VorelMidiMessageType getMidiMessageTypeFromMidi (const juce::MidiMessage& message)
{
    using T = VorelMidiMessageType;

    const int status = VorelMidiBytes::statusOf (message);
    const int kind = status & 0xf0;
    const int velocity = VorelMidiBytes::byteAt (message, 2);

    if (status < 0)                         return T::SysEx;
    if (kind == 0xb0)                       return T::CC;
    if (status == 0xf0)                     return T::SysEx;
    // Velocity 0 falls through to the next test, so 90 3C 00 is a NoteOff. A truncated 90 3C ends
    // there too, because byteAt answers 0 for the absent byte.
    if (kind == 0x90 && velocity != 0)      return T::NoteOn;
    if (kind == 0x80 || kind == 0x90)       return T::NoteOff;
    if (kind == 0xa0)                       return T::Aftertouch;
    if (kind == 0xd0)                       return T::ChannelPressure;
    if (kind == 0xc0)                       return T::ProgramChange;
    if (kind == 0xe0)                       return T::PitchWheel;
    if (status == 0xf8)                     return T::MidiClock;
    if (status == 0xfb)                     return T::MidiClockContinue;
    if (status == 0xfa)                     return T::MidiClockStart;
    if (status == 0xfc)                     return T::MidiClockStop;
    if (status == 0xfe)                     return static_cast<T> (vorelMidiMessageTypeActiveSense);

    // What arrives here is a first byte below 0x80, or one of the statuses 0xF1 to 0xF7, 0xF9,
    // 0xFD and 0xFF.
    return T::SysEx;
}

int getMidiNumberFromMidi (const juce::MidiMessage& message)
{
    const auto type = getMidiMessageTypeFromMidi (message);

    if (type == VorelMidiMessageType::CC || type == VorelMidiMessageType::Aftertouch
         || type == VorelMidiMessageType::NoteOn || type == VorelMidiMessageType::NoteOff)
        return VorelMidiBytes::byteAt (message, 1);

    // Channel pressure and program change have a data byte 1 as well, but there it is the value,
    // not a number that tells one control from another.
    return -1;
}

juce::String midiMessageTypeToString (int type)
{
    // The position is the type number, so a name inserted in the middle would shift all the names
    // after it.
    static const char* const names[] =
    {
        "CC", "Aftertouch", "ChannelPressure", "NoteOn", "NoteOff", "SysEx", "Multi", "ProgramChange",
        "PitchWheel", "None", "MidiClock", "MidiContinue", "MidiStop", "MidiStart", "ActiveSense"
    };

    return juce::isPositiveAndBelow (type, (int) juce::numElementsInArray (names)) ? juce::String (names[type])
                                                                                  : juce::String ("None");
}

juce::MemoryBlock getMidiPattern (const VorelMidiMessagePart& part, const juce::Array<VorelSysexToken>& tokens,
                                  VorelGlobalVariables& globalVariables)
{
    const auto& message = part.getMidiMessage();
    const int size = message.getRawDataSize();
    const int status = VorelMidiBytes::statusOf (message);

    // The byte that carries the value, by kind of message; short parts only keep what they have.
    int wildcard = -1;

    if (VorelMidiBytes::isChannelStatus (status))
    {
        // The status byte stays literal, channel included, so a pattern matches on its own channel
        // only. B0 07 40 becomes B0 07 FF, and C0 05 becomes C0 FF.
        switch (status & 0xf0)
        {
            case 0x80: case 0x90: case 0xa0: case 0xb0:    wildcard = 2; break;
            case 0xc0: case 0xd0:                          wildcard = 1; break;
            default:                                       return {};
        }
    }
    else if (status != 0xf0)
    {
        return {};
    }

    juce::MemoryBlock pattern (message.getRawData(), (size_t) size);
    auto* bytes = static_cast<juce::uint8*> (pattern.getData());

    if (wildcard >= 0)
    {
        // A part of just B0 07 has no byte 2: writing there would run past the block, so its
        // pattern stays B0 07 without a wildcard.
        if (wildcard < size)
            bytes[wildcard] = 0xff;

        return pattern;
    }

    // Tokens and bytes pair up by index. Bytes beyond the last token stay literal, and tokens
    // beyond the last byte are ignored.
    const int count = juce::jmin (size, tokens.size());

    for (int i = 0; i < count; ++i)
    {
        const auto& token = tokens.getReference (i);

        const auto type = token.getType();

        if (type == VorelSysexTokenType::GlobalVariable)
        {
            // A negative variable is unset: the formula's own byte stays.
            const int variable = globalVariables[token.getParameter()];

            // Only the low 8 bits fit into the pattern: a variable of 300 (0x12C) puts in 0x2C.
            if (variable >= 0)
                bytes[i] = (juce::uint8) (variable & 0xff);
        }
        else if (type != VorelSysexTokenType::Literal)
        {
            // A token that is neither a literal nor a global variable stands for a byte that may
            // differ in received data, so it matches anything.
            bytes[i] = 0xff;
        }
    }

    return pattern;
}

bool compareMidiPattern (const juce::MemoryBlock& pattern, const juce::MemoryBlock& data)
{
    // The sizes must agree before the loop, which indexes both blocks by the pattern's size. B0 07
    // FF accepts B0 07 40 but refuses B0 08 40 and the shorter B0 07.
    if (pattern.getSize() != data.getSize())
        return false;

    const auto* p = static_cast<const juce::uint8*> (pattern.getData());
    const auto* d = static_cast<const juce::uint8*> (data.getData());

    for (size_t i = 0; i < pattern.getSize(); ++i)
        if (p[i] != 0xff && p[i] != d[i])
            return false;

    return true;
}

void mergeMidiData (const VorelMidiMessage& from, VorelMidiMessage& into)
{
    const auto& source = from.getMidiMessageArray();
    auto& destination = into.getMidiMessageArray();

    if (source.size() != destination.size())
    {
        VorelLog::log ("mergeMidiData two incompatible midi messages passed in (number of sub messages inside)",
                       VorelLogLevel::Warn);
        return;
    }

    // Same object: every part already holds its own bytes.
    if (&source == &destination)
        return;

    for (int i = 0; i < source.size(); ++i)
    {
        const auto& sourceMessage = source.getReference (i).getMidiMessage();
        auto& destinationMessage = destination.getReference (i).getMidiMessage();
        // The destination part keeps its own length. With 3 source bytes and 5 destination bytes,
        // the first 3 are replaced and the last 2 stay.
        const int count = juce::jmin (sourceMessage.getRawDataSize(), destinationMessage.getRawDataSize());

        if (count > 0)
            std::memcpy (VorelMidiBytes::writableData (destinationMessage), sourceMessage.getRawData(), (size_t) count);
    }
}

void mergeMidiBuffers (juce::MidiBuffer& source, juce::MidiBuffer& destination, int channel, bool channelize)
{
    if (! channelize)
    {
        // This is an exchange, not an append: what destination held before is in source
        // afterwards, and the channel is ignored.
        source.swapWith (destination);
        return;
    }

    // Channels count from 1 but the status nibble from 0: channel 5 gives 4, while 0 is limited to
    // nibble 0 and 20 to nibble 15.
    const int nibble = juce::jlimit (1, 16, channel) - 1;

    // A buffer merged into itself is walked as a copy, so that the loop never sees what it adds.
    juce::MidiBuffer selfCopy;

    if (&source == &destination)
        selfCopy = source;

    const auto& events = &source == &destination ? selfCopy : source;
    VorelMidiBufferAppender out (destination);

    for (const auto metadata : events)
    {
        // getMessage makes a copy, so changing the status below leaves the source buffer as it
        // was.
        auto message = metadata.getMessage();
        const int status = VorelMidiBytes::statusOf (message);

        // For channel 5 a status of 0x93 becomes 0x94. From 0xF0 up the low nibble is part of the
        // message kind, so those statuses must not be touched.
        if (VorelMidiBytes::isChannelStatus (status))
            VorelMidiBytes::writableData (message)[0] = (juce::uint8) ((status & 0xf0) | nibble);

        // The event's own sample position is not carried over.
        out.add (message, 1);
    }
}

void addMidiMessagePartsToBuffer (juce::MidiBuffer& destination, const VorelMidiMessage& message)
{
    VorelMidiBufferAppender out (destination);

    // Parts without bytes are skipped, as there is no event to make of them.
    for (const auto& part : message.getMidiMessageArray())
        if (part.getMidiMessage().getRawDataSize() > 0)
            out.add (part.getMidiMessage(), 1);
}

VorelMidiMessageType getMidiTypeOfModulator (VorelModulator* modulator, VorelMIDIDeviceType source)
{
    if (modulator == nullptr)
        return VorelMidiMessageType::None;

    auto* message = modulator->getMidiMessageBySource (source);
    return message != nullptr ? message->getType() : VorelMidiMessageType::None;
}

int getMidiNumberOfModulator (VorelModulator* modulator, VorelMIDIDeviceType source)
{
    if (modulator == nullptr)
        return -1;

    auto* message = modulator->getMidiMessageBySource (source);

    // A message of several parts has no single number to report, and the check also guarantees
    // that part 0 exists for the call below.
    if (message == nullptr || message->getMidiMessageArray().size() != 1)
        return -1;

    // The answer can still be -1, for instance when the only part is a program change.
    return getMidiNumberFromMidi (message->getPart (0).getMidiMessage());
}
