/*
 * Checks MIDI devices and their manager without real hardware: opening and closing, the delay
 * schedule of an output, delivery to listeners by channel, lists and look-ups, and what a refresh
 * does to devices already held. Most tests go through LoopbackManager, where a message sent to an
 * output port arrives at the input of the same name. Time is set by hand where it matters, so due
 * times are exact. FixedPorts supplies plain port lists where only names and identifiers count.
 */
#include "midi/MidiDeviceTestSupport.h"
#include "midi/MidiTestSupport.h"
#include "midi/VorelSystemMidiBackend.h"
#include "core/VorelIds.h"

using namespace MidiDeviceTest;

namespace
{
    struct MidiDevice : public ::testing::Test
    {
        LoopbackManager ports { { "Synth", "Other" } };
        // Both references point into ports, which therefore has to stay declared above them.
        VorelMIDIDeviceManager& devices = ports.devices();
        VorelLoopbackMidiBackend& loopback = *ports.loopback;
    };

    // A stand-in for the machine's ports.
    struct FixedPorts : public VorelMidiPortBackend
    {
        juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override    { return inputs; }
        juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override   { return outputs; }
        std::unique_ptr<InputPort> openInput (const juce::String&, juce::MidiInputCallback&) override { return nullptr; }
        std::unique_ptr<OutputPort> openOutput (const juce::String&) override { return nullptr; }
        double getMillisecondCounter() override { return 1.0; }

        // Filled in by the test, also after a backend has been built on this object, since each
        // request returns the lists as they are then.
        juce::Array<juce::MidiDeviceInfo> inputs, outputs;
    };
}

//==============================================================================
// Sends on one output, each (gap before it on the clock, delay): where each lands on the clock.
struct ScheduleCase
{
    const char* what;
    struct Send { double gap, delay; };
    std::vector<Send> sends;
    // Clock times in milliseconds; every case starts with the clock at 1000.
    std::vector<double> expectedTimes;
};

TEST (MidiDeviceSchedule, SendsFollowTheDelaySchedule)
{
    // Each send counts its delay from the later of now and the previous due time. Second case: at
    // 1001 the previous send is due at 1100, so the next is due at 1200. Third case: at 1500 the
    // time 1100 has passed, so it is 1500 + 100 = 1600.
    const ScheduleCase cases[] = {
        { "first send is scheduled at now plus the delay", { { 0, 100 } }, { 1100 } },
        { "sends in quick succession are spaced by the delay", { { 0, 100 }, { 1, 100 } }, { 1100, 1200 } },
        { "a send after the schedule has passed starts again from now", { { 0, 100 }, { 500, 100 } }, { 1100, 1600 } },
        { "no delay sends at once, in order", { { 0, 0 }, { 0, 0 } }, { 1000, 1000 } },
    };

    for (const auto& c : cases)
    {
        // A new manager for each case, so no schedule carries over from the one before.
        LoopbackManager ports ({ "Synth" });
        double clock = 1000.0;
        ports.loopback->useManualClock (clock);
        auto* output = ports.devices().getDeviceByName ("Synth", outputDevice, true);
        ASSERT_TRUE (output->getState());

        for (const auto& send : c.sends)
        {
            clock += send.gap;
            ports.loopback->useManualClock (clock);
            output->sendMidiMessage (juce::MidiMessage::controllerEvent (1, 7, 64), send.delay);
        }

        const auto sent = ports.loopback->getSentEvents ("Synth");
        // Asserted, not just expected, because the loop below indexes the sent events by the
        // expected count.
        ASSERT_EQ (c.expectedTimes.size(), (size_t) sent.size()) << c.what;

        // The event sits one sample (at 44100) after the block's start.
        for (size_t i = 0; i < c.expectedTimes.size(); ++i)
            EXPECT_NEAR (c.expectedTimes[i] + 1000.0 / 44100.0, sent[(int) i].scheduledTime, 1e-6) << c.what;
    }
}

