/*
 * Checks which modulators an incoming message moves, following it from the input thread's queue
 * through the matching tables to the modulator's value. A test makes its modulators first, then
 * calls startMatching() to build the tables, then receive(), which queues messages and runs a pass
 * before it returns, so values can be read straight away. Some tests read the text dump of the
 * tables instead. The panel and its ports are new for each test; only the fake clock at the end is
 * shared by the file.
 */
#include "midi/MidiInputTestSupport.h"
#include "midi/MidiTestSupport.h"

using namespace MidiInputTest;
using T = VorelMidiMessageType;

namespace
{
    struct MidiInputMatching : public ::testing::Test, public PanelWithPorts
    {
        int valueOf (VorelModulator& m)     { return m.getProcessor().getValue(); }
    };

    juce::MidiMessage cc (int channel, int number, int value)
    {
        return juce::MidiMessage::controllerEvent (channel, number, value);
    }
}

TEST_F (MidiInputMatching, ChannelMessagesReachTheModulatorsOfTheirTypeNumberAndChannel)
{
    auto& cc7a = make (T::CC, 7, 1);
    auto& cc7b = make (T::CC, 7, 1);
    auto& cc7ch2 = make (T::CC, 7, 2);
    auto& cc8 = make (T::CC, 8, 1);
    // Program changes match on channel alone: numbers 5 and 40 on channel 3 both follow the
    // message for program 21, while the same number 5 on channel 4 stays still.
    auto& program3 = make (T::ProgramChange, 5, 3);
    auto& programOther = make (T::ProgramChange, 40, 3);
    auto& program4 = make (T::ProgramChange, 5, 4);
    auto& note = make (T::NoteOn, 60, 1);
    auto& pressure = make (T::ChannelPressure, 0, 1);
    startMatching();

    struct Case
    {
        juce::MidiMessage message;
        // The modulators that must take the value. Those not listed must keep what they had.
        std::vector<VorelModulator*> moved;
        int value;
    };

    // The rows run in order on one panel, and values carry over from row to row. The second row
    // depends on the first, which puts the entry into the cache. The moving rows use different
    // values, so an old value cannot pass for a new one.
    const Case cases[] = {
        { cc (1, 7, 11), { &cc7a, &cc7b }, 11 },
        { cc (1, 7, 12), { &cc7a, &cc7b }, 12 },     // again, now through the cache: both still follow
        { cc (2, 7, 13), { &cc7ch2 }, 13 },
        { cc (1, 8, 14), { &cc8 }, 14 },
        { juce::MidiMessage::programChange (3, 21), { &program3, &programOther }, 21 },
        { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 99), { &note }, 99 },
        { juce::MidiMessage::channelPressureChange (1, 33), { &pressure }, 33 },
        { cc (5, 7, 15), {}, 0 },
        { juce::MidiMessage::midiClock(), {}, 0 },
    };

    // Must hold all the modulators made above; one left out would not be checked for unwanted
    // moves.
    juce::Array<VorelModulator*> all { &cc7a, &cc7b, &cc7ch2, &cc8, &program3, &programOther, &program4, &note, &pressure };

    for (const auto& c : cases)
    {
        // Taken anew for each row because earlier rows have already moved some of them. When
        // channel 2 receives 13, cc7a stands at 12 and has to stay there.
        std::map<VorelModulator*, int> before;

        for (auto* m : all)
            before[m] = valueOf (*m);

        receive ({ c.message });

        for (auto* m : all)
        {
            const bool shouldMove = std::find (c.moved.begin(), c.moved.end(), m) != c.moved.end();
            EXPECT_EQ (shouldMove ? c.value : before[m], valueOf (*m)) << hex (c.message) << " " << m->getName();
        }
    }
}

