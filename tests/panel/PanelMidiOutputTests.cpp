/*
 * Drives a panel wired to loopback MIDI ports and checks both directions: the bytes that
 * modulators, program changes and sendMidi put out, and the Lua hooks that received or queued
 * messages reach. The fixture stops the clock and names the output; the tests then set panel
 * properties, trigger an action and compare what the port, the host or the scripts recorded.
 * Script hooks leave their trace as counters in panel properties, which scriptNumber reads back.
 */
#include "midi/MidiInputTestSupport.h"
#include "midi/MidiTestSupport.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"

using namespace MidiInputTest;
using T = VorelMidiMessageType;

namespace
{
    struct PanelMidiOutput : public ::testing::Test, public PanelWithPorts
    {
        PanelMidiOutput()
        {
            // The clock only moves when a test advances it, so scheduled times can be compared as
            // exact numbers counted from 1000 ms.
            ports.loopback->useManualClock (1000.0);
            panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
        }
    };
}

TEST_F (PanelMidiOutput, AValueChangeReachesTheNamedOutputWithThePanelsDelay)
{
    panel.setProperty (Ids::panelMidiGlobalDelay, 50, false);
    // Controller 7 on channel 2, which gives the status byte b1 in the expected message.
    auto& m = make (T::CC, 7, 2);

    // The loopback's input end of the same name: a listener here hears what the panel sent, once
    // it falls due.
    auto* echo = ports.devices().getDeviceByName ("Synth Out", inputDevice, true);
    RecordingListener synth;
    echo->addDeviceListener (&synth);

    m.getProcessor().setValue (10, changedByGUI);

    // The modulator sends with time -1: the device's delay is the global delay less one.
    const auto sent = ports.loopback->getSentEvents ("Synth Out");
    ASSERT_EQ (1, sent.size());
    EXPECT_EQ (juce::String ("b1 07 0a"), hex (sent[0].message));
    // Start time 1000, plus 50 - 1 = 49 for the delay, plus one sample at 44100 Hz (about 0.023
    // ms), so about 1049.023.
    EXPECT_NEAR (1000.0 + 49.0 + 1000.0 / 44100.0, sent[0].scheduledTime, 1e-6);

    // The clock now stands at 1048, still short of 1049.023, so nothing may have arrived. The next
    // step of 2 takes it to 1050, past the due time.
    ports.loopback->advanceClock (48.0);
    ports.loopback->waitUntilDelivered();
    EXPECT_TRUE (synth.getReceived().isEmpty());

    ports.loopback->advanceClock (2.0);
    ports.loopback->waitUntilDelivered();
    EXPECT_EQ (juce::String ("b1 07 0a"), hexes (synth.getReceived()).joinIntoString (","));
    // The listener lives on this function's stack and has to be unregistered before it goes out of
    // scope.
    echo->removeDeviceListener (&synth);
}

TEST_F (PanelMidiOutput, PauseSwitchesDecideWhatReachesDeviceAndHost)
{
    // The first three fields are the settings, the last two the expected result. The device
    // depends on pauseOut alone; the host needs both pauses off and toHost on.
    struct Case { bool pauseOut, pauseIn, toHost; bool device, toTheHost; };
    const Case cases[] = {
        { true,  false, true,  false, false },
        { true,  true,  true,  false, false },
        { false, true,  true,  true,  false },
        { false, false, true,  true,  true },
        { false, false, false, true,  false },
    };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelMidiPauseOut, c.pauseOut, false);
        panel.setProperty (Ids::panelMidiPauseIn, c.pauseIn, false);
        panel.setProperty (Ids::panelMidiOutputToHost, c.toHost, false);
        // Both recorders are emptied for each row, otherwise the counts would add up over the
        // loop.
        ports.loopback->clearSentEvents();
        host.received.clear();

        juce::MidiBuffer buffer;
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 1);
        VorelMidiMessage message ("F0 10 F7");

        // The same switches have to govern all three overloads: a single message, a buffer and a
        // VorelMidiMessage. Each call contributes one event, hence the 3 below.
        panel.sendMidi (juce::MidiMessage::programChange (1, 4), 0.0);
        panel.sendMidi (buffer, 0.0);
        panel.sendMidi (message, 0.0);

        // Labels a failure with the settings as digits, for example 101 for output paused, input
        // running and host output on.
        const juce::String what = juce::String ((int) c.pauseOut) + juce::String ((int) c.pauseIn) + juce::String ((int) c.toHost);
        EXPECT_EQ (c.device ? 3 : 0, sentToDevice().size()) << what;
        EXPECT_EQ (c.toTheHost ? juce::String ("c0 04,b0 01 01,f0 10 f7") : juce::String(),
                   hexes (host.getReceived()).joinIntoString (",")) << what;
    }
}

