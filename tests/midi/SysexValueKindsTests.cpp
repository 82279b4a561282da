/*
 * Checks how text turns into MIDI bytes. Names of value kinds become numbers, a kind picks which
 * bits of a value go into a byte, and an item line such as "CC,ByteValue,ByteValue,7,-1" combines
 * type, kinds and fixed numbers into a message part. The first three tests pin the small
 * conversions on their own, the last two pin parseMultiMessageItem, which also takes a channel,
 * number and value from the caller.
 */
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelSysexValueKinds.h"
#include "MidiTestSupport.h"
#include <gtest/gtest.h>
#include <limits>

using MidiTest::hexOf;

TEST (MidiSysexValueKinds, KindNamesAndTheirNumbers)
{
    struct Case { const char* name; int kind; };
    // Names must match in case, and an unknown or empty name gives 0, the number of ByteValue, so
    // the result can't tell "Junk" from a real ByteValue.
    const Case cases[] =
    {
        { "ByteValue", 0 }, { "LSB7bitValue", 3 }, { "MSB7bitValue", 4 }, { "LSB4bitValue", 5 },
        { "MSB4bitValue", 6 }, { "GlobalVariable", 7 }, { "Formula", 14 }, { "LUA", 15 },
        { "bytevalue", 0 }, { "lsb7bitvalue", 0 }, { "", 0 }, { "Junk", 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sysExTokenTypeFromString (c.name), c.kind) << c.name;
}

TEST (MidiSysexValueKinds, EncodingAndDecodingByKind)
{
    struct Case { int kind; int value; int encoded; int byte; int decoded; };
    // Kind 3 takes the low seven bits (300 & 127 = 44 = 0x2c) and kind 4 the bits above them (300
    // >> 7 = 2); kinds 5 and 6 split a byte into four-bit halves. Decoding puts the bits back in
    // place: 0xff under kind 4 is 127 << 7 = 16256. It drops bit 7 first, so 0x80 decodes to 0.
    const Case cases[] =
    {
        { 0, 300, 300, 0xff, 255 },
        { 3, 300, 0x2c, 0xff, 127 },
        { 4, 300, 2, 0xff, 16256 },
        { 4, 16383, 127, 0x01, 128 },
        { 4, 16384, 128, 0x80, 0 },          // not masked: bit 7 is the caller's to drop
        { 5, 0xab, 0x0b, 0xff, 15 },
        { 6, 0xab, 0x0a, 0xff, 240 },
        { 7, 0xab, 0xab, 0x12, 0x12 },       // named kinds that carry no split
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (encodeSysExValue (c.value, c.kind), c.encoded) << c.kind << " " << c.value;
        EXPECT_EQ (decodeSysExValue (c.byte, c.kind), c.decoded) << c.kind << " " << c.byte;
        EXPECT_EQ (decodeSysExValueToBigInteger (c.byte, c.kind), juce::BigInteger (c.decoded)) << c.kind;
    }
}

TEST (MidiSysexValueKinds, LeadingIntegersReadLikeAtoiWithoutOverflow)
{
    struct Case { const char* text; int value; };
    // A blank between sign and digits ends the number, so " - 3" is 0. Numbers too large for an
    // int stop at its limits instead of wrapping.
    const Case cases[] =
    {
        { "7", 7 }, { "  -12x", -12 }, { "+5", 5 }, { "\t7\r", 7 }, { "1.0", 1 },
        { "abc", 0 }, { "", 0 }, { "-", 0 }, { " - 3", 0 },
        { "99999999999", std::numeric_limits<int>::max() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseLeadingInteger (c.text), c.value) << c.text;
}

TEST (MidiMultiMessageItem, BuildsThePartOfEachItem)
{
    struct Case
    {
        const char* item;
        int channel, number, value;
        const char* bytes;
        // SysEx items leave these at 0, 0, -1, -1 whatever their fields say, as the row with
        // MSB7bitValue,3,4 shows.
        int numberKind, valueKind, fixedNumber, fixedValue;
    };

    // Channels are held to 1..16, so 17 gives bf and -40 gives b0. A fixed number of -1 takes the
    // caller's number, and a negative fixed value (-1, -2, -7) takes the caller's value, where a
    // plain 200 is held to 7f. A type that isn't handled, or fewer than five fields, leaves the
    // empty message f0 f7.
    const Case cases[] =
    {
        { "CC,ByteValue,ByteValue,7,-1", 1, 1, 100, "b0 07 64", 0, 0, 7, -1 },
        { "CC,ByteValue,ByteValue,7,-1", 0, 1, 100, "b0 07 64", 0, 0, 7, -1 },
        { "CC,ByteValue,ByteValue,7,-1", 17, 1, 100, "bf 07 64", 0, 0, 7, -1 },
        { "CC,ByteValue,ByteValue,7,-1", -40, 1, 100, "b0 07 64", 0, 0, 7, -1 },
        { "NoteOn,ByteValue,ByteValue,-1,-1", 1, 60, 200, "90 3c 7f", 0, 0, -1, -1 },
        { "NoteOff,ByteValue,ByteValue,-1,-1", 2, 61, 64, "81 3d 40", 0, 0, -1, -1 },
        { "CC,ByteValue,MSB7bitValue,6,-1", 1, 1, 300, "b0 06 02", 0, 4, 6, -1 },
        { "CC,ByteValue,LSB7bitValue,6,-1", 1, 1, 300, "b0 06 2c", 0, 3, 6, -1 },
        { "CC,ByteValue,ByteValue,101,-2", 1, 5, 9, "b0 65 09", 0, 0, 101, -2 },
        { "ProgramChange,ByteValue,ByteValue,-1,-1", 2, 1, 5, "c1 05", 0, 0, -1, -1 },
        { "ChannelPressure,ByteValue,LSB4bitValue,-1,-1", 1, 1, 0xab, "d0 0b", 0, 5, -1, -1 },
        { "Aftertouch,ByteValue,ByteValue,  12abc,-7", 1, 3, 9, "a0 0c 09", 0, 0, 12, -7 },
        { "CC,ByteValue,ByteValue,x,y", 1, 3, 9, "b0 00 00", 0, 0, 0, 0 },
        { "CC,\"a,b\",ByteValue,1,2", 1, 3, 9, "b0 01 02", 0, 0, 1, 2 },
        { "PitchWheel,ByteValue,LSB7bitValue,5,6", 1, 3, 9, "f0 f7", 0, 3, 5, 6 },
        { "Foo,MSB7bitValue,Junk,1,2", 1, 3, 9, "f0 f7", 4, 0, 1, 2 },
        { "cc,ByteValue,ByteValue,1,2", 1, 3, 9, "f0 f7", 0, 0, 1, 2 },
        { "CC,ByteValue,ByteValue,7", 1, 3, 9, "f0 f7", 0, 0, -1, -1 },
        { "", 1, 3, 9, "f0 f7", 0, 0, -1, -1 },
        { "SysEx,ByteValue,MSB7bitValue,3,4,F0 7E 00 F7", 1, 3, 9, "f0 7e 00 f7", 0, 0, -1, -1 },
        { "SysEx,ByteValue,ByteValue,0,0", 1, 3, 9, "", 0, 0, -1, -1 },
    };

    for (const auto& c : cases)
    {
        const auto part = parseMultiMessageItem (c.item, c.channel, c.number, c.value);
        EXPECT_EQ (hexOf (part.getMidiMessage()), c.bytes) << c.item << " ch " << c.channel;
        EXPECT_EQ (part.numberKind, c.numberKind) << c.item;
        EXPECT_EQ (part.valueKind, c.valueKind) << c.item;
        EXPECT_EQ (part.fixedNumber, c.fixedNumber) << c.item;
        EXPECT_EQ (part.fixedValue, c.fixedValue) << c.item;
    }
}

TEST (MidiMultiMessageItem, SysExItemsCarryTheirFormulaTokensAndTheDefaultPartItsTimeStamp)
{
    const auto sysex = parseMultiMessageItem ("SysEx,ByteValue,ByteValue,0,0,F0 xx z1 F7", 1, 1, 0);
    // Asserted rather than expected, because the next lines index the tokens.
    ASSERT_EQ (sysex.getTokens().size(), 4);
    EXPECT_EQ (sysex.getTokens()[1].getType(), VorelSysexTokenType::ByteValue);
    EXPECT_EQ (sysex.getTokens()[2].getType(), VorelSysexTokenType::ChecksumComplement);

    // Time stamp 1.0 marks the default part, reached by too few fields as well as by an unknown
    // type; a part built from its item has 0.0.
    EXPECT_EQ (parseMultiMessageItem ("CC,ByteValue", 1, 1, 0).getMidiMessage().getTimeStamp(), 1.0);
    EXPECT_EQ (parseMultiMessageItem ("Nope,ByteValue,ByteValue,1,2", 1, 1, 0).getMidiMessage().getTimeStamp(), 1.0);
    EXPECT_EQ (parseMultiMessageItem ("CC,ByteValue,ByteValue,1,2", 1, 1, 0).getMidiMessage().getTimeStamp(), 0.0);
}
