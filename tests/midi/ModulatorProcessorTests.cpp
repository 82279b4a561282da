/*
 * Drives modulators in a real panel and checks both directions of their values. Outwards, setValue
 * runs the value through expression, map or hook into the MIDI message, sends the bytes and tells
 * the host within the call; the tree, the listeners and the links follow in an asynchronous
 * update, so tests run the message loop before they read those. Inwards, mergeMidiData turns a
 * received message back into a value. Capture records bytes and host calls through static pointers
 * of the processor class, so one Capture can be active at a time.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "midi/VorelModulatorNameFormat.h"
#include "midi/VorelMidiHelpers.h"
#include "panel/VorelIntArrayText.h"
#include "core/VorelIds.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include <functional>
#include <thread>

namespace
{
    // Both error texts are dropped. An expression that fails while it is evaluated gives 0, as
    // juce::Expression defines.
    double evaluate (const char* text, const juce::Expression::Scope& scope)
    {
        juce::String parseError, evaluationError;
        return juce::Expression (text, parseError).evaluate (scope, evaluationError);
    }

    // Records what modulators hand to the panel and what the host is told.
    struct Capture : public VorelModulatorProcessor::OutputMonitor,
                     public VorelModulatorProcessor::HostParameterListener
    {
        Capture()
        {
            VorelModulatorProcessor::outputMonitor = this;
            VorelModulatorProcessor::hostParameterListener = this;
        }

        ~Capture() override
        {
            // Resets the static pointers, so a modulator that changes after the test does not call
            // a destroyed object.
            VorelModulatorProcessor::outputMonitor = nullptr;
            VorelModulatorProcessor::hostParameterListener = nullptr;
        }

        void modulatorMidiSent (const VorelModulator&, const juce::MidiBuffer& buffer) override
        {
            // Called on the thread that sets the value, and some tests set values from threads of
            // their own. The tests read the lists without the lock, once such threads have been
            // joined.
            const juce::ScopedLock sl (lock);

            for (const auto metadata : buffer)
                sent.add (juce::String::toHexString (metadata.data, metadata.numBytes));
        }

        void setParameterNotifyingHost (int index, float value) override
        {
            const juce::ScopedLock sl (lock);
            host.add ({ index, value });
        }

        juce::CriticalSection lock;
        juce::StringArray sent;
        juce::Array<std::pair<int, float>> host;
    };

    // Member order matters: the panel comes from the fixture's manager, and capture, declared
    // last, is destroyed first and so unhooks itself before the panel goes.
    struct MidiModulatorProcessor : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        VorelPanel& panel = *fixture.manager->addPanel ({});
        Capture capture;

        // With the default index 0 the host listener is told of changes; -1 keeps the modulator
        // out of the host's parameters. The modulator belongs to the panel, and the reference is
        // borrowed.
        VorelModulator& makeCC (int number, int vstIndex = 0)
        {
            auto* m = panel.createNewModulator (Ids::uiSlider);
            m->setProperty (Ids::vstIndex, vstIndex, false);
            m->setProperty (Ids::modulatorMax, 127, false);
            m->setProperty (Ids::modulatorMin, 0, false);
            auto& tree = m->getMidiMessage()->getMessageTree();
            tree.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            tree.setProperty (Ids::midiMessageVorelNumber, number, nullptr);
            return *m;
        }

        static VorelMidiMessage cc (int number, int value)
        {
            return VorelMidiMessage (juce::MidiMessage::controllerEvent (1, number, value));
        }
    };
}

TEST_F (MidiModulatorProcessor, ChangeSourcesSendBytesTellHostAndReachTheTree)
{
    auto& m = makeCC (7, 3);
    // The host is among the sources, and the loop expects it to be notified even of the change
    // that came from it.
    const int sources[] = { changedByGUI, changedByLua, changedByProgram, changedByHost };
    int v = 10;

    for (auto source : sources)
    {
        capture.sent.clear();
        capture.host.clear();
        // Counts up from 11, because an unchanged value would neither send nor notify.
        m.getProcessor().setValue (++v, source);

        ASSERT_EQ (1, capture.sent.size()) << source;
        // The value is padded to two digits as a byte is printed: 11 gives "b", then "0b", and the
        // message reads "b0 07 0b".
        EXPECT_EQ (juce::String ("b0 07 ") + juce::String::toHexString (v).paddedLeft ('0', 2), capture.sent[0]);
        ASSERT_EQ (1, capture.host.size());
        EXPECT_EQ (3, capture.host[0].first);
        // The host gets the place within the range 0 to 127, so 11 becomes 11 / 127, about 0.087.
        EXPECT_FLOAT_EQ ((float) v / 127.0f, capture.host[0].second);

        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (v, (int) m.getProperty (Ids::modulatorValue));
        EXPECT_EQ (source, m.getProcessor().getChangeSource());
    }
}

TEST_F (MidiModulatorProcessor, UnchangedForceAndMute)
{
    auto& m = makeCC (1);
    m.getProcessor().setValue (5, changedByGUI);
    // Finishes the first change and clears its traces, so that the checks below see the effects of
    // the later calls alone.
    VorelTest::runMessageLoopUntilIdle();
    capture.sent.clear();
    capture.host.clear();

    // The value is the same and nothing forces it: no bytes go out and no update is scheduled.
    m.getProcessor().setValue (5, changedByLua);
    EXPECT_TRUE (capture.sent.isEmpty());
    EXPECT_FALSE (m.getProcessor().isUpdatePending());

    // Forcing sends the bytes again, but it does not count as a change: the host is not told and
    // the source stays the GUI.
    m.getProcessor().setValue (5, changedByLua, true);
    EXPECT_EQ (1, capture.sent.size());
    EXPECT_TRUE (capture.host.isEmpty());
    EXPECT_EQ (changedByGUI, m.getProcessor().getChangeSource());

    capture.sent.clear();
    // The fourth argument holds back the MIDI of this one call. The host still hears of the change
    // from 5 to 6.
    m.getProcessor().setValue (6, changedByLua, false, true);
    EXPECT_TRUE (capture.sent.isEmpty());
    EXPECT_EQ (1, capture.host.size());

    m.setProperty (Ids::modulatorMute, true, false);
    // A muted modulator still writes the value into its message; it just sends nothing.
    m.getProcessor().setValue (9, changedByLua);
    EXPECT_TRUE (capture.sent.isEmpty());
    EXPECT_EQ (9, m.getMidiMessage()->getValue());

    m.setProperty (Ids::modulatorMute, false, false);
    // The restore state acts like the mute: the message takes 11 and no bytes go out.
    m.setRestoreState (true);
    m.getProcessor().setValue (11, changedByLua);
    EXPECT_TRUE (capture.sent.isEmpty());
    EXPECT_EQ (11, m.getMidiMessage()->getValue());
}

// The update writes the value to the tree every time: an update of the value the tree holds
// already (a forced send, a change and back before the update) still fans out, once.
TEST_F (MidiModulatorProcessor, AnUpdateOfTheValueTheTreeHoldsFansOutOnce)
{
    struct Counter : public VorelModulator::ValueListener
    {
        void modulatorValueChanged (VorelModulator*) override    { ++calls; }
        int calls = 0;
    };

    auto& m = makeCC (3);
    Counter counter;
    m.addValueListener (&counter);
    m.getProcessor().setValue (40, changedByGUI);
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_EQ (1, counter.calls);

    // The tree holds 40 already, yet the forced call must bring the listener a second call.
    m.getProcessor().setValue (40, changedByLua, true);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (2, counter.calls);

    // Both calls come before the loop runs, so they share one update. It finds 40, the value the
    // tree holds, and is still counted once, as the third call.
    m.getProcessor().setValue (41, changedByLua);
    m.getProcessor().setValue (40, changedByLua);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (3, counter.calls);
    EXPECT_EQ (40, (int) m.getProperty (Ids::modulatorValue));
    EXPECT_EQ (changedByLua, m.getProcessor().getChangeSource());
    // The counter lives on the stack and the modulator outlives it, so it has to be removed before
    // the test returns.
    m.removeValueListener (&counter);
}

TEST_F (MidiModulatorProcessor, AnUpdateLeavesTheTreeAnIntAndTellsItOnce)
{
    // Whatever the tree held before (another type of the same number, the value itself, another
    // value), the update leaves the int there and every listener of the tree hears of it once.
    struct Counter : public juce::ValueTree::Listener
    {
        // Counts the value alone; other properties may change during an update without spoiling
        // the count.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& p) override   { calls += p == Ids::modulatorValue ? 1 : 0; }
        int calls = 0;
    };

    struct Case { juce::var held; };
    // The int 40 is the hard case: a ValueTree tells nobody when a property is set to an equal
    // value of the same type, so a plain write would leave the count at 0.
    const Case cases[] = { { juce::var (40.0) }, { juce::var ("40") }, { juce::var (40) }, { juce::var (39) } };
    auto& m = makeCC (3);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.held.toString() + (c.held.isString() ? " (text)" : c.held.isDouble() ? " (double)" : ""));
        // Written before the counter is attached, and followed by a run of the loop, so that
        // whatever this write sets off is not counted.
        m.getObjectTree().setProperty (Ids::modulatorValue, c.held, nullptr);
        VorelTest::runMessageLoopUntilIdle();

        // Listeners belong to a handle and not to the node, so the test keeps a handle of its own.
        // It hears changes made through other handles of the same node.
        juce::ValueTree watched (m.getObjectTree());
        Counter counter;
        watched.addListener (&counter);
        // Forced, because from the second case on the processor may hold 40 already, and an
        // unchanged value would cause no update.
        m.getProcessor().setValue (40, changedByGUI, true);
        VorelTest::runMessageLoopUntilIdle();
        watched.removeListener (&counter);

        EXPECT_EQ (1, counter.calls);
        EXPECT_TRUE (m.getProperty (Ids::modulatorValue).isInt());
        EXPECT_EQ (40, (int) m.getProperty (Ids::modulatorValue));
    }
}

TEST_F (MidiModulatorProcessor, UpdatesFindTheValueAfterTheTreesPropertiesMoved)
{
    // Between two updates the tree's properties are added, removed or replaced, which moves them in
    // memory: the next update still writes the tree's own value and the tree hears of it.
    struct Case
    {
        const char* what;
        std::function<void (juce::ValueTree&)> change;
    };

    // The cases run in this order on one tree and build on each other: the second removes half of
    // the 200 properties that the first added.
    const Case cases[] = {
        { "many properties added", [] (juce::ValueTree& t) { for (int i = 0; i < 200; ++i) t.setProperty ("extra" + juce::String (i), i, nullptr); } },
        { "properties before the value removed", [] (juce::ValueTree& t) { for (int i = 0; i < 100; ++i) t.removeProperty ("extra" + juce::String (i), nullptr); } },
        { "the value removed", [] (juce::ValueTree& t) { t.removeProperty (Ids::modulatorValue, nullptr); } },
        { "all properties copied from a copy", [] (juce::ValueTree& t) { auto copy = t.createCopy(); copy.setProperty ("late", 1, nullptr); t.copyPropertiesFrom (copy, nullptr); } },
        { "the value removed and put back at the end", [] (juce::ValueTree& t) { t.removeProperty (Ids::modulatorValue, nullptr); t.setProperty ("later", 2, nullptr); t.setProperty (Ids::modulatorValue, 5, nullptr); } },
    };

    auto& m = makeCC (3);
    // A second handle to the modulator's node and not a copy, so the changes below hit the tree
    // that the processor writes to.
    auto tree = m.getObjectTree();
    int value = 10;
    m.getProcessor().setValue (value, changedByGUI);
    VorelTest::runMessageLoopUntilIdle();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.change (tree);
        // Lets anything that the change itself set off finish before the next value is set.
        VorelTest::runMessageLoopUntilIdle();

        // Two rounds per case: the first update comes right after the properties moved, the second
        // after an update has written to the new layout.
        for (int i = 0; i < 2; ++i)
        {
            m.getProcessor().setValue (++value, changedByGUI);
            VorelTest::runMessageLoopUntilIdle();
            // Matters most after the case that removes the value: the update has to put the
            // property back.
            ASSERT_TRUE (tree.hasProperty (Ids::modulatorValue));
            EXPECT_EQ (value, (int) tree.getProperty (Ids::modulatorValue));
            ASSERT_FALSE (capture.sent.isEmpty());
            // Compares the end of the last message, where the value byte stands: 11 has to end in
            // "0b".
            EXPECT_TRUE (capture.sent[capture.sent.size() - 1].endsWith (juce::String::toHexString (value).paddedLeft ('0', 2)))
                << capture.sent[capture.sent.size() - 1];
        }
    }
}

TEST_F (MidiModulatorProcessor, ForwardAndReverseExpressions)
{
    auto& m = makeCC (2);
    struct Case { const char* forward; int value; int midi; };
    // The result is cut to an int, so 10 / 3 goes out as 3. A symbol that nobody knows counts as
    // 1, which makes 10 into 11, and a modulus of 0 gives 0. The saturated value is 0x7fffffff,
    // whose low 7 bits are 127.
    const Case cases[] = {
        { "modulatorValue * 2", 10, 20 },
        { "modulatorValue / 3", 10, 3 },
        { "unknownSymbol + modulatorValue", 10, 11 },
        { "mod(modulatorValue, 0)", 10, 0 },
        { "modulatorValue * 1e300", 10, 127 },   // saturates, then the message keeps 7 bits
        { "((", 10, 10 },   // does not parse: the identity is used
    };

    for (const auto& c : cases)
    {
        m.setProperty (Ids::modulatorValueExpression, c.forward, false);
        // Moves away from 10 first. Otherwise the next call would find the value unchanged from
        // the case before, and the new expression would not be applied to the message.
        m.getProcessor().setValue (-5, changedByLua);
        m.getProcessor().setValue (c.value, changedByLua);
        EXPECT_EQ (c.midi, m.getMidiMessage()->getValue()) << c.forward;
    }

    m.setProperty (Ids::modulatorValueExpressionReverse, "midiValue / 2", false);
    // The received 100 passes the reverse expression, 100 / 2, and becomes the value 50.
    m.getProcessor().mergeMidiData (cc (2, 100), changedByMidiIn);
    EXPECT_EQ (50, m.getProcessor().getValue());
    EXPECT_EQ (changedByMidiIn, m.getProcessor().getChangeSource());
}

TEST_F (MidiModulatorProcessor, ValueMapOutAndIn)
{
    auto& m = makeCC (3);
    // A modulator with a map holds the index of an entry, not its number. Two entries give the
    // indices 0 and 1, so the maximum drops from 127 to 1.
    m.getProcessor().setValueMap ("Off=0\nOn=127");
    EXPECT_EQ (1, m.getProcessor().getMaximum());

    // Index 1 is the entry "On", so its number 127 goes into the message.
    m.getProcessor().setValue (1, changedByGUI);
    EXPECT_EQ (127, m.getMidiMessage()->getValue());

    // Back to index 0, so that the received 127 has to move the index to 1 for the check to pass.
    m.getProcessor().setValue (0, changedByGUI);
    m.getProcessor().mergeMidiData (cc (3, 127), changedByMidiIn);
    EXPECT_EQ (1, m.getProcessor().getValue());
    // No entry has the number 64; the index is expected to be 1 afterwards.
    m.getProcessor().mergeMidiData (cc (3, 64), changedByMidiIn);
    EXPECT_EQ (1, m.getProcessor().getValue());

    // Map numbers above the index range still follow incoming MIDI.
    auto& n = makeCC (4);
    n.getProcessor().setValueMap ("a=10\nb=20\nc=30");
    // The entries 10, 20 and 30 have the indices 0, 1 and 2, so a received 20 is looked up as
    // index 1 and 30 as index 2.
    n.getProcessor().mergeMidiData (cc (4, 20), changedByMidiIn);
    EXPECT_EQ (1, n.getProcessor().getValue());
    n.getProcessor().mergeMidiData (cc (4, 30), changedByMidiIn);
    EXPECT_EQ (2, n.getProcessor().getValue());
}

TEST_F (MidiModulatorProcessor, HostNormalisationStaysInRange)
{
    struct Case { int value, minimum, maximum; float expected; };
    // Values outside the range end at 0 or 1: 300 of 0 to 127 gives 1. An empty range such as 5 to
    // 5 gives 0, where a plain division would divide by zero. The last case spans the whole int
    // range, whose width does not fit into an int.
    const Case cases[] = {
        { 127, 0, 127, 1.0f }, { 0, 0, 127, 0.0f }, { 5, 5, 5, 0.0f }, { 300, 0, 127, 1.0f },
        { -10, 0, 127, 0.0f }, { std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1.0f },
    };

    for (const auto& c : cases)
    {
        const float x = VorelModulatorProcessor::normaliseForHost (c.value, c.minimum, c.maximum);
        EXPECT_FLOAT_EQ (c.expected, x) << c.value << " " << c.minimum << " " << c.maximum;
    }

    // The index -1 stands for no host parameter, so a real change of the value reaches the MIDI
    // output but not the host.
    auto& m = makeCC (5, -1);
    m.getProcessor().setValue (3, changedByGUI);
    EXPECT_TRUE (capture.host.isEmpty());
}

TEST_F (MidiModulatorProcessor, HooksAndListenersRunInOrderAfterTheAsyncUpdate)
{
    // One object listens on both sides, so a single list shows the order of the calls. The value
    // is read inside the call, which shows that the modulator already has the new one by then.
    struct Order : public VorelPanel::Listener, public VorelModulator::ValueListener
    {
        void modulatorChanged (VorelModulator* m) override        { events.add ("panel " + juce::String (m->getValue())); }
        void modulatorValueChanged (VorelModulator* m) override   { events.add ("value " + juce::String (m->getValue())); }
        juce::StringArray events;
    } order;

    auto& m = makeCC (6);
    panel.addPanelListener (&order);
    m.addValueListener (&order);

    // Two changes before the loop runs: nothing is told yet, and the one update that follows
    // reports 8. The 4 is never seen by a listener.
    m.getProcessor().setValue (4, changedByGUI);
    m.getProcessor().setValue (8, changedByLua);
    EXPECT_TRUE (order.events.isEmpty());

    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::StringArray ({ "panel 8", "value 8" }), order.events);

    order.events.clear();
    // Removing the property tells neither listener directly.
    m.removeProperty (Ids::modulatorValue);
    EXPECT_TRUE (order.events.isEmpty());

    // The same 8 that was reported before the removal, yet it has to reach both listeners again
    // now that the tree has lost its value.
    m.setModulatorValue (8, false, false, false);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::StringArray ({ "panel 8", "value 8" }), order.events);

    m.removeValueListener (&order);
    panel.removePanelListener (&order);
}

// The MIDI hooks run for changes on the message thread only, bound or unbound, and a change on
// another thread sends the plain value (and takes the plain received value) whatever is bound.
TEST_F (MidiModulatorProcessor, MidiHooksRunForMessageThreadChangesOnly)
{
    // The hooks add different amounts, 1 on the way out and 2 on the way in, so a result shows
    // which of them ran.
    auto& methods = panel.getLuaManager()->getMethodManager();
    methods.addMethod ({}, "forMidi", "function forMidi(mod, value) return value + 1 end", "", juce::Uuid(), false);
    methods.addMethod ({}, "fromMidi", "function fromMidi(mod, msg, value) return value + 2 end", "", juce::Uuid(), false);

    // The value 20 goes out as 0x14 (0x15 through forMidi); CC 30 comes back as 30 (32 through fromMidi).
    struct Case { bool bound; bool onMessageThread; const char* sent; int received; };
    const Case cases[] = {
        { false, true,  "b0 05 14", 30 }, { false, false, "b0 05 14", 30 },
        { true,  true,  "b0 05 15", 32 }, { true,  false, "b0 05 14", 30 },
    };

    for (const auto& c : cases)
    {
        // A new modulator for each case, so that 20 is a change again and no binding is left from
        // the case before.
        auto& m = makeCC (5);
        m.setProperty (Ids::luaModulatorGetValueForMIDI, c.bound ? "forMidi" : "", false);
        m.setProperty (Ids::luaModulatorGetValueFromMIDI, c.bound ? "fromMidi" : "", false);
        capture.sent.clear();

        // Does the sending and the receiving in one go, so that both directions run on the same
        // thread.
        const auto change = [&m]
        {
            m.getProcessor().setValue (20, changedByGUI);
            m.getProcessor().mergeMidiData (cc (5, 30), changedByMidiIn);
        };

        if (c.onMessageThread)
            change();
        else
            std::thread (change).join();

        // Compares the whole list, so it also shows that the received 30 was not sent out again.
        EXPECT_EQ (juce::StringArray (c.sent), capture.sent) << c.bound << c.onMessageThread;
        EXPECT_EQ (c.received, m.getProcessor().getValue()) << c.bound << c.onMessageThread;
        // Finishes the pending update here, where it belongs to this case, before the next
        // modulator is set up.
        VorelTest::runMessageLoopUntilIdle();
    }
}

TEST_F (MidiModulatorProcessor, LinksCarryValuesAndCyclesStop)
{
    // Links two modulators to each other's value. With a at 10, its expression gives 11, which b
    // takes. The value of b would give 12 for a, but the chain stops there and a keeps 10.
    auto& a = makeCC (10);
    auto& b = makeCC (11);
    a.setProperty (Ids::modulatorValueExpression, "modulatorValue + 1", false);
    b.setProperty (Ids::modulatorValueExpression, "modulatorValue + 1", false);

    a.setProperty (Ids::modulatorLinkedToModulatorProperty, "modulatorValue", false);
    a.setProperty (Ids::modulatorLinkedToModulator, b.getName(), false);
    b.setProperty (Ids::modulatorLinkedToModulatorProperty, "modulatorValue", false);
    b.setProperty (Ids::modulatorLinkedToModulator, a.getName(), false);

    a.getProcessor().setValue (10, changedByGUI);
    VorelTest::runMessageLoopUntilIdle();

    EXPECT_EQ (11, b.getProcessor().getValue());
    EXPECT_EQ (changedByLink, b.getProcessor().getChangeSource());
    EXPECT_EQ (10, a.getProcessor().getValue());
    // Nothing is left pending on either side, so the pair does not keep waking each other after
    // the loop has gone idle.
    EXPECT_FALSE (a.getProcessor().isUpdatePending());
    EXPECT_FALSE (b.getProcessor().isUpdatePending());

    // A property link with "-- None" propagates nothing; linking to itself is refused.
    auto& c = makeCC (12);
    c.setProperty (Ids::modulatorLinkedToModulator, c.getName(), false);
    EXPECT_EQ (juce::String ("-- None"), c.getProperty (Ids::modulatorLinkedToModulator).toString());
}

TEST_F (MidiModulatorProcessor, NameFormat)
{
    auto& m = makeCC (9);
    m.setProperty (Ids::name, "Cutoff", false);
    // Above the range of a controller on purpose: %v and %h show the full 255 and ff, while %x
    // shows the message bytes, where 255 keeps its low 7 bits and reads 7f.
    m.getProcessor().setValue (255, changedByLua);

    struct Case { const char* pattern; const char* expected; };
    // There is no escape for the percent sign: in "%%n" the first one stays and the rest is
    // replaced. Letters count by case, and unknown ones stay as they are.
    const Case cases[] = {
        { "%n", "Cutoff" }, { "%v (%h)", "255 (ff)" }, { "%%n", "%Cutoff" }, { "%N %q", "%N %q" },
        { "%x", "b0 09 7f" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (juce::String (c.expected), formatModulatorName (&m, c.pattern)) << c.pattern;

    m.getProcessor().setValue (-1, changedByLua);
    // The hex form shows the 32 bits of the int, so -1 reads ffffffff.
    EXPECT_EQ (juce::String ("-1 ffffffff"), formatModulatorName (&m, "%v %h"));

    // A pattern inside the name is expanded too: %n gives "a%v", and its %v then becomes the value
    // -1.
    m.setProperty (Ids::name, "a%v", false);
    EXPECT_EQ (juce::String ("a-1"), formatModulatorName (&m, "%n"));
    EXPECT_EQ (juce::String(), formatModulatorName (nullptr, "%n"));

    EXPECT_EQ (VorelMidiMessageType::CC, getMidiTypeOfModulator (&m, outputDevice));
    EXPECT_EQ (9, getMidiNumberOfModulator (&m, outputDevice));
    // Without a modulator the helpers answer with the type None and the number -1, so callers need
    // no check of their own.
    EXPECT_EQ (VorelMidiMessageType::None, getMidiTypeOfModulator (nullptr, outputDevice));
    EXPECT_EQ (-1, getMidiNumberOfModulator (nullptr, outputDevice));
}

TEST_F (MidiModulatorProcessor, ExpressionFunctionsAndScopes)
{
    struct Case { const char* expression; double expected; };
    // mod takes the sign of the dividend, and the lowest int by -1, which overflows a plain int
    // division, gives 0. Bit positions outside the number change nothing. clearBit gives an
    // unsigned result: 0xffffffff without bit 0 is 4294967294. 171 is 0xab, so 4 bits from bit 4
    // are 10, and 15 put there is 240. gte and gt pick the third argument when true and the fourth
    // when false. A vst index that no modulator has gives -1.
    const Case cases[] = {
        { "mod(7, -2)", 1 }, { "mod(-7, 2)", -1 }, { "mod(5, 0)", 0 }, { "mod(-2147483648, -1)", 0 },
        { "setBit(5, 1, 1)", 7 }, { "setBit(5, 1, 0)", 5 }, { "setBit(5, -1, 1)", 5 },
        { "setBit(5, 1e12, 1)", 5 }, { "isBitSet(5, 99999999999)", 0 },
        { "clearBit(-1, 0)", 4294967294.0 }, { "getBitRangeAsInt(171, 4, 4)", 10 },
        { "setBitRangeAsInt(0, 4, 4, 15)", 240 }, { "getBitRangeAsInt(1e308, 2147483647, 2147483647)", 0 },
        { "gte(3, 3, 10, 20)", 10 }, { "gt(3, 3, 10, 20)", 20 }, { "ceil(1, 2)", 1 }, { "sin(0)", 1 },
        { "max(2, 9)", 9 }, { "min(2, 9)", 2 }, { "getModulatorByVstIndex(4242)", -1 },
        { "global.k10", -1 }, { "global.m10", -1 }, { "global.k", 0 }, { "global.x1", 0 }, { "global.k40", 0 },
        { "panel.nobody", 0 },
    };

    auto& m = makeCC (20);

    for (const auto& c : cases)
    {
        // The processor is itself the scope, so the functions and the names after "panel." and
        // "global." are resolved by it.
        const double result = evaluate (c.expression, m.getProcessor());
        EXPECT_DOUBLE_EQ (c.expected, result) << c.expression;
    }

    // The digits after the k are hex: k10 is variable 16. The table above read it as -1 before it
    // was set.
    panel.setGlobalVariable (16, 33);
    EXPECT_DOUBLE_EQ (33.0, evaluate ("global.k10", m.getProcessor()));

    m.setProperty (Ids::name, "volume", false);
    m.getProcessor().setValue (77, changedByLua);
    // Modulators are found by name after "panel.". An unknown name, as in the table above, gives
    // 0.
    EXPECT_DOUBLE_EQ (77.0, evaluate ("panel.volume", m.getProcessor()));

    // An empty place between two colons counts as 0, so "4::5" gives three numbers and is written
    // back as "4:0:5". An empty text gives no numbers at all.
    const auto list = stringToIntArray ("4::5");
    ASSERT_EQ (3, list.size());
    EXPECT_EQ (0, list[1]);
    EXPECT_EQ (juce::String ("4:0:5"), intArrayToString (list));
    EXPECT_TRUE (stringToIntArray ("").isEmpty());
}

TEST_F (MidiModulatorProcessor, WarnsOfWrongParameterCounts)
{
    // Listens before the expression is evaluated. The lines arrive through the message loop, so it
    // has to run before they are read.
    VorelTest::LogCapture log;
    auto& m = makeCC (21);
    evaluate ("ceil(1, 2)", m.getProcessor());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (log.deliveredLines().joinIntoString ("\n").contains ("VOREL::expr: ceil incorrent number of parameters 2"));
}

// Many threads set values and feed received MIDI while a listener on the message thread keeps changing
// the panel's output channel: nothing may deadlock, and every value reaches the tree.
struct MidiModulatorProcessorStress : public MidiModulatorProcessor {};

TEST_F (MidiModulatorProcessorStress, ValuesWhileTheChannelChanges)
{
    struct ChannelFlipper : public VorelPanel::Listener
    {
        explicit ChannelFlipper (VorelPanel& p) : panel (p) {}
        void modulatorChanged (VorelModulator*) override
        {
            // Steps through the channels 1 to 16: the count 15 gives 16 and the count 16 starts
            // again at 1. The channel differs from the last one at every call, so each write is a
            // real change.
            panel.setProperty (Ids::panelMidiOutputChannelDevice, 1 + (++count % 16), false);
        }
        VorelPanel& panel;
        int count = 0;
    } flipper (panel);

    panel.addPanelListener (&flipper);
    juce::Array<VorelModulator*> modulators;

    // Controllers 30 to 37, one for each modulator.
    for (int i = 0; i < 8; ++i)
        modulators.add (&makeCC (30 + i));

    std::atomic<int> finished { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < 6; ++t)
    {
        // t is captured by value, since the loop changes it while the thread starts. The rest is
        // captured by reference, which holds because the threads are joined before the test
        // returns.
        threads.emplace_back ([&, t]
        {
            // Seeded with the thread's number, so a thread draws the same numbers in each run; how
            // the threads interleave still varies.
            juce::Random random (t);

            for (int i = 0; i < 3000; ++i)
            {
                auto* m = modulators[random.nextInt (modulators.size())];

                // Threads 0, 2 and 4 set values and the odd ones feed received messages, so both
                // paths meet on the same modulators.
                if (t % 2 == 0)
                    m->getProcessor().setValue (random.nextInt (128), changedByLua);
                else
                    m->getProcessor().mergeMidiData (cc (30, random.nextInt (128)), changedByMidiIn);
            }

            ++finished;
        });
    }

    // Keeps the message loop running while the threads work, since the updates and the flipper run
    // on it. This is an EXPECT, so a timeout still goes on to the joins: destroying a thread that
    // was not joined would end the whole program.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return finished.load() == 6; }, 60000));

    for (auto& thread : threads)
        thread.join();

    // After the joins no new values can come, so this run delivers the last pending updates, and
    // value and tree can be compared.
    VorelTest::runMessageLoopUntilIdle();

    for (auto* m : modulators)
        EXPECT_EQ (m->getProcessor().getValue(), (int) m->getProperty (Ids::modulatorValue));

    // Shows that the channel did change during the run; without that the test would prove nothing
    // about the two together.
    EXPECT_GT (flipper.count, 0);
    panel.removePanelListener (&flipper);
}