TEST_F (MidiDevice, MidiDeviceOutputReachesTheInputOfTheSameNameWhenDue)
{
    // With the clock held at 5000 nothing falls due until the test moves it.
    loopback.useManualClock (5000.0);
    auto* input = devices.getDeviceByName ("Synth", inputDevice, true);
    auto* output = devices.getDeviceByName ("Synth", outputDevice, true);
    RecordingListener listener;
    input->addDeviceListener (&listener);

    juce::MidiBuffer buffer;
    buffer.addEvent (juce::MidiMessage::controllerEvent (2, 10, 5), 1);
    buffer.addEvent (juce::MidiMessage::programChange (2, 9), 2);
    output->sendMidiBuffer (buffer, 50.0);

    // Without this wait an empty list could simply mean that delivery had not run yet.
    loopback.waitUntilDelivered();
    EXPECT_TRUE (listener.getReceived().isEmpty()) << "delivered before its time";

    // 51 rather than 50, because the events sit one and two samples into the block and so fall due
    // just after 5050.
    loopback.advanceClock (51.0);
    loopback.waitUntilDelivered();
    // Channel 2 is written as 1 in the low half of the status byte, hence b1 and c1.
    EXPECT_EQ (juce::StringArray ({ "b1 0a 05", "c1 09" }), hexes (listener.getReceived()));

    // The listener is a local and goes away before the fixture's device does, so it has to be
    // taken off here.
    input->removeDeviceListener (&listener);
}

TEST_F (MidiDevice, MidiDeviceHandsMessagesToListenersByChannel)
{
    auto* input = devices.getDeviceByName ("Synth", inputDevice, true);
    juce::StringArray order;
    RecordingListener all (0, &order, "all"), three (3, &order, "three"), five (5, &order, "five");

    for (auto* l : { &all, &three, &five })
        input->addDeviceListener (l);

    // Were it kept twice, "all" would appear twice in each order below.
    input->addDeviceListener (&all);   // once only

    struct Case { juce::MidiMessage message; const char* expectedOrder; };
    // Listeners are registered as all, three, five. Wanting channel 0 means taking every channel,
    // and a clock message has no channel, so it reaches all three.
    const Case cases[] = {
        { juce::MidiMessage::noteOn (3, 60, (juce::uint8) 100), "all three" },
        { juce::MidiMessage::noteOn (5, 60, (juce::uint8) 100), "all five" },
        { juce::MidiMessage::midiClock(), "all three five" },
        { MidiTest::midi ("f0 41 10 f7"), "five three all" },   // SysEx: the last registered first
    };

    for (const auto& c : cases)
    {
        order.clear();
        loopback.deliverNow ("Synth", c.message);
        EXPECT_EQ (juce::String (c.expectedOrder), order.joinIntoString (" ")) << hex (c.message);
    }

    // This also lets go of the three local listeners, so they need no separate removal.
    input->closeDevice();
    EXPECT_FALSE (input->hasDeviceListener (&all)) << "closing empties the listener list";
}

TEST_F (MidiDevice, MidiDeviceOpenAndCloseKeepTheirState)
{
    // The last argument says whether to open the device as well; with false it is only looked up.
    auto* input = devices.getDeviceByName ("Synth", inputDevice, false);
    auto* output = devices.getDeviceByName ("Synth", outputDevice, false);
    ASSERT_NE (nullptr, input);
    ASSERT_NE (nullptr, output);
    EXPECT_TRUE (input->getType());
    EXPECT_FALSE (output->getType());
    EXPECT_FALSE (input->getState());

    EXPECT_TRUE (input->openDevice());
    EXPECT_TRUE (input->openDevice()) << "opening an open device changes nothing";
    // The open state is mirrored in the device's tree, which has to follow both opening and
    // closing.
    EXPECT_TRUE ((bool) input->getDeviceTree().getProperty (Ids::midiDevState));

    // Sending to an input or to a closed output does nothing.
    input->sendMidiMessage (juce::MidiMessage::controllerEvent (1, 1, 1), 0.0);
    output->sendMidiMessage (juce::MidiMessage::controllerEvent (1, 1, 1), 0.0);
    EXPECT_TRUE (loopback.getSentEvents ("Synth").isEmpty());

    RecordingListener listener;
    input->addDeviceListener (&listener);
    input->closeDevice();
    // A second close must leave the same state as the first.
    input->closeDevice();
    EXPECT_FALSE (input->getState());
    EXPECT_FALSE ((bool) input->getDeviceTree().getProperty (Ids::midiDevState));
    EXPECT_FALSE (input->hasDeviceListener (&listener));

    loopback.deliverNow ("Synth", juce::MidiMessage::controllerEvent (1, 1, 1));
    EXPECT_TRUE (listener.getReceived().isEmpty()) << "a closed input passes nothing";
}

