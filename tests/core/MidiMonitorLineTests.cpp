/*
 * Checks the text pieces that make up one line of a MIDI monitor: time, size, name, channel,
 * number, value and raw bytes. Tables of raw messages go through the whole-line formatter and are
 * compared with the exact expected text, so padding, brackets and order are all part of the
 * contract. The pieces for raw bytes, time and size are also called directly with inputs that
 * would make a full line unwieldy, such as a megabyte of SysEx or an infinite time. Messages are
 * built from bare bytes, which lets the tables include truncated ones.
 */
#include "core/VorelMidiMonitorLine.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
    juce::MidiMessage bytes (std::vector<juce::uint8> data, double timeStamp = 0.0)
    {
        // The message takes its own copy of the bytes, so it stays valid after the vector
        // parameter is gone.
        return juce::MidiMessage (data.data(), (int) data.size(), timeStamp);
    }

    // Name, channel, number, value and raw pieces: everything but time and size.
    juce::String describe (const juce::MidiMessage& m, bool decimal = false)
    {
        // The two false literals leave out time and size, so the expected text depends on the
        // message bytes alone. The decimal flag only picks the radix of the raw bytes.
        return formatMidiMessageLine (m, -1.0, true, true, true, true, false, true, decimal, false);
    }
}

TEST (CoreMidiMonitorLine, EveryPieceInOrderWithoutSeparators)
{
    const auto m = bytes ({ 0xb0, 0x07, 0x64 });

    // The negative time selects the message's own stamp, here 0, which is printed with six
    // decimals.
    EXPECT_EQ (formatMidiMessageLine (m, -1.0, true, true, true, true, true, true, false, true),
               " Time(0.000000) Size:[     3] [Controller] Ch:[ 1] No:[   7] Val:[ 100] RAW:[b0 07 64]");
    EXPECT_EQ (formatMidiMessageLine (m, -1.0, true, true, true, true, true, true, true, true),
               " Time(0.000000) Size:[     3] [Controller] Ch:[ 1] No:[   7] Val:[ 100] RAW:[176 007 100]");
    // With every piece switched off the line is empty, although the decimal flag is still set: it
    // chooses a format and adds no text itself.
    EXPECT_EQ (formatMidiMessageLine (m, -1.0, false, false, false, false, false, false, true, false), "");
}

TEST (CoreMidiMonitorLine, MessagesByteForByte)
{
    struct Case { std::vector<juce::uint8> data; const char* line; };
    // The channel is the low half of the status byte plus one, so b5 gives 6 and 8f gives 16.
    // Pitch wheel joins two 7-bit halves, low one first: 00 40 is 0 + 64 * 128 = 8192, and 7f 7f
    // is 127 + 127 * 128 = 16383. Specific names win over general ones: controllers 123 and 120
    // have names of their own, and a note on with velocity 0 reads as note off. Dashes mark a
    // field the message doesn't have, which differs from a real 0.
    const Case cases[] = {
        { { 0xb0, 0x7b, 0x00 }, " [All notes off] Ch:[ 1] No:[ 123] Val:[   0] RAW:[b0 7b 00]" },
        { { 0xb5, 0x78, 0x00 }, " [All sound off] Ch:[ 6] No:[ 120] Val:[   0] RAW:[b5 78 00]" },
        { { 0x90, 0x3c, 0x00 }, " [Note off] Ch:[ 1] No:[  60] Val:[   0] RAW:[90 3c 00]" },
        { { 0x90, 0x3c, 0x40 }, " [Note on] Ch:[ 1] No:[  60] Val:[  64] RAW:[90 3c 40]" },
        { { 0x8f, 0x3c, 0x40 }, " [Note off] Ch:[16] No:[  60] Val:[  64] RAW:[8f 3c 40]" },
        { { 0xa2, 0x3c, 0x7f }, " [Aftertouch] Ch:[ 3] No:[  60] Val:[ 127] RAW:[a2 3c 7f]" },
        { { 0xd0, 0x30 },       " [Channel pressure] Ch:[ 1] No:[----] Val:[  48] RAW:[d0 30]" },
        { { 0xe1, 0x00, 0x40 }, " [Pitch wheel] Ch:[ 2] No:[----] Val:[8192] RAW:[e1 00 40]" },
        { { 0xe0, 0x7f, 0x7f }, " [Pitch wheel] Ch:[ 1] No:[----] Val:[16383] RAW:[e0 7f 7f]" },
        { { 0xc0, 0x05 },       " [Program change] Ch:[ 1] No:[   5] Val:[----] RAW:[c0 05]" },
        { { 0xf8 },             " [MIDI Clock] Ch:[--] No:[----] Val:[----] RAW:[f8]" },
        { { 0xfa },             " [MIDI Start] Ch:[--] No:[----] Val:[----] RAW:[fa]" },
        { { 0xfb },             " [MIDI Continue] Ch:[--] No:[----] Val:[----] RAW:[fb]" },
        { { 0xfc },             " [MIDI Stop] Ch:[--] No:[----] Val:[----] RAW:[fc]" },
        { { 0xfe },             " [Active Sense] Ch:[--] No:[----] Val:[----] RAW:[fe]" },
        { { 0xff },             " [Meta event] Ch:[--] No:[----] Val:[----] RAW:[ff]" },
        { { 0xf1, 0x20 },       " [Quarter frame] Ch:[--] No:[----] Val:[----] RAW:[f1 20]" },
        { { 0xf6 },             " [Yet unknown] Ch:[--] No:[----] Val:[----] RAW:[f6]" },
        { { 0xf0, 0x43, 0xf7 }, " [System exclusive] Ch:[--] No:[----] Val:[----] RAW:[f0 43 f7]" },
        // A full-frame time code needs all ten bytes; one short is plain SysEx.
        { { 0xf0, 0x7f, 0x7f, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0xf7 },
          " [Full frame] Ch:[--] No:[----] Val:[----] RAW:[f0 7f 7f 01 01 00 00 00 00 f7]" },
        { { 0xf0, 0x7f, 0x7f, 0x01, 0x01, 0x00, 0x00, 0x00, 0xf7 },
          " [System exclusive] Ch:[--] No:[----] Val:[----] RAW:[f0 7f 7f 01 01 00 00 00 f7]" },
        // Truncated messages: missing data bytes read as 0, nothing beyond the message is read.
        { { 0xb0 },             " [Controller] Ch:[ 1] No:[   0] Val:[   0] RAW:[b0]" },
        { { 0xe3 },             " [Pitch wheel] Ch:[ 4] No:[----] Val:[   0] RAW:[e3]" },
    };

    // The expected line doubles as the failure label, since the loop would otherwise not show
    // which row failed.
    for (const auto& c : cases)
        EXPECT_EQ (describe (bytes (c.data)), c.line) << c.line;
}

