/*
 * Feeds small MIDI messages, written as hex text, to the free helper functions that classify,
 * pattern, compare, merge and buffer them, and checks the results as numbers or as hex text again.
 * Most tests walk a table of cases and print the failing row's input. The tests share no state:
 * each builds its own messages, variables and buffers, so they can run in any order.
 */
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelMidiMessage.h"
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelSysexToken.h"
#include "MidiTestSupport.h"
#include <gtest/gtest.h>

using MidiTest::hexOf;
using MidiTest::midi;

namespace
{
    using Type = VorelMidiMessageType;

    // Writes a buffer as "position:hex" entries joined by "|", so one string comparison checks
    // sample positions, order and bytes together. An event C0 01 at sample 5 becomes "5:c0 01".
    juce::String eventsOf (const juce::MidiBuffer& buffer)
    {
        juce::StringArray events;

        for (const auto metadata : buffer)
            events.add (juce::String (metadata.samplePosition) + ":" + hexOf (metadata.getMessage()));

        return events.joinIntoString ("|");
    }
}

// A note-on with velocity 0, and one whose velocity byte is absent, are both expected as type 4,
// the same as a real note-off. The number is -1 where the type has none, and also for program
// change: C0 05 gives -1, not 5. System messages without a type of their own, stray data bytes and
// empty input all fall back to type 5.
TEST (MidiHelpers, ClassifiesFrameworkMessagesByStatus)
{
    struct Case { const char* bytes; int type; int number; };
    const Case cases[] =
    {
        { "B0 07 64", 0, 7 },   { "A0 3C 10", 1, 60 },  { "D0 10", 2, -1 },     { "90 3C 01", 3, 60 },
        { "90 3C 00", 4, 60 },  { "80 3C 40", 4, 60 },  { "90 3C", 4, 60 },     { "C0 05", 7, -1 },
        { "E0 00 40", 8, -1 },  { "F8", 10, -1 },       { "FB", 11, -1 },       { "FC", 12, -1 },
        { "FA", 13, -1 },       { "FE", 14, -1 },       { "F0 01 F7", 5, -1 },  { "F2 01 02", 5, -1 },
        { "FF", 5, -1 },        { "F6", 5, -1 },        { "F1 00", 5, -1 },     { "F9", 5, -1 },
        { "FD", 5, -1 },        { "F7", 5, -1 },        { "07 08", 5, -1 },     { "", 5, -1 },
    };

    for (const auto& c : cases)
    {
        const auto message = midi (c.bytes);
        // The cast compares with plain integers, so this table also fixes the numeric values of
        // the enum. Renumbering the types breaks it.
        EXPECT_EQ ((int) getMidiMessageTypeFromMidi (message), c.type) << c.bytes;
        EXPECT_EQ (getMidiNumberFromMidi (message), c.number) << c.bytes;
    }
}

TEST (MidiHelpers, NamesEveryTypeNumber)
{
    // The position in this array is the type number. "None" stands at both 9 and 15, so a name
    // does not always lead back to one number. The loop bound of 16 has to grow with the array.
    const char* const names[] = { "CC", "Aftertouch", "ChannelPressure", "NoteOn", "NoteOff", "SysEx", "Multi",
                                  "ProgramChange", "PitchWheel", "None", "MidiClock", "MidiContinue", "MidiStop",
                                  "MidiStart", "ActiveSense", "None" };

    for (int type = 0; type < 16; ++type)
        EXPECT_EQ (midiMessageTypeToString (type), names[type]) << type;

    // The values just outside the table, on both sides, must give "None" as well.
    EXPECT_EQ (midiMessageTypeToString (16), "None");
    EXPECT_EQ (midiMessageTypeToString (-1), "None");
}

