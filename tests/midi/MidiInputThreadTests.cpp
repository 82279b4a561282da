/*
 * Drives a panel's MIDI input with device and host messages and checks which bytes or values come
 * out at the scripts, the modulators, the output device and the host. Tests that match create a
 * modulator with make and call startMatching, then push messages in through receive, the loopback
 * ports or the thread's own buffers. Panel properties choose the ports, the thru routes and the
 * channel rules, so tests set them before sending. Where a result travels by way of the message
 * loop it is polled with runMessageLoopUntil; elsewhere it is read directly after the pass.
 */
#include "midi/MidiInputTestSupport.h"
#include "midi/MidiTestSupport.h"

using namespace MidiInputTest;
using T = VorelMidiMessageType;

namespace
{
    struct MidiInputThread : public ::testing::Test, public PanelWithPorts
    {
        juce::MidiMessage cc (int channel, int number, int value) { return juce::MidiMessage::controllerEvent (channel, number, value); }
    };
}

TEST_F (MidiInputThread, RealtimeIgnoreDropsOneByteMessagesOnly)
{
    for (const bool ignore : { true, false })
    {
        panel.setProperty (Ids::panelMidiRealtimeIgnore, ignore, false);
        receivedMidi.received.clear();
        receive ({ juce::MidiMessage::midiClock(), cc (1, 7, 1), juce::MidiMessage (0xfe) });

        // With the filter on, only the three-byte controller is left; with it off, f8 and fe come
        // through as well, each in the place where it was sent.
        const auto expected = ignore ? juce::StringArray ({ "b0 07 01" })
                                     : juce::StringArray ({ "f8", "b0 07 01", "fe" });
        EXPECT_EQ (expected.joinIntoString (","), deliveredToScripts().joinIntoString (",")) << ignore;
    }
}

TEST_F (MidiInputThread, MessagesQueuedBeforeAPassAreMatchedInArrivalOrder)
{
    auto& m = make (T::CC, 7, 1);
    startMatching();
    // All four messages go in together. The note must not touch a modulator bound to controller 7,
    // and 2 has to win over the larger 3 because it came later.
    receive ({ cc (1, 7, 1), juce::MidiMessage::noteOn (1, 60, (juce::uint8) 1), cc (1, 7, 3), cc (1, 7, 2) });

    EXPECT_EQ (2, m.getProcessor().getValue()) << "the last one arrived last";
    EXPECT_EQ (juce::String ("b0 07 01,90 3c 01,b0 07 03,b0 07 02"), deliveredToScripts().joinIntoString (","));
}

TEST_F (MidiInputThread, DeviceMidiReachesTheDeviceInputThroughTheRealPath)
{
    auto& m = make (T::CC, 20, 1);
    startMatching();
    panel.setProperty (Ids::panelMidiInputDevice, "Synth In", false);
    ASSERT_NE (nullptr, thread.getDevice());

    // Delivers through the loopback port rather than receive, so the value has to travel by way of
    // the opened device.
    ports.loopback->deliverNow ("Synth In", cc (1, 20, 64));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return m.getProcessor().getValue() == 64; }));
    // The processor's value and the modulatorValue property are polled separately, because one of
    // them reading 64 does not show that the other has followed.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return (int) m.getProperty (Ids::modulatorValue) == 64; }));

    // Another device: the first one no longer reaches the panel.
    panel.setProperty (Ids::panelMidiInputDevice, "Other In", false);
    // 65 goes to the port that was let go and 66 to the new one, so the value alone tells which
    // port still reaches the modulator.
    ports.loopback->deliverNow ("Synth In", cc (1, 20, 65));
    ports.loopback->deliverNow ("Other In", cc (1, 20, 66));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return m.getProcessor().getValue() == 66; }));
    thread.processMidiBuffers();
    // b0 14 41 is controller 20 (0x14) with value 65 (0x41), the message sent to the old port.
    EXPECT_FALSE (deliveredToScripts().contains ("b0 14 41"));

    // "-- None" lets go of the device.
    panel.setProperty (Ids::panelMidiInputDevice, "-- None", false);
    EXPECT_EQ (nullptr, thread.getDevice());
}

TEST_F (MidiInputThread, DeviceToDeviceThruSendsEveryEventUnchanged)
{
    ports.loopback->useManualClock (100.0);
    panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
    panel.setProperty (Ids::panelMidiThruD2D, true, false);
    panel.setProperty (Ids::panelMidiThruD2DChannelize, true, false);
    // Channel 9 with channelizing on would turn b0 and b1 into b8. The bytes expected below keep
    // their own channels, so this route must leave the status alone.
    panel.setProperty (Ids::panelMidiOutputChannelDevice, 9, false);
    make (T::CC, 7, 1);
    startMatching();

    receive ({ cc (1, 7, 1), cc (2, 8, 2), MidiTest::midi ("f0 01 02 f7") });

    juce::StringArray sent;

    for (const auto& e : ports.loopback->getSentEvents ("Synth Out"))
        sent.add (hex (e.message));

    EXPECT_EQ (juce::String ("b0 07 01,b1 08 02,f0 01 02 f7"), sent.joinIntoString (","));
}

