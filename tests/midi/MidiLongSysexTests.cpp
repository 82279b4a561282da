// SysEx longer than a framework MIDI buffer can hold (sample and bank dumps): wherever outside MIDI
// goes into such a buffer it is sent whole another way or dropped with a log line naming its size,
// and the buffer stays sound for what comes after it.
#include "midi/MidiInputTestSupport.h"
#include "midi/MidiTestSupport.h"
#include "midi/VorelMidiBufferAppender.h"
#include "midi/VorelMidiBytes.h"

using namespace MidiInputTest;

namespace
{
    // F0, numBytes - 2 data bytes, F7.
    juce::MidiMessage sysexOfSize (int numBytes)
    {
        // The block starts uninitialised, so the writes below must cover all of it. numBytes has
        // to be at least 2, as F0 and F7 need a byte each; 3 gives f0 01 f7.
        juce::HeapBlock<juce::uint8> bytes ((size_t) numBytes);
        bytes[0] = 0xf0;

        // The mask keeps data bytes within 0..127, so none of them can look like a status byte or
        // an early F7.
        for (int i = 1; i < numBytes - 1; ++i)
            bytes[i] = (juce::uint8) (i & 0x7f);

        bytes[numBytes - 1] = 0xf7;
        return juce::MidiMessage (bytes.get(), numBytes);
    }

    bool sameBytes (const juce::MidiMessage& a, const juce::MidiMessage& b)
    {
        // The sizes are compared first, so memcmp never reads past the end of the shorter message.
        return a.getRawDataSize() == b.getRawDataSize()
            && std::memcmp (a.getRawData(), b.getRawData(), (size_t) a.getRawDataSize()) == 0;
    }

    // The sizes of the issue: the buffer's own limit, its 16-bit size just exceeded, and a 1 MB dump.
    const int longSizes[] = { 65535, 65541, 1 << 20 };

    struct MidiLongSysex : public ::testing::Test, public PanelWithPorts
    {
        juce::MidiMessage cc (int number, int value)   { return juce::MidiMessage::controllerEvent (1, number, value); }

        bool loggedDropOf (int numBytes)
        {
            // Lets pending messages run first, so that lines delivered through the message loop
            // are there before the search.
            VorelTest::runMessageLoopUntilIdle();

            for (const auto& line : capture.deliveredLines())
                if (line.contains ("of " + juce::String (numBytes) + " bytes") && line.contains ("dropped"))
                    return true;

            return false;
        }

        VorelTest::LogCapture capture;
    };
}

TEST (MidiLongSysexBuffer, TheAppenderRefusesWhatTheBufferCannotHoldAndStaysSound)
{
    struct Case { int size; bool fits; };
    // The second and third entries sit on either side of the limit. Cut to 16 bits, 65541 would
    // become 5 and 1 << 20 would become 0, so a size stored unchecked would look small and valid.
    const Case cases[] = {
        { 3, true }, { VorelMidiBytes::maxBufferedMessageBytes, true },
        { VorelMidiBytes::maxBufferedMessageBytes + 1, false }, { 65535, false }, { 65541, false }, { 1 << 20, false },
    };

    for (const auto& c : cases)
    {
        juce::MidiBuffer buffer;
        VorelMidiBufferAppender appender (buffer);
        const auto big = sysexOfSize (c.size);
        const auto note = juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100);

        // The notes at 1 and 3 surround the big message, so the last one shows that a refused add
        // leaves the buffer usable.
        EXPECT_TRUE (appender.add (note, 1));
        EXPECT_EQ (c.fits, appender.add (big, 2)) << c.size;
        EXPECT_TRUE (appender.add (note, 3));

        // Counting, finding the last event and inserting before the end all walk the buffer by its
        // 16-bit sizes: they must come out right.
        EXPECT_EQ (c.fits ? 3 : 2, buffer.getNumEvents()) << c.size;
        // The last time is 3 in both cases, because the closing note is added whether or not the
        // big message was taken.
        EXPECT_EQ (3, buffer.getLastEventTime()) << c.size;
        // Time 0 puts this note before everything else. With a big message that fits, the order is
        // then note, note, big, note, which is the size list 3, 3, size, 3 checked below.
        buffer.addEvent (note, 0);
        EXPECT_EQ (c.fits ? 4 : 3, buffer.getNumEvents()) << c.size;

        juce::Array<int> sizes;

        for (const auto metadata : buffer)
            sizes.add (metadata.numBytes);

        EXPECT_EQ (c.fits ? juce::Array<int> ({ 3, 3, c.size, 3 }) : juce::Array<int> ({ 3, 3, 3 }), sizes) << c.size;
    }
}

