#include "application/VorelManagerFixture.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "support/ShippedPanel.h"
#include "core/VorelIds.h"
#include <algorithm>

// The shipped K2000 front panel against the stand-in talking as over a MIDI cable (3,125 bytes a
// second each way, one reply at a time): the idle panel leaves the cable mostly free, the keys go out
// at once, the screen follows within the wire time of its replies; and a panel with nothing answering
// says so on its display.
namespace
{
    using VorelTest::ShippedPanelWithSynth;

    constexpr double textWire = 327 / 3.125, graphicsWire = 2567 / 3.125;

    void runLoopFor (int milliseconds)
    {
        VorelTest::runMessageLoopUntil ([] { return false; }, milliseconds);
    }

    struct ApplicationShippedPanelAtWireSpeed : public ::testing::Test
    {
        ApplicationShippedPanelAtWireSpeed() : shipped (*fixture.manager, true) {}

        void SetUp() override
        {
            ASSERT_NE (nullptr, shipped.panel);
            ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.displayedText() == synth().getScreenText()
                                                                      && drawnGraphics() > 0; }, 5000))
                << shipped.describe();
        }

        K2000StandIn& synth()   { return shipped.synth; }
        int drawnGraphics()     { return shipped.evaluate ("K2000.graphicsDrawn").getIntValue(); }

        VorelTest::ManagerFixture fixture;
        ShippedPanelWithSynth shipped;
    };
}

// A minute of the idle panel: no question waits at the synthesizer behind another of its kind, the
// queue is empty at the end, and the synthesizer's cable is busy less than half the time.
TEST_F (ApplicationShippedPanelAtWireSpeed, TheIdlePanelLeavesTheCableMostlyFreeAndNothingQueues)
{
    synth().clearReceived();
    const auto start = juce::Time::getMillisecondCounterHiRes();
    int mostUnanswered = 0;

    while (juce::Time::getMillisecondCounterHiRes() - start < 60000.0)
    {
        runLoopFor (50);
        mostUnanswered = std::max (mostUnanswered, synth().getUnansweredQuestions());
    }

    const auto busy = synth().getCableBusyMilliseconds() / (juce::Time::getMillisecondCounterHiRes() - start);
    int texts = 0, graphics = 0;
    for (auto& m : synth().getReceived())
    {
        texts += K2000StandIn::hex (m) == "f0077f7815f7" ? 1 : 0;
        graphics += K2000StandIn::hex (m) == "f0077f7818f7" ? 1 : 0;
    }

    RecordProperty ("cableBusyPercent", juce::String (busy * 100.0, 1).toStdString());
    std::cout << "idle minute: cable busy " << juce::String (busy * 100.0, 1) << "%, " << texts << " text and "
              << graphics << " graphics questions, at most " << mostUnanswered << " unanswered" << std::endl;

    EXPECT_LT (busy, 0.5);
    EXPECT_LE (mostUnanswered, 2) << "one question of each kind at most";
    EXPECT_GE (texts, 50) << "the text about every second";
    EXPECT_GE (graphics, 10) << "the graphics every few seconds";
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth().getUnansweredQuestions() == 0; }, (int) graphicsWire + 500));
    EXPECT_EQ (synth().getScreenText(), shipped.displayedText());
}

// Ten presses of Plus, 130 ms apart: each press's events reach the cable at once, never behind a
// question, and the screen after the last press, text and graphics, is on the display within the
// wire time of its two replies and 100 ms.
TEST_F (ApplicationShippedPanelAtWireSpeed, KeysGoOutAtOnceAndTheScreenFollowsWithinItsWireTime)
{
    // Start just after a graphics reply, as a user would at any moment between the idle rounds.
    const int graphicsBefore = drawnGraphics();
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return drawnGraphics() > graphicsBefore; }, 6000));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("#K2000.outstanding") == "0"; }, 2000));
    synth().clearReceived();

    auto* plus = shipped.panel->getModulatorByName ("Plus");
    ASSERT_NE (nullptr, plus);
    const int programBefore = synth().getProgramNumber();

    // When each press reached the panel: a click's value comes to the modulator's tree, and from
    // there to its script, through the value-update drain (every 10 ms).
    struct PressWatch : public juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override
        {
            if (property == Ids::modulatorValue)
                reachedAt.add (juce::Time::getMillisecondCounterHiRes());
        }
        juce::Array<double> reachedAt;
    } watch;
    plus->getObjectTree().addListener (&watch);
    juce::Array<double> pressedAt;

    for (int i = 0; i < 10; ++i)
    {
        pressedAt.add (juce::Time::getMillisecondCounterHiRes());
        plus->getProcessor().setValue (1 - plus->getProcessor().getValue(), changedByGUI);
        runLoopFor (130);
    }

    const double lastPress = pressedAt.getLast();
    const int graphicsAtLastPress = drawnGraphics();
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] {
        return synth().getProgramNumber() == programBefore + 10 && shipped.displayedText() == synth().getScreenText()
               && drawnGraphics() > graphicsAtLastPress; }, 4000)) << shipped.describe();
    const double shownAfter = juce::Time::getMillisecondCounterHiRes() - lastPress;
    plus->getObjectTree().removeListener (&watch);
    ASSERT_EQ (10, watch.reachedAt.size());

    // Each press's key-down event, in order: when it was handed to the cable after the press reached
    // the panel, and after the click itself.
    juce::Array<double> sentAfterReaching, sentAfterClick;
    for (auto& r : synth().getReceivedWithTimes())
    {
        const int i = sentAfterClick.size();
        if (K2000StandIn::hex (r.message) == "f0077f78140916" "00f7" && i < pressedAt.size())
        {
            sentAfterReaching.add (r.sentAt - watch.reachedAt[i]);
            sentAfterClick.add (r.sentAt - pressedAt[i]);
        }
    }

    ASSERT_EQ (10, sentAfterClick.size());
    const auto latest = [] (const juce::Array<double>& times) { return *std::max_element (times.begin(), times.end()); };
    std::cout << "ten presses: each sent within " << juce::String (latest (sentAfterReaching), 1) << " ms of reaching the panel, "
              << juce::String (latest (sentAfterClick), 1) << " ms of the click; the screen after the last shown after "
              << juce::String (shownAfter, 0) << " ms (its replies' wire time " << juce::String (textWire + graphicsWire, 0)
              << " ms)" << std::endl;
    RecordProperty ("latestKeyMs", juce::String (latest (sentAfterReaching), 1).toStdString());
    RecordProperty ("screenShownMs", juce::String (shownAfter, 0).toStdString());

    for (int i = 0; i < sentAfterReaching.size(); ++i)
        EXPECT_LE (sentAfterReaching[i], 10.0) << "press " << i;
    EXPECT_LE (shownAfter, textWire + graphicsWire + 100.0);
}