TEST_F (MidiInputThread, DeviceToHostThruChannelizesChannelMessagesOnly)
{
    struct Case { bool channelize; int hostChannel; const char* expected; };
    // Channel 5 is nibble 4, so 90 becomes 94; 0 is limited to 1 (90) and 40 to 16 (9f). SysEx and
    // clock bytes carry no channel and stay as they are.
    const Case cases[] = {
        { false, 5,  "90 3c 64,f0 01 f7,f8" },
        { true,  5,  "94 3c 64,f0 01 f7,f8" },
        { true,  0,  "90 3c 64,f0 01 f7,f8" },    // channels outside 1..16 are limited, never spill
        { true,  40, "9f 3c 64,f0 01 f7,f8" },    // into the status byte's kind
    };

    // The clock byte has to get past the realtime filter, since every case expects f8 at the host.
    panel.setProperty (Ids::panelMidiRealtimeIgnore, false, false);
    panel.setProperty (Ids::panelMidiThruD2H, true, false);

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelMidiThruD2HChannelize, c.channelize, false);
        panel.setProperty (Ids::panelMidiOutputChannelHost, c.hostChannel, false);
        host.received.clear();

        receive ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), MidiTest::midi ("f0 01 f7"), juce::MidiMessage::midiClock() });
        EXPECT_EQ (juce::String (c.expected), hexes (host.getReceived()).joinIntoString (",")) << c.hostChannel;
    }
}

TEST_F (MidiInputThread, HostMidiIsMatchedOnlyWhenComparingIsOn)
{
    auto& m = make (T::CC, 7, 1);
    startMatching();
    const int initial = m.getProcessor().getValue();

    struct Case { bool compare; int sent; int expected; };
    // The order matters: the case with comparing off must run first, because after the other one
    // the modulator holds 40 and no longer its initial value.
    const Case cases[] = { { false, 30, initial }, { true, 40, 40 } };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelMidiInputFromHostCompare, c.compare, false);
        juce::MidiBuffer hostMidi;
        hostMidi.addEvent (cc (1, 7, c.sent), 0);
        // This call takes the host's buffer here, despite its name. processMidiBuffers then runs
        // the pass on the calling thread, so the value can be read at once.
        thread.handleMidiBufferFromDevice (hostMidi);
        thread.processMidiBuffers();
        EXPECT_EQ (c.expected, m.getProcessor().getValue()) << c.compare;
    }

    // Host MIDI that was not compared is gone, not kept for a later pass.
    panel.setProperty (Ids::panelMidiInputFromHostCompare, false, false);
    juce::MidiBuffer later;
    later.addEvent (cc (1, 7, 50), 0);
    thread.handleMidiBufferFromDevice (later);
    thread.processMidiBuffers();
    // Comparing is switched on before a pass with nothing new in it. A message kept from the
    // earlier pass would now be matched and move the modulator from 40 to 50.
    panel.setProperty (Ids::panelMidiInputFromHostCompare, true, false);
    thread.processMidiBuffers();
    EXPECT_EQ (40, m.getProcessor().getValue());
}

TEST_F (MidiInputThread, RefreshWhileThePanelHoldsItsDevices)
{
    auto& m = make (T::CC, 21, 1);
    startMatching();
    panel.setProperty (Ids::panelMidiInputDevice, "Synth In", false);
    panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
    // These plain pointers are compared and used after the ports are gone, so the test relies on
    // the device objects outliving their ports.
    auto* input = thread.getDevice();
    auto* output = panel.getMidiOutputDevice();

    ports.loopback->removePort ("Synth In");
    ports.loopback->removePort ("Synth Out");
    ports.devices().refreshDevices();

    // The panel still holds live (closed) objects: sends and deliveries do nothing.
    EXPECT_EQ (input, thread.getDevice());
    EXPECT_FALSE (input->getState());
    m.getProcessor().setValue (5, changedByGUI);
    panel.sendMidi (juce::MidiMessage::programChange (1, 1), 0.0);
    EXPECT_FALSE (output->getState());

    // The ports come back: choosing the device again opens the very same object.
    ports.loopback->addPort ("Synth In");
    ports.devices().refreshDevices();
    // The property still names Synth In, so it is moved to "-- None" first to make the second
    // write a real change.
    panel.setProperty (Ids::panelMidiInputDevice, "-- None", false);
    panel.setProperty (Ids::panelMidiInputDevice, "Synth In", false);
    EXPECT_EQ (input, thread.getDevice());
    ports.loopback->deliverNow ("Synth In", cc (1, 21, 99));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return m.getProcessor().getValue() == 99; }));
}

TEST_F (MidiInputThread, StoppingWaitsForTheThreadAndNeverKillsIt)
{
    EXPECT_TRUE (thread.isThreadRunning());
    thread.stopAndWait (1200);
    // Read without polling: stopAndWait must not return before the thread has ended.
    EXPECT_FALSE (thread.isThreadRunning());

    // A stopped thread still takes messages without harm; the panel goes away cleanly afterwards.
    thread.handleMidiMessageFromDevice (cc (1, 1, 1));
}
