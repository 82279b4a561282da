/*
 * Checks the text formulas that describe sysex messages, from splitting to finished bytes and
 * back. tokenize cuts a formula into tokens with a type, a parameter and a position, and
 * createFromFormula makes a message part that holds such tokens beside bytes read from the hex
 * digits of the same text. sysExProcess then fills in value, channel, globals and checksums, while
 * getValueFromSysExData goes the other way, from received bytes to a value. A token's position is
 * the index of its byte, so a message is filled only when tokens and bytes agree in number.
 * FakeOwner supplies the global variables to its processor; a processor made on its own has no
 * owner to ask.
 */
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelSysexProcessorOwned.h"
#include "midi/VorelSysexToken.h"
#include "MidiTestSupport.h"
#include <gtest/gtest.h>
#include <vector>

using MidiTest::hexOf;

namespace
{
    using T = VorelSysexTokenType;

    struct TokenCase
    {
        const char* text;
        T type;
        int parameter;
    };

    // Fills a formula part the way a panel's processor does and gives the bytes as text.
    juce::String fill (VorelSysexProcessor& processor, const juce::String& formula, int value, int channel)
    {
        // Builds a new part on each call, because sysExProcess overwrites the part's bytes in
        // place.
        auto part = VorelMidiMessagePart::createFromFormula (formula);
        processor.sysExProcess (part.getTokens(), part.getMidiMessage(), value, channel);
        return hexOf (part.getMidiMessage());
    }
}