// With ports chosen and nothing answering, the display says so after a few questions, and the first
// good screen takes the notice away.
TEST (ApplicationShippedPanelNoReply, TheDisplaySaysWhenNothingAnswersUntilTheFirstGoodScreen)
{
    VorelTest::ManagerFixture fixture;
    // A synthesizer of device ID 5 never answers the panel's questions for device 0.
    ShippedPanelWithSynth shipped (*fixture.manager, false, 5);
    ASSERT_NE (nullptr, shipped.panel);
    auto* deviceId = shipped.panel->getModulatorByName ("deviceId");
    ASSERT_NE (nullptr, deviceId);
    deviceId->getProcessor().setValue (1, changedByGUI);

    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.noReply") == "true"; }, 8000))
        << shipped.describe();
    const auto notice = shipped.evaluate ("table.concat(K2000.noticeRows(), '|')");
    EXPECT_TRUE (notice.contains ("No reply from the synthesizer")) << notice;
    EXPECT_TRUE (notice.contains ("the device ID")) << notice;

    // Drawn on the display: its text where the screen was blank.
    auto* display = shipped.panel->getModulatorByName ("display")->getComponent();
    ASSERT_NE (nullptr, display);
    const auto inkIn = [&] (juce::Rectangle<int> area)
    {
        juce::Image image (juce::Image::ARGB, display->getWidth(), display->getHeight(), true);
        {
            juce::Graphics g (image);
            display->paintEntireComponent (g, false);
        }
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += image.getPixelAt (x, y).getGreen() < 0x80 ? 1 : 0;
        return n;
    };
    const juce::Rectangle<int> thirdRow (0, 2 * 16, 480, 16);
    EXPECT_GT (inkIn (thirdRow), 40);

    // The right device ID: the synthesizer's screen replaces the notice.
    deviceId->getProcessor().setValue (6, changedByGUI);
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.displayedText() == shipped.synth.getScreenText()
                                                              && shipped.evaluate ("K2000.noReply") == "false"; }, 5000))
        << shipped.describe();
    EXPECT_EQ (0, inkIn (thirdRow)) << "the synthesizer's third row is blank";
}

// No ports chosen: the notice says to choose them.
TEST (ApplicationShippedPanelNoReply, WithoutPortsTheNoticeAsksForThem)
{
    VorelTest::ManagerFixture fixture;
    ShippedPanelWithSynth shipped (*fixture.manager);
    ASSERT_NE (nullptr, shipped.panel);
    shipped.panel->setProperty (Ids::panelMidiOutputDevice, "-- None", false);
    ASSERT_EQ (juce::String (""), shipped.run ("K2000.reconnect()"));

    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.evaluate ("K2000.noReply") == "true"; }, 8000))
        << shipped.describe();
    const auto notice = shipped.evaluate ("table.concat(K2000.noticeRows(), '|')");
    EXPECT_TRUE (notice.contains ("Choose the MIDI out and MIDI in ports")) << notice;
}

// A round that fails (here: an error in the idle round) is written to the log, and the timer keeps
// asking for the screen.
TEST (ApplicationShippedPanelNoReply, AnErrorInOneRoundLeavesTheTimerRunning)
{
    VorelTest::LogCapture log;
    VorelTest::ManagerFixture fixture;
    ShippedPanelWithSynth shipped (*fixture.manager);
    ASSERT_NE (nullptr, shipped.panel);
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.displayedText() == shipped.synth.getScreenText(); }));

    // The failing round first sends a message of its own, which the synthesizer records in order
    // with the questions: a question after it was asked by a later round (one already on its way
    // before the failure proves nothing).
    ASSERT_EQ (juce::String (""), shipped.run ("K2000.realIdle = K2000.idle\n"
                                               "K2000.idle = function()\n"
                                               "    K2000.idle = K2000.realIdle\n"
                                               "    panel:sendMidiMessageNow(VorelMidiMessage('f0 7d 01 f7'))\n"
                                               "    error('one bad round')\n"
                                               "end"));
    const auto askedAfterTheFailure = [&]
    {
        bool failed = false;

        for (auto& m : shipped.synth.getReceived())
        {
            const auto hex = K2000StandIn::hex (m);
            failed = failed || hex == "f07d01f7";

            if (failed && (hex == "f0077f7815f7" || hex == "f0077f7818f7"))
                return true;
        }

        return false;
    };
    ASSERT_TRUE (VorelTest::runMessageLoopUntil (askedAfterTheFailure, 10000)) << "the round after the failed one asks again";

    bool logged = false;
    for (auto& line : log.deliveredLines())
        logged = logged || line.contains ("one bad round");
    EXPECT_TRUE (logged);
}
