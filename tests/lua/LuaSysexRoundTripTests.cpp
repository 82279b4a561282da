/*
 * Runs scripts in a panel with looped-back MIDI ports and plays the synthesizer's part itself.
 * What a script sends to "Synth Out" is recorded by a listener on the input side of that port; an
 * answer goes in at "Synth In" and ends in a script hook. Delivery takes time, so both directions
 * are polled with a limit, and a listener must be attached before the script sends.
 */
#include "midi/MidiInputTestSupport.h"

// A dump request the way a panel's script makes one: the request is built from a template and sent
// to the synthesizer's port, the synthesizer answers with a DSI-packed dump, and the script that
// receives the answer unpacks it into modulator values.
namespace
{
    using namespace MidiInputTest;

    struct LuaSysexRoundTrip : public ::testing::Test, public PanelWithPorts
    {
        LuaSysexRoundTrip()
        {
            panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
            panel.setProperty (Ids::panelMidiInputDevice, "Synth In", false);
            auto& cutoff = make (VorelMidiMessageType::CC, 74, 1);
            cutoff.setProperty (Ids::name, "Cutoff", false);
            // The dump sets this one to 0x85, which is 133 and would not fit a maximum of 127.
            cutoff.setProperty (Ids::modulatorMax, 255, false);
            make (VorelMidiMessageType::CC, 71, 1).setProperty (Ids::name, "Resonance", false);
        }

        bool runScript (const juce::String& code)
        {
            const bool ok = panel.getLuaManager()->runCode (code, "test");
            EXPECT_TRUE (ok) << panel.getLuaManager()->getLastError();
            return ok;
        }
    };
}

TEST_F (LuaSysexRoundTrip, ADumpRequestIsAnsweredAndParsedByTheScript)
{
    // In the reply, byte 4 is 0x40 where the request has 0x10, byte 5 is the program and the
    // packed data starts at 6. Of its 10 bytes, 10 - 7 = 3 are packed data, without the closing
    // f7. 'dump' is set last, as the loop below takes it as the sign that the values are in.
    addHook (Ids::luaPanelMidiReceived, "onDump",
             "function onDump(message)\n"
             "  local d = message:getData()\n"
             "  if d:getByte(0) ~= 0xf0 or d:getByte(4) ~= 0x40 then return end\n"
             "  local values = utils.unpackDsiData(d:getRange(6, d:getSize() - 7))\n"
             "  panel:getModulator('Cutoff'):setValue(values:getByte(0), false)\n"
             "  panel:getModulator('Resonance'):setValue(values:getByte(1), false)\n"
             "  panel:setPropertyString('dump', 'program ' .. d:getByte(5) .. ': ' .. values:toHexString(1))\n"
             "end");

    auto* synthIn = ports.devices().getDeviceByName ("Synth Out", inputDevice, true);
    ASSERT_NE (nullptr, synthIn);
    RecordingListener synth;
    synthIn->addDeviceListener (&synth);

    // gsub returns the text and a count; the extra parentheses drop the count, so the constructor
    // gets the text alone.
    ASSERT_TRUE (runScript ("local template = 'F0 42 30 00 10 pp F7'\n"
                            "local request = VorelMidiMessage((string.gsub(template, 'pp', string.format('%02X', 5))))\n"
                            "panel:sendMidiMessageNow(request)"));

    juce::Array<juce::MidiMessage> requests;

    // Waits at most about 2 s, 200 rounds of 10 ms, and stops at the first message.
    for (int i = 0; i < 200 && requests.isEmpty(); ++i)
    {
        ports.loopback->waitUntilDelivered();
        requests = synth.getReceived();

        if (requests.isEmpty())
            juce::Thread::sleep (10);
    }

    // Removed before the next ASSERT, which may leave the test and end the local listener while
    // the device still refers to it.
    synthIn->removeDeviceListener (&synth);
    ASSERT_EQ (1, requests.size());
    EXPECT_EQ (juce::String ("f0 42 30 00 10 05 f7"), hex (requests[0]));

    // The synthesizer's answer: the dump of program 5, two values DSI-packed (0x85 has its top bit set).
    const auto program = requests[0].getSysExData()[4];
    juce::MemoryBlock packed;
    // The first byte carries the top bits of those after it: bit 0 of 01 turns 05 into 0x85, and
    // 33 stays as it is.
    packed.loadFromHexString ("01 05 33");
    juce::MemoryBlock reply;
    reply.loadFromHexString ("f0 42 30 00 40");
    // getSysExData leaves out the leading f0, so its index 4 is byte 5 of the request, the program
    // number 05.
    reply.append (&program, 1);
    reply.append (packed.getData(), packed.getSize());
    // Loading replaces the block's content, so the bytes so far are turned to hex and loaded again
    // together with the closing f7.
    reply.loadFromHexString (juce::String::toHexString (reply.getData(), (int) reply.getSize()) + " f7");
    ports.loopback->deliverNow ("Synth In", juce::MidiMessage (reply.getData(), (int) reply.getSize()));

    for (int i = 0; i < 200 && panel.getProperty ("dump").toString().isEmpty(); ++i)
    {
        // Buffers first, then the message loop, so that what the first step leaves for the message
        // thread is handled in the same round.
        thread.processMidiBuffers();
        VorelTest::runMessageLoopUntilIdle();

        if (panel.getProperty ("dump").toString().isEmpty())
            juce::Thread::sleep (10);
    }

    EXPECT_EQ (juce::String ("program 5: 85 33"), panel.getProperty ("dump").toString());
    EXPECT_EQ (0x85, panel.getModulatorByName ("Cutoff")->getValue());
    EXPECT_EQ (0x33, panel.getModulatorByName ("Resonance")->getValue());
}

TEST_F (LuaSysexRoundTrip, FrameworkMessagesAndBuffersFromAScriptReachTheOutput)
{
    auto* synthIn = ports.devices().getDeviceByName ("Synth Out", inputDevice, true);
    ASSERT_NE (nullptr, synthIn);
    RecordingListener synth;
    synthIn->addDeviceListener (&synth);

    // The buffer orders its events by position, so the program change at 0 goes out ahead of the
    // controller at 1 although it was added later. Channel 2 gives the status b1, and a program
    // change has two bytes, so its third argument does not appear.
    ASSERT_TRUE (runScript ("panel:sendMidi(MidiMessage.createSysExMessage(MemoryBlock('42 30 00')), 0)\n"
                            "local b = MidiBuffer()\n"
                            "b:addEvent(MidiMessage.controllerEvent(2, 74, 100), 1)\n"
                            "b:addEvent(MidiMessage(0xc1, 7, 0), 0)\n"
                            "panel:sendMidi(b, 0)"));

    juce::Array<juce::MidiMessage> received;

    for (int i = 0; i < 200 && received.size() < 3; ++i)
    {
        ports.loopback->waitUntilDelivered();
        received = synth.getReceived();

        if (received.size() < 3)
            juce::Thread::sleep (10);
    }

    synthIn->removeDeviceListener (&synth);
    ASSERT_EQ (3, received.size());
    EXPECT_EQ (juce::String ("f0 42 30 00 f7"), hex (received[0]));
    EXPECT_EQ (juce::String ("c1 07"), hex (received[1]));
    EXPECT_EQ (juce::String ("b1 4a 64"), hex (received[2]));
}
