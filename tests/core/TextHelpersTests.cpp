/*
 * Pins down the small text and number helpers: method names, control characters, hex text, version
 * numbers, bit flags and positions in a range. Most tests walk a table of inputs and exact
 * results, with the odd inputs beside the usual ones. The helpers are independent of each other,
 * so a failing table points to one function. Several rows fix behaviour that stored text may
 * depend on, such as how version parts are packed or which way a half is rounded.
 */
#include "core/VorelTextHelpers.h"
#include <gtest/gtest.h>
#include <vector>

namespace
{
    juce::MemoryBlock block (std::vector<juce::uint8> data)
    {
        return juce::MemoryBlock (data.data(), data.size());
    }

    std::vector<juce::uint8> bytesOf (const juce::MidiMessage& m)
    {
        return std::vector<juce::uint8> (m.getRawData(), m.getRawData() + m.getRawDataSize());
    }
}

TEST (CoreTextHelpers, NoMethodIsEmptyOrExactlyNone)
{
    struct Case { const char* name; bool invalid; };
    // The comparison is exact: a difference in case or a trailing blank makes it a real name, and
    // so does text made only of blanks.
    const Case cases[] = {
        { "", true },
        { "-- None", true },
        { "  ", false },
        { "-- none", false },
        { "-- None ", false },
        { "myMethod", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isInvalidMethodName (c.name), c.invalid) << "'" << c.name << "'";
}

TEST (CoreTextHelpers, SafeTextReplacesControlCharacters)
{
    struct Case { juce::String text; bool useNames; juce::String expected; };
    // The literal is split before B because B is a hex digit and would otherwise be read as part
    // of the \x1b escape.
    const juce::String text ("A\x01\n\x1b" "B");
    // With names on, a control character becomes its bracketed code; with names off it becomes a
    // single space, so the length stays the same. The line feed is kept in both modes. The text
    // with bytes above 127 goes through CharPointer_UTF8, since a plain char literal is taken as
    // ASCII.
    const Case cases[] = {
        { text, true, "A[SOH]\n[ESC]B" },
        { text, false, "A \n B" },
        // Tab, vertical tab and carriage return pass; the rest of the range is named.
        { "\t\v\r", true, "\t\v\r" },
        { "\x08\x0c\x1f", true, "[BS][FF][US]" },
        { "\x08\x0c\x1f", false, "   " },
        // Codes of 32 and more, DEL and multi-byte characters are copied unchanged.
        { juce::String (juce::CharPointer_UTF8 ("x\x7f\xc3\xa9y")), true, juce::String (juce::CharPointer_UTF8 ("x\x7f\xc3\xa9y")) },
        { "", true, "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (textToSafeString (c.text, c.useNames), c.expected) << c.text.quoted();
}

TEST (CoreTextHelpers, HexTextChecksAndConversions)
{
    struct ValidCase { const char* text; bool valid; };
    // Only hex digits and blanks are accepted, in either case. Blanks alone pass while the empty
    // text does not, so a valid result doesn't promise that there are any bytes.
    const ValidCase validCases[] = {
        { "F0 7E 00 F7", true },
        { "f07e00f7", true },
        { "   ", true },
        { "F0,7E", false },
        { "0x10", false },
        { "g0", false },
        { "", false },
    };

    for (const auto& c : validCases)
        EXPECT_EQ (isValidHexString (c.text), c.valid) << "'" << c.text << "'";

    EXPECT_EQ (memoryBlockToHexString (block ({ 0xf0, 0x7e, 0x00, 0xf7 })), "f0 7e 00 f7");
    EXPECT_EQ (memoryBlockToHexString (block ({ 0x0a })), "0a");
    EXPECT_EQ (memoryBlockToHexString ({}), "");
}

TEST (CoreTextHelpers, HexTextToMidiMessage)
{
    struct Case { const char* text; std::vector<juce::uint8> bytes; };
    // Digits are paired across whatever stands between them, so "9 0 3 c" gives 90 3c. This is
    // looser than the validity check above, which rejects the comma that is skipped here. Text
    // without a full pair gives a message with no bytes.
    const Case cases[] = {
        { "f0 7e 00 f7", { 0xf0, 0x7e, 0x00, 0xf7 } },
        { "F07E00F7", { 0xf0, 0x7e, 0x00, 0xf7 } },
        { "90-3c,40", { 0x90, 0x3c, 0x40 } },
        { "9 0 3 c", { 0x90, 0x3c } },
        { "abc", { 0xab } },        // a lone last digit is dropped
        { "zz b0", { 0xb0 } },      // letters past f are not digits
        { "", {} },
        { "xyz", {} },
    };

    for (const auto& c : cases)
    {
        const auto m = hexStringToMidiMessage (c.text);
        EXPECT_EQ (bytesOf (m), c.bytes) << "'" << c.text << "'";
        EXPECT_EQ (m.getTimeStamp(), 0.0);
    }
}

TEST (CoreTextHelpers, BytesToBigIntegerLeastSignificantFirst)
{
    // The first byte is the lowest: 0x01 + 0x02 * 256 = 0x0201.
    EXPECT_EQ (memoryBlockToBigInteger (block ({ 0x01, 0x02 })).toInt64(), 0x0201);
    EXPECT_TRUE (memoryBlockToBigInteger ({}).isZero());

    // Nine bytes go past 64 bits. The last one, 0x81, starts at bit 8 * 8 = 64 and has its lowest
    // and highest bits set, which gives bits 64 and 71.
    const auto nine = memoryBlockToBigInteger (block ({ 0, 0, 0, 0, 0, 0, 0, 0, 0x81 }));
    EXPECT_EQ (nine.getHighestBit(), 71);
    EXPECT_TRUE (nine[64]);
    EXPECT_EQ (nine.countNumberOfSetBits(), 2);
}

TEST (CoreTextHelpers, VersionTextToNumber)
{
    struct Case { const char* text; int value; };
    const Case cases[] = {
        { "", 0 },
        { "2", 131072 },
        { "1.633", 227584 },
        { "5.6.23", 0x50617 },
        { "1.2.3.4", 0x01020304 },
        { "1.0.0.1", 16777217 },
        { "1.2.3.4.5", 0x01020304 },     // parts past the fourth are ignored
        { " 1. 2", 65536 + 512 },         // blanks before a number are skipped
        { "1.2beta.3", 65536 + 512 + 3 }, // the leading digits of a part count
        { "a.b", 0 },
        { "-1", -65536 },
        { "1.'2.3'", 65536 },             // a quoted dot does not split, and the part is no number
        { "99999999999.1", -65280 },      // saturated part, the arithmetic wraps at 32 bits
    };

    for (const auto& c : cases)
        EXPECT_EQ (versionStringToInt (c.text), c.value) << "'" << c.text << "'";
}

TEST (CoreTextHelpers, BitsAreSetClearedAndTested)
{
    struct Case { int flags; int bits; bool on; int after; };
    // Only the bits in the mask change: clearing 0x6 from 0xf leaves 0x9, and clearing bits that
    // are already off changes nothing. The last row covers the sign bit.
    const Case cases[] = {
        { 0x0, 0x6, true, 0x6 },
        { 0x9, 0x6, true, 0xf },
        { 0xf, 0x6, false, 0x9 },
        { 0x1, 0x6, false, 0x1 },
        { -1, (int) 0x80000000, false, 0x7fffffff },
    };

    for (const auto& c : cases)
    {
        int flags = c.flags;
        setBits (flags, c.bits, c.on);
        EXPECT_EQ (flags, c.after);
    }

    // One shared bit is enough: 0x9 and 0x7 have bit 0 in common. An empty mask therefore matches
    // nothing.
    EXPECT_TRUE (testBits (0x9, 0x6 | 0x1));
    EXPECT_FALSE (testBits (0x9, 0x6));
    EXPECT_FALSE (testBits (0x9, 0));
}

TEST (CoreTextHelpers, ProportionsOfARange)
{
    EXPECT_NEAR (valueToProportion (64, 0, 127), 0.5039f, 0.0001f);
    EXPECT_FLOAT_EQ (valueToProportion (-10, -10, 10), 0.0f);
    // A reversed range works and the result isn't clamped: (20 - 10) / (0 - 10) = -1.
    EXPECT_FLOAT_EQ (valueToProportion (20, 10, 0), -1.0f);
    EXPECT_FLOAT_EQ (valueToProportion (5, 5, 5), 0.0f);     // an empty range has no positions

    struct Case { float proportion; double start, end, value; };
    // The value is start + proportion * (end - start), rounded to a whole number. For 0.25 between
    // -10 and 0 that is -10 + 2.5 = -7.5, which becomes -8. The halves show that ties go to the
    // even neighbour, not always up.
    const Case cases[] = {
        { 0.5f, 0, 127, 64 },      // 63.5 rounds to even
        { 0.5f, 0, 125, 62 },      // 62.5 rounds to even
        { 0.5f, 0, 129, 64 },      // 64.5 rounds to even
        { 0.26f, 0, 10, 3 },
        { 1.0f, -10, 10, 10 },
        { 0.0f, -10, 10, -10 },
        { 0.25f, -10, 0, -8 },     // -7.5 rounds to even
    };

    for (const auto& c : cases)
        EXPECT_EQ (proportionToValue (c.proportion, c.start, c.end), c.value) << c.proportion << " " << c.end;
}