// In an expected pattern, ff marks the byte that carries the value, and the bytes before it
// identify the message: B0 07 64 becomes b0 07 ff. Pitch wheel, clock and active sense are
// expected to give an empty pattern. The formula column matters for the SysEx rows, where its
// tokens decide which bytes turn into ff.
TEST (MidiHelpers, PatternOfOnePart)
{
    struct Case { const char* bytes; const char* formula; const char* pattern; };
    const Case cases[] =
    {
        { "B0 07 64", "", "b0 07 ff" },
        { "A1 07 64", "", "a1 07 ff" },
        { "9F 3C 40", "", "9f 3c ff" },
        { "80 3C 40", "", "80 3c ff" },
        { "C0 05", "", "c0 ff" },
        { "D0 05", "", "d0 ff" },
        { "E0 00 40", "", "" },
        { "F8", "", "" },
        { "FE", "", "" },
        { "", "", "" },
        { "B0", "", "b0" },                                  // short parts keep only what they have
        { "B0 07", "", "b0 07" },
        { "F0 43 10 4C 00 00 7E 00 F7", "F0 43 10 4C 00 00 7E xx F7", "f0 43 10 4c 00 00 7e ff f7" },
        { "F0 01 02 03 04 05 06 F7", "F0 LS z1 ii r1 v u F7", "f0 ff ff ff ff ff ff f7" },
        { "F0 01", "F0 xx xx xx", "f0 ff" },                  // tokens beyond the bytes are ignored
        { "F0 01 02 03", "F0 xx", "f0 ff 02 03" },           // bytes without a token stay
        { "F0 01 F7", "", "f0 01 f7" },
    };

    VorelGlobalVariables noVariables;

    for (const auto& c : cases)
    {
        const VorelMidiMessagePart part (midi (c.bytes));
        const auto tokens = VorelSysexToken::tokenize (c.formula);
        EXPECT_EQ (hexOf (getMidiPattern (part, tokens, noVariables)), c.pattern) << c.bytes;
    }
}

TEST (MidiHelpers, SysExPatternTakesSetGlobalVariables)
{
    VorelGlobalVariables variables;
    // The values belong to k0, k1 and k2 in that order. The expected bytes show k0 giving 41 and
    // k2 cut to its low eight bits, 1ff to ff. For k1, which holds -1, the pattern has 01, and for
    // k5, which the array does not reach, it has 00.
    variables.addArray ({ 0x41, -1, 0x1ff });
    const auto part = VorelMidiMessagePart::createFromFormula ("F0 k0 k1 k2 k5 F7");

    EXPECT_EQ (hexOf (getMidiPattern (part, part.getTokens(), variables)), "f0 41 01 ff 00 f7");
}