TEST (CoreMidiMonitorLine, RawBytesInDecimalHaveThreeDigits)
{
    EXPECT_EQ (midiMessageRawText (bytes ({ 0xc0, 0x05 }), true), " RAW:[192 005]");
    // A zero byte inside the message must not end the text early.
    EXPECT_EQ (midiMessageRawText (bytes ({ 0xf0, 0x00, 0x0a, 0xf7 }), false), " RAW:[f0 00 0a f7]");
}

// A SysEx message of a megabyte: its raw text is made in one pass (appending byte by byte to a
// growing text took minutes), in both forms.
TEST (CoreMidiMonitorLine, RawTextOfAMegabyteOfSysEx)
{
    // 1 << 20 is 1048576 bytes. The filler 7f is the largest data byte, so it can't be mistaken
    // for the f0 and f7 set at the ends.
    std::vector<juce::uint8> data (1 << 20, 0x7f);
    data.front() = 0xf0;
    data.back() = 0xf7;
    const auto message = bytes (data);

    const auto hex = midiMessageRawText (message, false);
    // The opening " RAW:[" takes 6 characters. Each byte then adds two digits and one more
    // character, a space or, after the last byte, the closing bracket: 6 + 1048576 * 3 = 3145734.
    EXPECT_EQ (hex.length(), 6 + (1 << 20) * 3);
    EXPECT_TRUE (hex.startsWith (" RAW:[f0 7f 7f"));
    EXPECT_TRUE (hex.endsWith ("7f 7f f7]"));

    const auto decimal = midiMessageRawText (message, true);
    // Three digits plus one character for each byte: 6 + 1048576 * 4 = 4194310.
    EXPECT_EQ (decimal.length(), 6 + (1 << 20) * 4);
    EXPECT_TRUE (decimal.startsWith (" RAW:[240 127"));
    EXPECT_TRUE (decimal.endsWith ("127 247]"));
}

TEST (CoreMidiMonitorLine, GivenTimeOrOwnTimeStamp)
{
    struct Case { double time; double stamp; const char* piece; };
    // A time of zero or more is used as given, cut to whole units (12.9 gives 12) and padded to
    // six digits; longer numbers are not shortened. Any negative time, not just -1, falls back to
    // the message's stamp with six decimals. The 0.0 row has a stamp of 5.0 to show that zero
    // counts as a given time.
    const Case cases[] = {
        { 12.0,  0.0,   " Time(000012)" },
        { 12.9,  0.0,   " Time(000012)" },
        { 0.0,   5.0,   " Time(000000)" },
        { 1234567.0, 0.0, " Time(1234567)" },
        { -1.0,  1.5,   " Time(1.500000)" },
        { -0.5,  0.25,  " Time(0.250000)" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (midiMessageTimeText (bytes ({ 0xf8 }, c.stamp), c.time), c.piece) << c.time;

    // Absurd times must not overflow the conversion.
    EXPECT_TRUE (midiMessageTimeText (bytes ({ 0xf8 }), 1.0e300).startsWith (" Time("));
    // Converting a double that doesn't fit to an integer is undefined in C++, so only the prefix
    // is checked and the digits are left open.
    EXPECT_TRUE (midiMessageTimeText (bytes ({ 0xf8 }), std::numeric_limits<double>::infinity()).startsWith (" Time("));
}

TEST (CoreMidiMonitorLine, SizeCountsEveryByte)
{
    // The 569 bytes include the f0 and f7 at the ends. The number is right-aligned in six places,
    // so 3 gets five blanks and 569 gets three.
    std::vector<juce::uint8> sysex (569, 0x10);
    sysex.front() = 0xf0;
    sysex.back() = 0xf7;

    EXPECT_EQ (midiMessageSizeText (bytes ({ 0xb0, 0x07, 0x64 })), " Size:[     3]");
    EXPECT_EQ (midiMessageSizeText (bytes (sysex)), " Size:[   569]");
}
