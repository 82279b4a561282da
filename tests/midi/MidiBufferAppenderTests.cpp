/*
 * Holds the appender to the framework's own result: the same events go through
 * VorelMidiBufferAppender and through juce::MidiBuffer::addEvent, and the raw storage of the two
 * buffers must be equal byte for byte. Comparing storage rather than messages also covers the
 * position and length kept in front of each event.
 */
#include "midi/VorelMidiBufferAppender.h"
#include <gtest/gtest.h>

namespace
{
    struct Event
    {
        std::vector<juce::uint8> bytes;
        int position;
    };

    juce::MidiBuffer byFramework (const std::vector<Event>& events)
    {
        juce::MidiBuffer buffer;

        for (const auto& e : events)
            buffer.addEvent (e.bytes.data(), (int) e.bytes.size(), e.position);

        return buffer;
    }

    std::vector<juce::uint8> bytesOf (const juce::MidiBuffer& buffer)
    {
        return { buffer.data.begin(), buffer.data.end() };
    }
}

TEST (MidiBufferAppender, FillsBuffersExactlyAsTheFrameworkDoes)
{
    // Asserted first, since comparing raw storage means nothing if the appender's idea of the
    // layout is wrong.
    ASSERT_TRUE (VorelMidiBufferAppender::layoutMatches());

    struct Case
    {
        const char* what;
        std::vector<Event> events;
    };

    // Traced for the second case: positions 10, 5, 5, 20 must be stored as 5, 5, 10, 20, that is
    // 80, b0, 90, e0.
    const Case cases[] = {
        { "in order, equal positions keep their order",
          { { { 0x90, 60, 100 }, 0 }, { { 0xb0, 7, 1 }, 0 }, { { 0xc0, 5 }, 3 }, { { 0xf8 }, 3 } } },
        { "an earlier event goes before later ones and after equal ones",
          { { { 0x90, 60, 100 }, 10 }, { { 0x80, 60, 0 }, 5 }, { { 0xb0, 1, 2 }, 5 }, { { 0xe0, 0, 64 }, 20 } } },
        { "SysEx ends at its F7; bytes after it are not part of the event",
          { { { 0xf0, 0x43, 0x10, 0xf7, 0x99, 0x98 }, 1 }, { { 0xf0, 0x01, 0x02 }, 2 } } },
        { "a short message given with extra bytes keeps its own length",
          { { { 0xc0, 5, 6, 7 }, 0 }, { { 0x90, 1, 2, 3, 4 }, 1 } } },
        { "running status and meta events take the framework's parsing",
          { { { 0x40, 0x40 }, 0 }, { { 0xff, 0x2f, 0x00 }, 1 }, { { 0x90, 1, 2 }, 1 } } },
    };

    for (const auto& c : cases)
    {
        juce::MidiBuffer ours;
        VorelMidiBufferAppender appender (ours);

        for (const auto& e : c.events)
            appender.add (e.bytes.data(), (int) e.bytes.size(), e.position);

        EXPECT_EQ (bytesOf (byFramework (c.events)), bytesOf (ours)) << c.what;
    }
}

TEST (MidiBufferAppender, ContinuesABufferThatHoldsEventsAlready)
{
    juce::MidiBuffer ours;
    ours.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 50);

    std::vector<Event> later { { { 0xb0, 1, 1 }, 40 }, { { 0xb0, 2, 2 }, 50 }, { { 0xb0, 3, 3 }, 60 } };
    // Made only after the buffer holds an event at 50, so it has to respect what is there: 40 goes
    // in front, the new 50 behind the old one, 60 last.
    VorelMidiBufferAppender appender (ours);

    for (const auto& e : later)
        appender.add (e.bytes.data(), (int) e.bytes.size(), e.position);

    std::vector<Event> all { { { 0x90, 60, 100 }, 50 } };
    all.insert (all.end(), later.begin(), later.end());
    EXPECT_EQ (bytesOf (byFramework (all)), bytesOf (ours));
}