TEST_F (MidiInputMatching, SysexPatternsMatchByLengthAndKeyOrder)
{
    // The third byte decides the key order: 10 sorts before the ff that an xx becomes, so this
    // pattern is tried ahead of the broad one.
    auto& roland = make (T::SysEx, 0, 1, "F0 41 10 xx F7");
    auto& broad = make (T::SysEx, 0, 1, "F0 41 xx xx F7");
    auto& endsInZero = make (T::SysEx, 0, 1, "F0 43 xx 00");
    startMatching();

    // Remembered rather than assumed. The broad formula has two xx bytes, so the test asks only
    // whether its value changes, not what it becomes.
    const int broadBefore = valueOf (broad);

    // Both patterns fit F0 41 10 05 F7: only the first in key order (the smaller number) follows.
    receive ({ MidiTest::midi ("f0 41 10 05 f7") });
    EXPECT_EQ (5, valueOf (roland));
    EXPECT_EQ (broadBefore, valueOf (broad));

    receive ({ MidiTest::midi ("f0 41 22 06 f7") });
    EXPECT_EQ (5, valueOf (roland));
    EXPECT_NE (broadBefore, valueOf (broad)) << "only the broad pattern fits";

    // A pattern that ends in a zero byte keeps its length: messages of that length still match.
    receive ({ MidiTest::midi ("f0 43 09 00") });
    EXPECT_EQ (9, valueOf (endsInZero));
    // These are the bytes of the pattern without its final zero. If the length were lost, this
    // message would match and the value would become 10.
    receive ({ MidiTest::midi ("f0 43 0a") });
    EXPECT_EQ (9, valueOf (endsInZero)) << "a shorter message is not the pattern";
}

TEST_F (MidiInputMatching, TheCacheEvictsWithoutLosingMatches)
{
    juce::Array<VorelModulator*> modulators;

    for (int n = 0; n < 40; ++n)
        modulators.add (&make (T::CC, n, 1));

    startMatching();

    // More numbers than cache entries, then all of them again in another order.
    for (int round = 0; round < 2; ++round)
    {
        for (int i = 0; i < 40; ++i)
        {
            // 7 and 40 have no common factor, so the second round still visits each number once,
            // in the order 0, 7, 14, 21, 28, 35, 2 and so on.
            const int n = round == 0 ? i : (i * 7) % 40;
            // Round 0 sends 1 to 5 and round 1 sends 11 to 15, so a value left over from the first
            // round cannot satisfy the second. Number 7 gets 3, then 13.
            receive ({ cc (1, n, 1 + round * 10 + (n % 5)) });
            EXPECT_EQ (1 + round * 10 + (n % 5), valueOf (*modulators[n])) << n;
        }
    }
}

TEST_F (MidiInputMatching, StaticModulatorsAndEditModeMatchNothingYetEventsReachThePanel)
{
    auto& moving = make (T::CC, 7, 1);
    auto& fixed = make (T::CC, 9, 1);
    // Set before startMatching(), so that the tables are built with the modulator already static.
    fixed.setProperty (Ids::modulatorIsStatic, true, false);
    panel.editModeChanged (true);

    // In edit mode no modulator follows, yet the panel's listener still gets the message: 50 is
    // the 32 in "b0 07 32".
    receive ({ cc (1, 7, 50) });
    EXPECT_NE (50, valueOf (moving));
    EXPECT_EQ (juce::StringArray ({ "b0 07 32" }), deliveredToScripts());

    startMatching();
    receive ({ cc (1, 7, 51), cc (1, 9, 52) });
    EXPECT_EQ (51, valueOf (moving));
    EXPECT_NE (52, valueOf (fixed));
}

TEST_F (MidiInputMatching, ChannelChangeKeepsEveryModulatorRegisteredOnce)
{
    // The dump shows targets by name, so the modulators need names that can be searched for.
    make (T::CC, 7, 1).setProperty (Ids::name, "seven", false);
    make (T::SysEx, 0, 1, "F0 41 xx F7").setProperty (Ids::name, "dump", false);
    startMatching();

    // Returning to channel 3 would reveal an entry that the first visit left behind.
    for (int channel : { 3, 4, 3 })
        panel.setProperty (Ids::panelMidiOutputChannelDevice, channel, false);

    const auto dump = thread.dumpComparatorTables();
    EXPECT_TRUE (dump.contains ("\n\t\ttarget=seven"));
    // Equal first and last positions mean the text occurs at most once. Both are -1 when it is
    // absent, so the contains() checks are needed too.
    EXPECT_EQ (dump.indexOf ("target=seven"), dump.lastIndexOf ("target=seven"));
    EXPECT_EQ (dump.indexOf ("target=dump"), dump.lastIndexOf ("target=dump"));
    EXPECT_TRUE (dump.contains ("\t\tMAP type: CC, size=1"));
    EXPECT_TRUE (dump.contains ("\n\tindex=f0 41 ff f7 targets=1"));
    EXPECT_TRUE (dump.contains ("\t\tMAP Multi size=0"));

    // In edit mode a channel change leaves the tables empty.
    panel.editModeChanged (true);
    panel.setProperty (Ids::panelMidiOutputChannelDevice, 5, false);
    EXPECT_FALSE (thread.dumpComparatorTables().contains ("target="));
}