TEST_F (MidiLongSysex, DeviceToDeviceThruSendsALongSysexWholeAtOnce)
{
    panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
    panel.setProperty (Ids::panelMidiThruD2D, true, false);

    for (const int size : longSizes)
    {
        // Cleared for each size, so the count of three belongs to this round alone.
        ports.loopback->clearSentEvents();
        const auto big = sysexOfSize (size);
        receive ({ cc (7, 1), big, cc (7, 2) });

        const auto sent = ports.loopback->getSentEvents ("Synth Out");
        ASSERT_EQ (3, sent.size()) << size;

        int whole = 0;
        juce::StringArray small;

        for (const auto& e : sent)
        {
            // The long message is picked out by its size and compared byte for byte, while the
            // short ones are listed as hex. Its place among them is therefore not checked, only
            // that it came once and that the two controllers kept their order.
            if (e.message.getRawDataSize() == size)
                whole += sameBytes (e.message, big) ? 1 : 0;
            else
                small.add (hex (e.message));
        }

        EXPECT_EQ (1, whole) << size;
        EXPECT_EQ (juce::String ("b0 07 01,b0 07 02"), small.joinIntoString (",")) << size;
    }

    // The scripts get it whole as well.
    const auto big = sysexOfSize (65541);
    // Drains what the loop above left for the scripts before the list is cleared; a late arrival
    // would otherwise count towards the single message expected below.
    VorelTest::runMessageLoopUntilIdle();
    receivedMidi.received.clear();
    receive ({ big });
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return receivedMidi.received.size() == 1; }));
    // Stops the test here if nothing arrived, since the next line reads element 0.
    ASSERT_EQ (1, receivedMidi.received.size());
    EXPECT_TRUE (sameBytes (receivedMidi.received[0], big));
}

TEST_F (MidiLongSysex, DeviceToHostThruDropsALongSysexWithALogLine)
{
    panel.setProperty (Ids::panelMidiThruD2H, true, false);

    // Runs with and without channelizing, as the drop and its log line must not depend on that
    // setting.
    for (const bool channelize : { false, true })
    {
        panel.setProperty (Ids::panelMidiThruD2HChannelize, channelize, false);

        for (const int size : longSizes)
        {
            host.received.clear();
            // The SysEx sits between two controllers, so the second one proves that the route goes
            // on working after the drop.
            receive ({ cc (7, 1), sysexOfSize (size), cc (7, 2) });

            EXPECT_EQ (juce::String ("b0 07 01,b0 07 02"), hexes (host.getReceived()).joinIntoString (",")) << size;
            EXPECT_TRUE (loggedDropOf (size)) << size;
        }
    }
}

TEST_F (MidiLongSysex, HostMidiWithANearly64KSysexIsReadSafely)
{
    // The framework's buffer takes 65,535 bytes, but its own walks then run past the event.
    panel.setProperty (Ids::panelMidiInputFromHostCompare, true, false);
    auto& m = make (VorelMidiMessageType::CC, 7, 1);
    startMatching();

    juce::MidiBuffer fromHost;
    fromHost.addEvent (cc (7, 5), 0);
    fromHost.addEvent (sysexOfSize (65535), 4);

    thread.handleMidiBufferFromDevice (fromHost);
    thread.processMidiBuffers();

    // The controller lies before the SysEx in the same buffer and must still be matched although
    // its neighbour is dropped.
    EXPECT_EQ (5, m.getProcessor().getValue());
    EXPECT_TRUE (loggedDropOf (65535));
}

TEST_F (MidiLongSysex, ADeviceSendsALongMessageWholeAtOnce)
{
    panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
    // Takes the device from the manager and sends to it directly, so neither the input thread nor
    // a thru route is involved.
    auto* device = ports.fixture.manager->getMidiDeviceManager().getDeviceByName ("Synth Out", outputDevice, true);
    ASSERT_NE (nullptr, device);

    // Starts with the largest size the appender accepts and goes on beyond it, so a change of
    // sending method at the limit would show.
    for (const int size : { VorelMidiBytes::maxBufferedMessageBytes, 65535, 65541, 1 << 20 })
    {
        ports.loopback->clearSentEvents();
        const auto big = sysexOfSize (size);
        device->sendMidiMessage (big, 0.0);

        // Read straight after sending with no polling, so the whole message must have left within
        // the call.
        const auto sent = ports.loopback->getSentEvents ("Synth Out");
        ASSERT_EQ (1, sent.size()) << size;
        EXPECT_TRUE (sameBytes (sent[0].message, big)) << size;
    }
}