TEST (MidiHelpers, ComparesDataWithPatterns)
{
    struct Case { const char* pattern; const char* data; bool matches; };
    // Lengths must be equal before wildcards count: B0 07 FF does not match a message of four
    // bytes, although its first three fit.
    const Case cases[] =
    {
        { "B0 07 FF", "B0 07 00", true },
        { "B0 07 FF", "B0 07 7F", true },
        { "B0 07 FF", "B1 07 00", false },
        { "B0 07 FF", "B0 07 00 00", false },
        { "B0 07 00", "B0 07 FF", false },       // FF in the data is no wildcard
        { "", "", true },
        { "", "00", false },
        { "F0 FF FF F7", "F0 12 34 F7", true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (compareMidiPattern (MidiTest::bytes (c.pattern), MidiTest::bytes (c.data)), c.matches)
            << c.pattern << " / " << c.data;
}

TEST (MidiHelpers, MergesPartBytesOfDescriptionsWithEqualPartCounts)
{
    VorelMidiMessage from, into;
    from.addMidiMessage (midi ("B0 07 64"));
    from.addMidiMessage (midi ("F0 01 02 03 04 F7"));
    into.addMidiMessage (midi ("B1 08 00"));
    into.addMidiMessage (midi ("F0 11 F7"));

    // The target keeps its own part lengths. Its second part has three bytes, so it takes F0 01 02
    // from the longer source and loses its closing F7. The source must come out unchanged.
    mergeMidiData (from, into);
    EXPECT_EQ (into.toString(), "b0 07 64 f0 01 02");
    EXPECT_EQ (from.toString(), "b0 07 64 f0 01 02 03 04 f7");

    // The capture starts before the mismatched call so that it sees the warning. One part against
    // two must leave the target as the first merge left it.
    MidiTest::LogCapture capture;
    VorelMidiMessage single;
    single.addMidiMessage (midi ("C0 05"));
    mergeMidiData (single, into);
    EXPECT_EQ (into.toString(), "b0 07 64 f0 01 02");

    const auto lines = capture.delivered();
    // Stops the test on a wrong count, so that lines[0] is read only when it exists.
    ASSERT_EQ (lines.size(), 1);
    EXPECT_EQ (lines[0], "[WARN    ] mergeMidiData two incompatible midi messages passed in (number of sub messages inside)");
}

TEST (MidiHelpers, RechannelsOrSwapsBuffers)
{
    struct Case { int channel; const char* events; };
    // The channel ends up in the low half of the status byte: 3 gives 92 and b2. 40 is held at 16,
    // giving 9f, and 0 counts as channel 1, giving 90. SysEx bytes stay as they are, and all the
    // events move to sample 1.
    const Case cases[] =
    {
        { 3, "1:92 3c 40|1:f0 01 f7|1:b2 07 00" },
        { 16, "1:9f 3c 40|1:f0 01 f7|1:bf 07 00" },
        { 40, "1:9f 3c 40|1:f0 01 f7|1:bf 07 00" },
        { 0, "1:90 3c 40|1:f0 01 f7|1:b0 07 00" },
    };

    for (const auto& c : cases)
    {
        juce::MidiBuffer source, destination;
        source.addEvent (midi ("90 3C 40"), 10);
        source.addEvent (midi ("F0 01 F7"), 20);
        source.addEvent (midi ("B5 07 00"), 30);

        mergeMidiBuffers (source, destination, c.channel, true);
        EXPECT_EQ (eventsOf (destination), c.events) << c.channel;
        EXPECT_EQ (source.getNumEvents(), 3);
    }

    juce::MidiBuffer source, destination;
    source.addEvent (midi ("90 3C 40"), 10);
    destination.addEvent (midi ("C0 01"), 5);
    // With false the two buffers trade contents, positions included, and the channel 3 is ignored.
    mergeMidiBuffers (source, destination, 3, false);
    EXPECT_EQ (eventsOf (source), "5:c0 01");
    EXPECT_EQ (eventsOf (destination), "10:90 3c 40");

    // Source and destination may be the same buffer. The new copy lands at sample 1, ahead of the
    // original at 7, and must not be picked up and copied again.
    juce::MidiBuffer same;
    same.addEvent (midi ("90 3C 40"), 7);
    mergeMidiBuffers (same, same, 2, true);
    EXPECT_EQ (eventsOf (same), "1:91 3c 40|7:90 3c 40");
}

TEST (MidiHelpers, AddsEveryPartOfADescriptionAtSampleOne)
{
    VorelMidiMessage message;
    message.addMidiMessage (midi ("B0 07 64"));
    message.addMidiMessage (midi ("C0 05"));
    // The empty formula has to come after the two parts are added, because it replaces what they
    // would have sent.
    message.setSysExFormula ("");

    juce::MidiBuffer buffer;
    VorelMidiMessage two;
    two.addMidiMessage (midi ("B0 07 64"));
    two.addMidiMessage (midi ("C0 05"));
    addMidiMessagePartsToBuffer (buffer, two);
    addMidiMessagePartsToBuffer (buffer, message);     // one part without bytes: nothing added
    EXPECT_EQ (eventsOf (buffer), "1:b0 07 64|1:c0 05");
}
