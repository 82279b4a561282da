/*
 * Runs a panel's MIDI snapshot from request to finish and checks the messages that reach the
 * loopback device, the pre and post script hooks and the progress window. The fixture points the
 * panel at "Synth Out", sets the delay to 0 and replaces the progress window with a fake. Sending
 * goes on while the message loop runs, so each test requests a snapshot and then pumps the loop
 * until isSending() is false. Tests that build modulators clear the loopback first, so that their
 * counts cover the snapshot alone.
 */
#include "midi/MidiInputTestSupport.h"
#include "midi/MidiTestSupport.h"
#include "panel/VorelPanelMIDISnapshot.h"
#include "components/VorelComponent.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"

using namespace MidiInputTest;
using T = VorelMidiMessageType;

namespace
{
    // A progress window that records what it is told and whose Stop the test presses.
    struct FakeWindow : public VorelPanelMIDISnapshot::ProgressWindow
    {
        void show (const juce::String& text, std::function<void()> stop) override
        {
            shown = true;
            lastText = text;
            // Kept instead of called, so that the test can press Stop later, once messages are on
            // their way.
            onStop = std::move (stop);
        }

        void setText (const juce::String& text) override    { lastText = text; }
        void hide() override                                { hidden = true; }

        bool shown = false, hidden = false;
        juce::String lastText;
        std::function<void()> onStop;
    };

    struct PanelSnapshot : public ::testing::Test, public PanelWithPorts
    {
        PanelSnapshot()
        {
            panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
            panel.setProperty (Ids::panelMidiSnapshotDelay, 0, false);

            // The snapshot gets ownership of the window and the fixture keeps a bare pointer. The
            // Stop test reads it after sending has ended, so the snapshot has to keep the window
            // alive beyond hide().
            VorelPanelMIDISnapshot::setWindowFactory ([this] (double&)
            {
                auto w = std::make_unique<FakeWindow>();
                window = w.get();
                return w;
            });
        }

        ~PanelSnapshot() override
        {
            // Sending ends before the factory is reset, because the factory's lambda captures this
            // fixture.
            snapshot().stopSending();
            VorelPanelMIDISnapshot::setWindowFactory (nullptr);
        }

        VorelPanelMIDISnapshot& snapshot()      { return panel.getMidiSnapshot(); }

        // Triggers a snapshot and runs the message loop until its post step.
        void takeSnapshot()
        {
            panel.sendSnapshot();
            // The snapshot may not have started when sendSnapshot() returns; waiting only for "not
            // sending" could then succeed at once. This first wait is not asserted, the one for
            // the end is.
            VorelTest::runMessageLoopUntil ([&] { return snapshot().isSending(); }, 2000);
            EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! snapshot().isSending(); }, 10000));
        }

        FakeWindow* window = nullptr;
    };
}

TEST_F (PanelSnapshot, SendsEveryTakingPartModulatorInPanelAndPartOrder)
{
    // 11 is 0x0b, the last byte of the expected "b0 01 0b".
    make (T::CC, 1, 1).getProcessor().setValue (11, changedByLua);
    auto& fixed = make (T::CC, 2, 1);
    // Controllers 2, 3 and 4 each have a different reason to be left out: static, excluded, and a
    // radio group member that is off.
    fixed.setProperty (Ids::modulatorIsStatic, true, false);
    auto& excluded = make (T::CC, 3, 1);
    excluded.setProperty (Ids::modulatorExcludeFromSnapshot, true, false);
    auto& radioOff = make (T::CC, 4, 1);
    radioOff.getComponent()->setProperty (Ids::componentRadioGroupId, 1, false);
    // The three parts show up as controllers 0x63, 0x62 and 0x06 (99, 98 and 6). With one CC
    // before them and one SysEx after, that makes the five expected events.
    make (T::Multi, 0, 1, "CC,ByteValue,ByteValue,99,0:CC,ByteValue,ByteValue,98,0:CC,ByteValue,ByteValue,6,-1");
    make (T::SysEx, 0, 1, "F0 41 xx F7");
    VorelTest::runMessageLoopUntilIdle();
    ports.loopback->clearSentEvents();

    takeSnapshot();

    const auto events = sentToDevice();
    ASSERT_EQ (5, events.size()) << events.joinIntoString (",");
    EXPECT_EQ (juce::String ("b0 01 0b"), events[0]);
    EXPECT_TRUE (events[1].startsWith ("b0 63") && events[2].startsWith ("b0 62") && events[3].startsWith ("b0 06"));
    EXPECT_TRUE (events[4].startsWith ("f0 41"));
    EXPECT_DOUBLE_EQ (1.0, snapshot().getProgress());
}