TEST_F (MidiInputMatching, RemovedModulatorsLeaveEveryTable)
{
    auto* removed = &make (T::CC, 7, 1);
    auto* multi = &make (T::Multi, 0, 1, "CC,ByteValue,ByteValue,99,1:CC,ByteValue,ByteValue,6,-1");
    auto& kept = make (T::CC, 7, 1);
    startMatching();
    receive ({ cc (1, 7, 20) });      // the entry is in the cache now

    panel.removeModulator (removed);
    panel.removeModulator (multi);
    // The first message meets the cached entry that the removed modulator shared with the kept
    // one, which must still follow.
    receive ({ cc (1, 7, 21), cc (1, 99, 0), cc (1, 6, 5) });

    EXPECT_EQ (21, valueOf (kept));
    // The dumps of both input threads are joined, so a target left behind in either one would show
    // up as a second "target=".
    const auto dump = thread.dumpComparatorTables() + panel.getMidiControllerInputThread().dumpComparatorTables();
    EXPECT_EQ (dump.indexOf ("target="), dump.lastIndexOf ("target="));
}

//==============================================================================
namespace
{
    // Kept at file level because setClock() is given a plain function, which cannot capture a
    // local variable. The time is in milliseconds.
    double fakeNow = 0.0;
    double fakeClock()  { return fakeNow; }
}

TEST_F (MidiInputMatching, MultiMessagesAreCollectedWithinTheirPause)
{
    // The first two entries ask for controllers 99 and 98 with value 0. The third has -1 and takes
    // whatever value arrives, which becomes the modulator's value.
    auto& nrpn = make (T::Multi, 0, 1, "CC,ByteValue,ByteValue,99,0:CC,ByteValue,ByteValue,98,0:CC,ByteValue,ByteValue,6,-1");
    startMatching();
    auto& multiHalf = thread.getInputComparator().getMulti();
    multiHalf.setClock (fakeClock);
    fakeNow = 1000.0;

    // The pause passes before the message arrives. collectedAfter counts bytes, three for each
    // controller message, and returns to 0 once the list is complete.
    struct Step { double pause; juce::MidiMessage message; int collectedAfter; };
    const auto run = [&] (std::initializer_list<Step> steps)
    {
        for (const auto& s : steps)
        {
            fakeNow += s.pause;
            receive ({ s.message });
            EXPECT_EQ (s.collectedAfter, multiHalf.getCollectedSize()) << hex (s.message) << " after " << s.pause;
        }
    };

    // Three messages within 200 ms of each other give the value; the collection is then empty.
    run ({ { 0, cc (1, 99, 0), 3 }, { 150, cc (1, 98, 0), 6 }, { 150, cc (1, 6, 77), 0 } });
    // The whole sequence took 300 ms, so the limit applies to each gap and not to the total.
    EXPECT_EQ (77, nrpn.getProcessor().getValue());

    // A pause of more than 200 ms after the first message starts the collection again.
    run ({ { 0, cc (1, 99, 0), 3 }, { 201, cc (1, 98, 0), 3 }, { 10, cc (1, 6, 78), 6 } });
    // After 201 ms the collection restarts with controller 98 as its first message. Controller 99
    // is then absent, so the list stays incomplete at 6 bytes and the value remains 77.
    EXPECT_EQ (77, nrpn.getProcessor().getValue());

    // A message of a type no list uses empties the collection only once it reached the largest size.
    run ({ { 300, cc (1, 99, 0), 3 }, { 1, juce::MidiMessage::programChange (1, 3), 3 } });
    // The 300 ms pause above dropped the 6 bytes left by the previous run. The program change then
    // left the first 3 bytes in place, so these two messages can still complete the list.
    run ({ { 1, cc (1, 98, 0), 6 }, { 1, cc (1, 6, 79), 0 } });
    EXPECT_EQ (79, nrpn.getProcessor().getValue());

}