TEST (MidiSysexToken, ClassifiesEveryTokenTextWithItsParameter)
{
    // Globals form four banks of 16, with k starting at 0, o at 16, p at 32 and n at 48, and the
    // second character is added as a hex digit: "p2" is 32 + 2 = 34. A character that is no hex
    // digit adds 0, so "nope" is 48. Later characters do not count, so "z10" has parameter 1. A y
    // in second place wins over the bank letter, as in "ky". Upper and lower case are told apart:
    // "LS" and "ls" differ, and "Ls" is a plain literal.
    const TokenCase cases[] =
    {
        { "xx", T::ByteValue, 0 },          { "yy", T::ChannelValue, 0 },
        { "3y", T::ChannelWithPrefix, 3 },  { "Fy", T::ChannelWithPrefix, 15 },
        { "ky", T::ChannelWithPrefix, 0 },  { "oy", T::ChannelWithPrefix, 0 },
        { "y", T::Literal, 0 },             { "LS", T::LSB7bitValue, 0 },
        { "MS", T::MSB7bitValue, 0 },       { "ls", T::LSB4bitValue, 0 },
        { "ms", T::MSB4bitValue, 0 },       { "k3", T::GlobalVariable, 3 },
        { "o0", T::GlobalVariable, 16 },    { "p2", T::GlobalVariable, 34 },
        { "n1", T::GlobalVariable, 49 },    { "nF", T::GlobalVariable, 63 },
        { "k", T::GlobalVariable, 0 },      { "kG", T::GlobalVariable, 0 },
        { "nope", T::GlobalVariable, 48 },  { "z4", T::ChecksumComplement, 4 },
        { "zF", T::ChecksumComplement, 15 },{ "z10", T::ChecksumComplement, 1 },
        { "z", T::ChecksumComplement, 0 },  { "w3", T::ChecksumSum, 3 },
        { "r1", T::ValueNibble1, 0 },       { "r2", T::ValueNibble2, 0 },
        { "r3", T::ValueNibble3, 0 },       { "r4", T::ValueNibble4, 0 },
        { "ii", T::IgnoreByte, 0 },         { "v1", T::Formula, 0 },
        { "u", T::LUA, 0 },                 { "tp", T::TpToken, 0 },
        { "tb", T::TbToken, 0 },            { "XX", T::Literal, 0 },
        { "Ls", T::Literal, 0 },            { "LSB", T::Literal, 0 },
        { "F0", T::Literal, 0 },            { "\"a b\"", T::Literal, 0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (VorelSysexToken::getTokenType (c.text), c.type) << c.text;

        // The leading F0 puts the token under test at index 1, so a position that was left at 0
        // would be noticed.
        const auto tokens = VorelSysexToken::tokenize (juce::String ("F0 ") + c.text);
        ASSERT_EQ (tokens.size(), 2) << c.text;
        EXPECT_EQ (tokens[1].getType(), c.type) << c.text;
        EXPECT_EQ (tokens[1].getParameter(), c.parameter) << c.text;
        EXPECT_EQ (tokens[1].getPosition(), 1) << c.text;
        EXPECT_EQ (tokens[1].getFirstChar(), c.text[0]) << c.text;
    }

    EXPECT_EQ (VorelSysexToken::getTokenType (""), T::Literal);
}

TEST (MidiSysexToken, SplitsAtBlanksColonsAndSemicolonsKeepingQuotedPiecesAndEmptyOnes)
{
    struct Case { const char* formula; int count; };
    // Blanks, colons and semicolons separate alike. An empty formula gives no token at all, while
    // an empty piece inside or at the end of a formula counts as one.
    const Case cases[] =
    {
        { "", 0 },
        { "F0 7E 00 F7", 4 },
        { "F0:7E;00 F7", 4 },
        { "F0  F7", 3 },            // the empty piece between two blanks is a literal 00
        { "F0 7E 00 F7 ", 5 },      // so is the one after a trailing blank
        { "F0 'a b' F7", 3 },
        { "F0 \"a b\" F7", 3 },
        { "F0 \"a b", 2 },          // an open quote runs to the end
    };

    for (const auto& c : cases)
        EXPECT_EQ (VorelSysexToken::tokenize (c.formula).size(), c.count) << c.formula;

    const auto tokens = VorelSysexToken::tokenize ("F0  F7");
    EXPECT_EQ (tokens[1].getType(), T::Literal);
    EXPECT_EQ (tokens[1].getFirstChar(), 0);
    // The empty piece takes up a position of its own, so F7 stands at 2 and not at 1.
    EXPECT_EQ (tokens[2].getPosition(), 2);
}

TEST (MidiSysexToken, GlobalVariableIndexKeepsTheBankOfItsLetter)
{
    auto tokens = VorelSysexToken::tokenize ("k1 o1 p1 n1 xx");

    // Applied to all five tokens, including xx, which is no global and must keep its parameter.
    for (auto& token : tokens)
        token.setGlobalVariableIndex (5);

    EXPECT_EQ (tokens[0].getParameter(), 5);
    // Bank start plus the new index: 16 + 5 = 21, and likewise 32 + 5 and 48 + 5 below.
    EXPECT_EQ (tokens[1].getParameter(), 21);
    EXPECT_EQ (tokens[2].getParameter(), 37);
    EXPECT_EQ (tokens[3].getParameter(), 53);
    EXPECT_EQ (tokens[4].getParameter(), 0);
    EXPECT_TRUE (tokens[4].isValueToken());
    EXPECT_FALSE (tokens[0].isValueToken());
}

TEST (MidiSysexFormula, BytesAreTheHexDigitsOfEachPiece)
{
    struct Case { const char* formula; const char* bytes; int tokens; };
    // Letters that happen to be hex digits count too, so "tb" starts out as 0b and "3y" as 03. A
    // number above 255 stops at ff: "123" is 291. Double quotes join their digits into one byte,
    // ab, while single quotes leave two bytes for one token, which is why that case has four bytes
    // but three tokens.
    const Case cases[] =
    {
        { "F0 7E 00 F7", "f0 7e 00 f7", 4 },
        { "", "", 0 },
        { "F0  F7", "f0 00 f7", 3 },
        { "F0 xx 3y tb k1 F7", "f0 00 03 0b 01 f7", 6 },
        { "123 F", "ff 0f", 2 },                    // odd and oversized hex
        { "GG zz", "00 00", 2 },                    // no hex digit at all
        { "FFFFFFFFFFFF", "ff", 1 },
        { "F0 \"a b\" F7", "f0 ab f7", 3 },
        { "F0 'a b' F7", "f0 0a 0b f7", 3 },        // single quotes only group tokens
    };

    for (const auto& c : cases)
    {
        const auto part = VorelMidiMessagePart::createFromFormula (c.formula);
        EXPECT_EQ (hexOf (part.getMidiMessage()), c.bytes) << c.formula;
        EXPECT_EQ (part.getTokens().size(), c.tokens) << c.formula;
        // A formula sets none of these three fields; they keep their starting values.
        EXPECT_EQ (part.valueKind, 0);
        EXPECT_EQ (part.fixedValue, -1);
        EXPECT_EQ (part.fixedNumber, -1);
    }
}

TEST (MidiSysexFormula, FillsValuesChannelsGlobalsAndChecksums)
{
    // Channels count from 1 and are written from 0, so channel 3 in "1y" gives 12. A missing
    // channel, 0, is written as 0. The globals list is empty for cases that do not use it.
    struct Case
    {
        const char* formula;
        int value;
        int channel;
        std::vector<int> globals;
        const char* expected;
    };

    // One entry for each of the 4 x 16 variables. An entry of -1 leaves the formula's own byte in
    // place.
    const std::vector<int> sixtyFour (64, -1);
    // Takes the list by value and returns the changed copy, so sixtyFour stays as it is for the
    // other cases and calls can be nested.
    auto withVariable = [] (std::vector<int> v, int index, int value) { v[(size_t) index] = value; return v; };

    // In the first case z4 covers the four bytes before it, with xx already filled in: 40 + 00 +
    // 7f + 21 is 224, 224 mod 128 is 96, and 128 - 96 is 32, written as 20. A remainder of 0 gives
    // 00 and not 80. LS and MS split 300 into 44 and 2, as 2 x 128 + 44 = 300. A prefixed channel
    // keeps seven bits, so "9y" on channel 16 turns 9f into 1f, whereas MS may exceed them: 20000
    // / 128 is 156, or 9c.
    const Case cases[] =
    {
        { "F0 7D 01 40 00 7F xx z4 F7", 0x21, 1, {}, "f0 7d 01 40 00 7f 21 20 f7" },
        { "F0 7D 1y 00 LS MS F7", 300, 3, {}, "f0 7d 12 00 2c 02 f7" },
        { "F0 10 20 30 w3 F7", 0, 1, {}, "f0 10 20 30 60 f7" },
        { "F0 7F 01 z2 F7", 0, 1, {}, "f0 7f 01 00 f7" },
        { "F0 7F 02 z2 F7", 0, 1, {}, "f0 7f 02 7f f7" },
        { "F0 01 02 z2 z3 F7", 0, 1, {}, "f0 01 02 7d 00 f7" },    // a later checksum covers an earlier one
        { "F0 05 z0 F7", 0, 1, {}, "f0 05 00 f7" },
        { "F0 r1 r2 r3 r4 F7", 0x1234, 1, {}, "f0 01 02 03 04 f7" },
        { "F0 3y F7", 0, 16, {}, "f0 3f f7" },
        { "F0 3y F7", 0, 1, {}, "f0 30 f7" },
        { "F0 9y F7", 0, 16, {}, "f0 1f f7" },
        { "F0 yy F7", 0, 10, {}, "f0 09 f7" },
        { "F0 yy F7", 0, 0, {}, "f0 00 f7" },
        { "F0 yy 3y F7", 0, 40, {}, "f0 0f 3f f7" },               // channels beyond 16 stop at 16
        { "F0 ls ms F7", 0xab, 1, {}, "f0 0b 0a f7" },
        { "F0 xx F7", 0x1ff, 1, {}, "f0 ff f7" },
        { "F0 MS F7", 20000, 1, {}, "f0 9c f7" },
        { "F0 tp tb F7", 0, 1, {}, "f0 03 04 f7" },
        { "F0 ii v1 u1 F7", 0x55, 1, {}, "f0 00 01 01 f7" },
        { "F0 k3 F7", 0, 1, withVariable (sixtyFour, 3, 0x45), "f0 45 f7" },
        { "F0 k3 F7", 0, 1, sixtyFour, "f0 03 f7" },                // -1: the formula's byte stays
        { "F0 k3 F7", 0, 1, { 1, 2 }, "f0 00 f7" },                 // no such variable reads 0
        { "F0 k3 F7", 0, 1, withVariable (sixtyFour, 3, 0x1ff), "f0 ff f7" },
        { "F0 n1 o0 p2 F7", 0, 1, withVariable (withVariable (withVariable (sixtyFour, 49, 0x11), 16, 0x22), 34, 0x33),
          "f0 11 22 33 f7" },
        { "F0 'a b' xx F7", 0x33, 1, {}, "f0 0a 0b 00 f7" },         // bytes and tokens disagree: sent as written
    };

    for (const auto& c : cases)
    {
        // A new owner for each case, so globals of an earlier case cannot leak into the next.
        MidiTest::FakeOwner owner;
        owner.variables.addArray (c.globals.data(), (int) c.globals.size());
        EXPECT_EQ (fill (*owner.processor, c.formula, c.value, c.channel), c.expected) << c.formula;
    }
}

TEST (MidiSysexFormula, ChecksumCountReachingBeforeTheMessageStartIsClampedToTheBytesThatExist)
{
    struct Case { const char* formula; const char* expected; };
    // A w token is the plain sum in seven bits, so f0 alone gives 70. In the last case the sum is
    // 243, 243 mod 128 is 115, and 128 - 115 is 13, or 0d.
    const Case cases[] =
    {
        { "F0 01 z5 F7", "f0 01 0f f7" },       // covers F0 01 only: 241 mod 128 = 113, 128 - 113
        { "zF F7", "00 f7" },                   // nothing before it
        { "F0 wF", "f0 70" },
        { "F0 01 02 zF", "f0 01 02 0d" },
    };

    VorelSysexProcessor processor;

    for (const auto& c : cases)
        EXPECT_EQ (fill (processor, c.formula, 0, 1), c.expected) << c.formula;

    // The per-token form clamps the same way, also past the end of a short byte list.
    const auto tokens = VorelSysexToken::tokenize ("F0 01 02 03 z9");
    const juce::uint8 shortData[] = { 0x10, 0x20 };
    // The token stands at position 4 and asks for nine bytes, but the list has only two: 10 + 20
    // in hex is 48, which leaves 80.
    EXPECT_EQ (tokens[4].computeChecksum (shortData, 2), 128 - 0x30);
}

TEST (MidiSysexFormula, OnlyThePanelProcessorWritesProgramCodes)
{
    MidiTest::FakeOwner owner;
    VorelSysexProcessor plain;

    EXPECT_EQ (fill (*owner.processor, "F0 tp tb F7", 0, 1), "f0 03 04 f7");
    // The plain processor leaves the formula's bytes: "tp" has no hex digit and gives 00, and the
    // b of "tb" gives 0b.
    EXPECT_EQ (fill (plain, "F0 tp tb F7", 0, 1), "f0 00 0b f7");
}

TEST (MidiSysexFormula, GlobalsComeFromTheOwnerForThePanelProcessorOnly)
{
    MidiTest::FakeOwner owner;
    owner.variables.add (0x12);
    VorelSysexProcessor plain;

    EXPECT_EQ (fill (*owner.processor, "F0 k0 F7", 0, 1), "f0 12 f7");
    EXPECT_EQ (fill (plain, "F0 k0 F7", 0, 1), "f0 00 f7");
    // Compares addresses: the processor hands out the owner's own list, not a copy, so later
    // changes to it are seen.
    EXPECT_EQ (&owner.processor->getGlobalVariables(), &owner.variables);
}

TEST (MidiSysexFormula, ReadsTheValueBackFromReceivedBytes)
{
    struct Case { const char* formula; const char* received; double value; };
    // LS adds its byte and MS adds seven bits times 128: 2C and 02 give 44 + 256 = 300, and FF
    // counts as 127 x 128 = 16256. With ls and ms the second nibble counts 16 times: 11 + 160 =
    // 171. Globals, channels, checksums and r tokens add nothing to the value.
    const Case cases[] =
    {
        { "F0 LS MS F7", "F0 2C 02 F7", 300 },
        { "F0 xx F7", "F0 7F F7", 127 },
        { "F0 ls ms F7", "F0 0B 0A F7", 0xab },
        { "F0 MS F7", "F0 FF F7", 16256 },
        { "F0 k1 yy z3 r1 F7", "F0 11 22 33 44 F7", 0 },
        { "F0 LS MS F7", "F0 2C", 44 },                 // shorter data: only what is there
        { "", "F0 F7", 0 },
    };

    VorelSysexProcessor processor;

    for (const auto& c : cases)
    {
        const auto tokens = VorelSysexToken::tokenize (c.formula);
        EXPECT_EQ (processor.getValueFromSysExData (tokens, MidiTest::midi (c.received)), c.value) << c.formula;
    }
}

TEST (MidiSysexFormula, NibblesAreMostSignificantFirst)
{
    // Positions count from 1 at the top of a 16-bit value, in the same order as r1 to r4 in a
    // formula.
    EXPECT_EQ (VorelSysexProcessor::getNibble (0xabcd, 1), 0xa);
    EXPECT_EQ (VorelSysexProcessor::getNibble (0xabcd, 2), 0xb);
    EXPECT_EQ (VorelSysexProcessor::getNibble (0xabcd, 3), 0xc);
    EXPECT_EQ (VorelSysexProcessor::getNibble (0xabcd, 4), 0xd);
}