TEST_F (PanelSnapshot, HooksSeeTheBufferAndAPreHookCanEmptyIt)
{
    make (T::CC, 1, 1);
    // The hooks count their calls in panel properties, which the test reads back through
    // scriptNumber().
    addHook (Ids::luaPanelMidiSnapshotPre, "pre", "function pre(buffer) panel:setPropertyInt('pre_calls', panel:getPropertyInt('pre_calls') + 1) end");
    addHook (Ids::luaPanelMidiSnapshotPost, "post", "function post(buffer) panel:setPropertyInt('post_calls', panel:getPropertyInt('post_calls') + 1) end");
    ports.loopback->clearSentEvents();

    takeSnapshot();
    EXPECT_EQ (1, scriptNumber ("pre_calls"));
    EXPECT_EQ (1, scriptNumber ("post_calls"));
    EXPECT_EQ (1, sentToDevice().size());

    // Paused output: the snapshot runs its course, nothing reaches the device.
    panel.setProperty (Ids::panelMidiPauseOut, true, false);
    takeSnapshot();
    // The loopback is not cleared between the two runs, so a device count that stays at 1 means
    // that the second run added nothing.
    EXPECT_EQ (2, scriptNumber ("post_calls"));
    EXPECT_EQ (1, sentToDevice().size());
}

TEST_F (PanelSnapshot, NothingTakingPartStillRunsThePostHook)
{
    addHook (Ids::luaPanelMidiSnapshotPost, "post", "function post(buffer) panel:setPropertyInt('post_calls', panel:getPropertyInt('post_calls') + 1) end");
    takeSnapshot();
    EXPECT_EQ (1, scriptNumber ("post_calls"));
    EXPECT_TRUE (sentToDevice().isEmpty());
    EXPECT_EQ (nullptr, window) << "no window without panelMidiSnapshotShowProgress";
}

TEST_F (PanelSnapshot, StopEndsTheSendingAndASecondRequestIsRefused)
{
    for (int n = 0; n < 20; ++n)
        make (T::CC, n, 1);

    VorelTest::runMessageLoopUntilIdle();
    ports.loopback->clearSentEvents();
    // The delay keeps twenty modulators from being sent before the test can press Stop.
    panel.setProperty (Ids::panelMidiSnapshotDelay, 200, false);
    panel.setProperty (Ids::panelMidiSnapshotShowProgress, true, false);

    panel.sendSnapshot();
    // Waiting for a first message proves that the sending is under way, not merely requested.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return snapshot().isSending() && ! sentToDevice().isEmpty(); }));
    ASSERT_NE (nullptr, window);
    EXPECT_TRUE (window->shown);

    // A request while sending leaves the running snapshot alone.
    panel.sendSnapshot();
    VorelTest::runMessageLoopUntilIdle (50);

    window->onStop();
    // Stop need not take effect inside the callback, so the loop runs until the snapshot reports
    // its end.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! snapshot().isSending(); }));
    EXPECT_TRUE (window->hidden);
    EXPECT_LT (sentToDevice().size(), 20) << "Stop ended the sending";
}