// Channels are clamped to 1..16, so 0 sends on b0/c0 and 17 on bf/cf. The program keeps its low
// seven bits: 130 - 128 = 2. The bank goes out first, as controller 0 (MSB) and controller 32 (hex
// 20, LSB), followed by the program change.
TEST_F (PanelMidiOutput, ProgramChangeUsesTheLimitedChannelAndSevenBitValues)
{
    struct Case { int channel; int program; const char* expected; };
    const Case cases[] = {
        { 0,  1,   "b0 00 02,b0 20 03,c0 01" },
        { 17, 130, "bf 00 02,bf 20 03,cf 02" },
        { 3,  5,   "b2 00 02,b2 20 03,c2 05" },
    };

    panel.setProperty (Ids::panelMidiBankMsb, 2, false);
    panel.setProperty (Ids::panelMidiBankLsb, 3, false);

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelMidiOutputChannelDevice, c.channel, false);
        // Drops whatever the bank, channel or reset assignments may have sent, so that only the
        // program assignment is compared.
        ports.loopback->clearSentEvents();
        panel.setProperty (Ids::panelMidiProgram, c.program, false);
        EXPECT_EQ (juce::String (c.expected), sentToDevice().joinIntoString (",")) << c.channel;
        // Moves the program off the tested value before the next row; anything this sends is
        // cleared there before the comparison.
        panel.setProperty (Ids::panelMidiProgram, -99, false);
    }
}

TEST_F (PanelMidiOutput, ReceivedMidiReachesTheScriptsInOrderUnlessPausedIn)
{
    // The hook adds one to a panel property per call, so the property counts the calls made to the
    // script.
    addHook (Ids::luaPanelMidiReceived, "received", "function received(m) panel:setPropertyInt('received_count', panel:getPropertyInt('received_count') + 1) end");

    juce::MidiBuffer events;
    events.addEvent (juce::MidiMessage::controllerEvent (1, 1, 1), 1);
    events.addEvent (juce::MidiMessage::controllerEvent (1, 2, 2), 2);
    events.addEvent (MidiTest::midi ("f0 7e f7"), 3);

    panel.collectReceivedMidi (events);
    EXPECT_EQ (juce::String ("b0 01 01,b0 02 02,f0 7e f7"), deliveredToScripts().joinIntoString (","));
    EXPECT_EQ (3, scriptNumber ("received_count"));

    // Paused: dropped, not kept for later.
    panel.setProperty (Ids::panelMidiPauseIn, true, false);
    panel.collectReceivedMidi (events);
    VorelTest::runMessageLoopUntilIdle();
    panel.setProperty (Ids::panelMidiPauseIn, false, false);
    // Asks for an update by hand after the pause ends: had the paused events been kept, they would
    // be delivered now and both counts would rise above 3.
    panel.triggerAsyncUpdate();
    EXPECT_EQ (3, deliveredToScripts().size());
    EXPECT_EQ (3, scriptNumber ("received_count"));
}

TEST_F (PanelMidiOutput, QueuedMultiMessagesAreAllHandedOverInOneUpdate)
{
    // Without a method the entries are still taken off the queue.
    for (int i = 0; i < 3; ++i)
        panel.queueMessageForSending (VorelMidiMessage ("B0 63 01"));

    // Empties the queue while no hook is bound. Had these three stayed queued, the count after the
    // second batch would be 6 and not 3.
    VorelTest::runMessageLoopUntilIdle();

    addHook (Ids::luaPanelMidiMultiReceived, "multi", "function multi(m) panel:setPropertyInt('multi_count', panel:getPropertyInt('multi_count') + 1) end");

    for (int i = 0; i < 3; ++i)
        panel.queueMessageForSending (VorelMidiMessage ("B0 63 01"));

    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (3, scriptNumber ("multi_count"));

    // Paused input does not hold back multi-messages.
    panel.setProperty (Ids::panelMidiPauseIn, true, false);
    panel.queueMessageForSending (VorelMidiMessage ("B0 63 01"));
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (4, scriptNumber ("multi_count"));
}

// Both modulators carry the same formula, controller 99 with value 0 followed by controller 6. The
// received pair 99/0 and 6/9 completes both, so the hook runs twice for one pair of messages.
TEST_F (PanelMidiOutput, MatchedMultiMessagesReachTheirHook)
{
    addHook (Ids::luaPanelMidiMultiReceived, "multi", "function multi(m) panel:setPropertyInt('multi_count', panel:getPropertyInt('multi_count') + 1) end");
    make (T::Multi, 0, 1, "CC,ByteValue,ByteValue,99,0:CC,ByteValue,ByteValue,6,-1");
    make (T::Multi, 0, 1, "CC,ByteValue,ByteValue,99,0:CC,ByteValue,ByteValue,6,-1");
    // Comes after both modulators exist and before the messages arrive, so that both take part in
    // the matching.
    startMatching();

    receive ({ juce::MidiMessage::controllerEvent (1, 99, 0), juce::MidiMessage::controllerEvent (1, 6, 9) });
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (2, scriptNumber ("multi_count")) << "one copy per matched modulator";
}
