#include "application/VorelHostMidiCollector.h"
#include <gtest/gtest.h>

namespace
{
    // The collector's clock, in milliseconds, moved by the tests.
    double clockMs = 0.0;
    double testClock()  { return clockMs; }

    struct Out
    {
        int position;
        std::vector<juce::uint8> bytes;
        bool operator== (const Out& other) const   { return position == other.position && bytes == other.bytes; }
    };

    std::vector<Out> eventsOf (const juce::MidiBuffer& buffer)
    {
        std::vector<Out> out;

        for (const auto m : buffer)
            out.push_back ({ m.samplePosition, { m.data, m.data + m.numBytes } });

        return out;
    }

    // A quarter of a millisecond into the given one, so that truncating to samples is exact.
    void add (VorelHostMidiCollector& c, std::vector<juce::uint8> bytes, double stampMs)
    {
        c.addMessageToQueue (bytes.data(), (int) bytes.size(), (stampMs + 0.25) * 0.001);
    }

    // 1000 Hz: one sample per millisecond keeps the positions readable.
    struct Collector
    {
        Collector()
        {
            clockMs = 10000.0;
            collector.reset (1000.0);
        }

        VorelHostMidiCollector collector { &testClock };
    };
}

TEST (ApplicationHostMidiCollector, PlacesMessagesInTheBlockByTheirStampsAfterTheBlocksOwnEvents)
{
    Collector c;
    add (c.collector, { 0xb0, 1, 1 }, 10002.0);
    add (c.collector, { 0xb0, 2, 2 }, 10005.0);
    add (c.collector, { 0xf0, 0x7d, 0x01, 0xf7 }, 10005.0);
    add (c.collector, { 0xb0, 3, 3 }, 10003.0);   // from another thread, stamped a little earlier

    juce::MidiBuffer block;
    block.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 3);
    block.addEvent (juce::MidiMessage::noteOn (1, 61, (juce::uint8) 100), 60);

    // Ten milliseconds passed: ten of the 64 samples, so the messages sit in the block's last ten.
    clockMs = 10010.0;
    c.collector.removeNextBlockOfMessages (block, 64);

    const std::vector<Out> expected {
        { 3, { 0x90, 60, 100 } },
        { 56, { 0xb0, 1, 1 } },
        { 57, { 0xb0, 3, 3 } },
        { 59, { 0xb0, 2, 2 } },
        { 59, { 0xf0, 0x7d, 0x01, 0xf7 } },
        { 60, { 0x90, 61, 100 } },
    };
    EXPECT_EQ (expected, eventsOf (block));
    EXPECT_EQ (0, c.collector.getNumPending());

    // Nothing arrived since: the next block keeps its own events only.
    juce::MidiBuffer next;
    next.addEvent (juce::MidiMessage::noteOff (1, 60), 0);
    clockMs = 10020.0;
    c.collector.removeNextBlockOfMessages (next, 64);
    EXPECT_EQ ((std::vector<Out> { { 0, { 0x80, 60, 0 } } }), eventsOf (next));
}

TEST (ApplicationHostMidiCollector, SqueezesALongWaitIntoTheBlockAndDropsWhatIsStale)
{
    Collector c;

    // 128 ms passed for a 32-sample block: positions are scaled down by four.
    add (c.collector, { 0xb0, 1, 1 }, 10000.0);
    add (c.collector, { 0xb0, 2, 2 }, 10064.0);
    add (c.collector, { 0xb0, 3, 3 }, 10127.0);
    clockMs = 10128.0;
    juce::MidiBuffer block;
    c.collector.removeNextBlockOfMessages (block, 32);
    EXPECT_EQ ((std::vector<Out> { { 0, { 0xb0, 1, 1 } }, { 16, { 0xb0, 2, 2 } }, { 31, { 0xb0, 3, 3 } } }),
               eventsOf (block));

    // More than 32 blocks' worth passed: only the last 32 blocks' worth is kept.
    add (c.collector, { 0xb0, 4, 4 }, 10200.0);
    add (c.collector, { 0xb0, 5, 5 }, 11100.0);
    clockMs = 11128.0;
    block.clear();
    c.collector.removeNextBlockOfMessages (block, 16);
    EXPECT_EQ ((std::vector<Out> { { 15, { 0xb0, 5, 5 } } }), eventsOf (block));

    // With no host taking them, messages more than a second older than the newest go.
    add (c.collector, { 0xb0, 6, 6 }, 20000.0);
    add (c.collector, { 0xb0, 7, 7 }, 20500.0);
    add (c.collector, { 0xb0, 8, 8 }, 21200.0);
    EXPECT_EQ (2, c.collector.getNumPending());
}

TEST (ApplicationHostMidiCollector, StaysBoundedAndRefusesWhatNoBufferCouldHold)
{
    Collector c;
    std::vector<juce::uint8> sysex (1000, 0x01);
    sysex.front() = 0xf0;
    sysex.back() = 0xf7;

    // All within one millisecond: only the byte bound applies; the newest are kept.
    for (int i = 0; i < 3000; ++i)
    {
        sysex[1] = (juce::uint8) (i & 0x7f);
        add (c.collector, sysex, 10000.0);
    }

    EXPECT_EQ (VorelHostMidiCollector::maxPendingBytes / 1000, c.collector.getNumPending());

    std::vector<juce::uint8> huge (0x10000, 0x01);
    huge.front() = 0xf0;
    huge.back() = 0xf7;
    c.collector.reset (1000.0);
    add (c.collector, huge, 10000.0);
    c.collector.addMessageToQueue (huge.data(), 0, 10.0);
    c.collector.addMessageToQueue (nullptr, 3, 10.0);
    c.collector.addMessageToQueue (huge.data(), 3, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (0, c.collector.getNumPending());

    // Equal stamps leave in their order of arrival.
    for (int i = 0; i < 3; ++i)
        add (c.collector, { 0xb0, (juce::uint8) i, 0 }, 10000.0);

    juce::MidiBuffer block;
    clockMs = 10001.0;
    c.collector.removeNextBlockOfMessages (block, 8);
    EXPECT_EQ ((std::vector<Out> { { 7, { 0xb0, 0, 0 } }, { 7, { 0xb0, 1, 0 } }, { 7, { 0xb0, 2, 0 } } }),
               eventsOf (block));
}
