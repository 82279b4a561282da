/*
 * Converts between a value and the bytes that carry it, and builds message parts from
 * multi-message list items. Encoding and decoding switch on the same kind numbers, so a value
 * split by one is put together again by the other. The item parser splits its text at commas,
 * turns two fields into kinds and two into fixed numbers, then adds the short MIDI message for the
 * caller's channel, number and value. Nothing is kept between calls.
 */
#include "midi/VorelSysexValueKinds.h"
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelSysexTokenType.h"
#include <limits>

// The match is exact and case-sensitive. Token types without a line here, such as ChannelValue or
// ChecksumSum, come back as ByteValue, so a new kind for lists needs its own line.
int sysExTokenTypeFromString (const juce::String& kindName)
{
    using T = VorelSysexTokenType;

    if (kindName == "ByteValue")        return static_cast<int> (T::ByteValue);
    if (kindName == "LSB7bitValue")     return static_cast<int> (T::LSB7bitValue);
    if (kindName == "MSB7bitValue")     return static_cast<int> (T::MSB7bitValue);
    if (kindName == "LSB4bitValue")     return static_cast<int> (T::LSB4bitValue);
    if (kindName == "MSB4bitValue")     return static_cast<int> (T::MSB4bitValue);
    if (kindName == "GlobalVariable")   return static_cast<int> (T::GlobalVariable);
    if (kindName == "Formula")          return static_cast<int> (T::Formula);
    if (kindName == "LUA")              return static_cast<int> (T::LUA);

    return static_cast<int> (T::ByteValue);
}

namespace
{
    // Kinds travel as plain int, and case labels must be constants of that type, hence these casts
    // of the scoped enum.
    constexpr int kindLSB7 = static_cast<int> (VorelSysexTokenType::LSB7bitValue);
    constexpr int kindMSB7 = static_cast<int> (VorelSysexTokenType::MSB7bitValue);
    constexpr int kindLSB4 = static_cast<int> (VorelSysexTokenType::LSB4bitValue);
    constexpr int kindMSB4 = static_cast<int> (VorelSysexTokenType::MSB4bitValue);
}

// For 1000, kind 3 gives 104 and kind 4 gives 7, since 7 * 128 + 104 = 1000. For 0x5a, kind 5
// gives 10 and kind 6 gives 5.
int encodeSysExValue (int value, int kind)
{
    switch (kind)
    {
        case kindLSB7:  return value & 0x7f;
        case kindMSB7:  return value >> 7;
        case kindLSB4:  return value & 0x0f;
        case kindMSB4:  return (value >> 4) & 0x0f;
        default:        return value;
    }
}

// Each share lands on its own bits, so the shares of a pair can be added: 104 as kind 3 and 7 as
// kind 4 give 104 + 896 = 1000.
int decodeSysExValue (int byte, int kind)
{
    switch (kind)
    {
        case kindLSB7:  return byte & 0x7f;
        case kindMSB7:  return (byte & 0x7f) << 7;
        case kindLSB4:  return byte & 0x0f;
        case kindMSB4:  return (byte & 0x0f) << 4;
        default:        return byte;
    }
}

juce::BigInteger decodeSysExValueToBigInteger (int byte, int kind)
{
    return juce::BigInteger ((juce::int64) decodeSysExValue (byte, kind));
}

int parseLeadingInteger (const juce::String& text) noexcept
{
    auto t = text.getCharPointer();

    while (t.isWhitespace())
        ++t;

    bool negative = false;

    if (*t == '-' || *t == '+')
    {
        negative = (*t == '-');
        ++t;
    }

    juce::int64 magnitude = 0;
    // One more than the largest int, so that -2147483648 can still be reached. Capping at every
    // digit also keeps magnitude * 10 far inside 64 bits, however long the text is.
    constexpr juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;

    while (t.isDigit())
    {
        magnitude = juce::jmin (limit, magnitude * 10 + (juce::int64) (*t - '0'));
        ++t;
    }

    const auto result = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), result);
}

VorelMidiMessagePart parseMultiMessageItem (const juce::String& item, int channel, int number, int value)
{
    juce::StringArray fields;
    // Commas between quotes do not split, so a quoted field may contain them.
    fields.addTokens (item, ",", "\"'");

    if (fields.size() < 5)
        return VorelMidiMessagePart::createDefault();

    const auto& typeName = fields.getReference (0);

    if (typeName == "SysEx")
        return VorelMidiMessagePart::createFromFormula (fields.size() > 5 ? fields[5] : juce::String());

    VorelMidiMessagePart part;
    part.numberKind = sysExTokenTypeFromString (fields[1]);
    part.valueKind = sysExTokenTypeFromString (fields[2]);
    part.fixedNumber = parseLeadingInteger (fields[3]);
    part.fixedValue = parseLeadingInteger (fields[4]);

    // Channels count from 1, the status byte's low four bits from 0: channel 10 gives 9, and 0 is
    // raised to the first channel.
    const int c = juce::jlimit (0, 15, channel - 1);
    const int n = number & 0x7f;
    const int v = value & 0x7f;
    // Velocity is capped where the other messages wrap: a value of 200 gives 127 here but 72 in v.
    const int velocity = juce::jmin (value & 0xff, 127);

    // Channel pressure and program change have a single data byte, taken from the value, not the
    // number. An unknown type name sets no message and leaves the part's initial one.
    if (typeName == "CC")                   part.setMidiMessage (juce::MidiMessage (0xb0 | c, n, v, 0.0));
    else if (typeName == "Aftertouch")      part.setMidiMessage (juce::MidiMessage (0xa0 | c, n, v, 0.0));
    else if (typeName == "NoteOn")          part.setMidiMessage (juce::MidiMessage (0x90 | c, n, velocity, 0.0));
    else if (typeName == "NoteOff")         part.setMidiMessage (juce::MidiMessage (0x80 | c, n, velocity, 0.0));
    else if (typeName == "ChannelPressure") part.setMidiMessage (juce::MidiMessage (0xd0 | c, v, 0.0));
    else if (typeName == "ProgramChange")   part.setMidiMessage (juce::MidiMessage (0xc0 | c, v, 0.0));

    // The part receives the full number and value, not the 7-bit n and v, so its split kinds can
    // still use the higher bits.
    part.setNumber (number);
    part.setValue (value);
    return part;
}