TEST_F (MidiDevice, MidiDeviceFailedOpenIsLoggedAndLeavesItClosed)
{
    VorelTest::LogCapture log;
    auto* output = devices.getDeviceByName ("Other", outputDevice, false);
    // Removed after the look-up and without a refresh, so the manager still lists the device and
    // it is the opening that fails.
    loopback.removePort ("Other");

    EXPECT_EQ (output, devices.getDeviceByName ("Other", outputDevice, true)) << "the device is given even so";
    EXPECT_FALSE (output->getState());

    const auto lines = log.deliveredLines();
    EXPECT_TRUE (lines.contains ("VorelMIDIDevice::openDevice failed to open device \"Other\""));
    EXPECT_TRUE (lines.contains ("VorelMidiDeviceManager::getDeviceByName OUT \"Other\" failed to open"));
}

//==============================================================================
TEST (MidiDeviceManagerLists, CountsNamesAndLookUps)
{
    LoopbackManager ports ({});
    auto fixed = std::make_shared<FixedPorts>();
    // Two inputs share the name "B" and differ only in identifier, so the look-up below can show
    // which one it gives.
    fixed->inputs = { juce::MidiDeviceInfo ("A", "id-a"), juce::MidiDeviceInfo ("B", "id-b"), juce::MidiDeviceInfo ("B", "id-b2") };
    fixed->outputs = { juce::MidiDeviceInfo ("C", "id-c") };
    ports.devices().setBackend (fixed);
    auto& devices = ports.devices();

    EXPECT_EQ (3, devices.getNumDevices (inputDevice));
    // Controllers are picked from the input ports, hence the same count as for inputs.
    EXPECT_EQ (3, devices.getNumDevices (controllerDevice));
    EXPECT_EQ (1, devices.getNumDevices (outputDevice));
    EXPECT_EQ (0, devices.getNumDevices (hostInputDevice));
    // An index past the end, or a kind without devices, gives this placeholder rather than an
    // empty name.
    EXPECT_EQ (juce::String ("-- None"), devices.getDeviceName (5, outputDevice));
    EXPECT_EQ (juce::String ("-- None"), devices.getDeviceName (0, serialDevice));
    EXPECT_EQ (juce::String ("C"), devices.getDeviceName (0, outputDevice));
    EXPECT_EQ (juce::StringArray ({ "A", "B", "B" }), devices.getManagedDevices (controllerDevice));
    EXPECT_TRUE (devices.getManagedDevices (oscInputDevice).isEmpty());

    // Exact, case-sensitive names, in the kind's own list, the first of equal names.
    EXPECT_EQ (juce::String ("id-b"), devices.getDeviceByName ("B", inputDevice, false)->getIdentifier());
    // Null for a name in the wrong case, a name from another kind's list, and a kind with no list;
    // below, index 3 is one past the last input.
    EXPECT_EQ (nullptr, devices.getDeviceByName ("b", inputDevice, false));
    EXPECT_EQ (nullptr, devices.getDeviceByName ("C", inputDevice, false));
    EXPECT_EQ (nullptr, devices.getDeviceByName ("A", hostInputDevice, false));
    EXPECT_EQ (nullptr, devices.getDeviceByIndex (3, inputDevice));
    EXPECT_FALSE (devices.isDeviceOpened (0, serialDevice));
}

TEST (MidiDeviceManagerLists, DeviceComboListsTheKindAndSelectsThePanelsDevice)
{
    LoopbackManager ports ({ "C", "D" });
    auto& panel = *ports.fixture.manager->addPanel ({});
    panel.setProperty (Ids::panelMidiOutputDevice, "D", false);

    juce::ComboBox combo;
    ports.devices().fillDeviceCombo (combo, outputDevice, &panel);
    ASSERT_EQ (3, combo.getNumItems());
    EXPECT_EQ (juce::String ("-- None"), combo.getItemText (0));
    // Item ids are the position plus one, because a ComboBox uses id 0 for "nothing selected":
    // None is 1, C is 2, and the panel's D is 3.
    EXPECT_EQ (1, combo.getItemId (0));
    EXPECT_EQ (juce::String ("C"), combo.getItemText (1));
    EXPECT_EQ (2, combo.getItemId (1));
    EXPECT_EQ (3, combo.getSelectedId());

    // Filling again has to clear the three items from before, even when the new kind adds none.
    ports.devices().fillDeviceCombo (combo, hostOutputDevice, &panel);
    EXPECT_EQ (0, combo.getNumItems());
}

TEST (MidiDeviceManagerRefresh, HeldDevicesSurviveAndComeBack)
{
    LoopbackManager ports ({ "Keep", "Gone" });
    auto& devices = ports.devices();
    // These raw pointers are used across both refreshes, so the manager must neither delete nor
    // replace a device when its port goes.
    auto* kept = devices.getDeviceByName ("Keep", inputDevice, true);
    auto* gone = devices.getDeviceByName ("Gone", inputDevice, true);
    RecordingListener listener;
    gone->addDeviceListener (&listener);
    ASSERT_TRUE (gone->getState());

    ports.loopback->removePort ("Gone");
    devices.refreshDevices();

    // The held object is still a device: closed, unlisted, unable to open; the kept one is the same.
    EXPECT_EQ (kept, devices.getDeviceByIndex (0, inputDevice));
    EXPECT_TRUE (kept->getState());
    EXPECT_EQ (1, devices.getNumDevices (inputDevice));
    EXPECT_FALSE (gone->isAvailable());
    EXPECT_FALSE (gone->getState());
    EXPECT_FALSE (gone->openDevice());
    // Calls on a device whose port is gone must do no harm, since its holders may not have noticed
    // yet.
    gone->removeDeviceListener (&listener);
    gone->sendMidiMessage (juce::MidiMessage::midiClock(), 0.0);
    EXPECT_FALSE (devices.getManagerTree().getChildWithProperty (Ids::name, "Gone").isValid())
        << "settings pages no longer list it";

    ports.loopback->addPort ("Gone");
    // Matched by name to the object kept from before, which is available again but not opened by
    // itself.
    devices.refreshDevices();
    EXPECT_EQ (gone, devices.getDeviceByName ("Gone", inputDevice, false)) << "the same object comes back";
    EXPECT_TRUE (gone->isAvailable());
    EXPECT_TRUE (gone->openDevice());
    // Its place in the list is set anew: Keep is 0, Gone is 1.
    EXPECT_EQ (1, gone->getIndex());
}

TEST (MidiDeviceSystemPorts, LoopbackShowsOnlyWithoutMachinePorts)
{
    auto machine = std::make_shared<FixedPorts>();
    auto loopback = std::make_shared<VorelLoopbackMidiBackend>();
    loopback->addPort ("Loop");
    VorelSystemMidiBackend system (machine, loopback);

    // The machine has no ports at this point, so both lists come from the loopback.
    EXPECT_EQ (juce::String ("Loop"), system.getAvailableInputs()[0].name);
    EXPECT_EQ (juce::String ("Loop"), system.getAvailableOutputs()[0].name);

    machine->outputs = { juce::MidiDeviceInfo ("Real", "hw:1") };
    // One machine output is enough to hide the loopback's inputs too, though the machine has no
    // inputs of its own.
    EXPECT_TRUE (system.getAvailableInputs().isEmpty());
    ASSERT_EQ (1, system.getAvailableOutputs().size());
    EXPECT_EQ (juce::String ("Real"), system.getAvailableOutputs()[0].name);

    // A loopback identifier still opens on the loopback, a machine identifier on the machine.
    EXPECT_NE (nullptr, system.openOutput (VorelLoopbackMidiBackend::getIdentifier ("Loop")));
    // FixedPorts opens nothing, so null is the answer when the request goes to the machine.
    EXPECT_EQ (nullptr, system.openOutput ("hw:1"));
}
