#include "application/VorelHostMidiCollector.h"
#include "midi/VorelMidiBufferAppender.h"
#include <cmath>

namespace
{
    // A buffer event holds at most this many bytes.
    // What the host's MIDI buffer holds; senders log what is longer.
    constexpr int maxEventBytes = VorelMidiBytes::maxBufferedMessageBytes;

    int clampToInt (double x) noexcept
    {
        if (! (x > -2147483648.0))
            return std::numeric_limits<int>::min();

        if (x >= 2147483647.0)
            return std::numeric_limits<int>::max();

        return (int) x;
    }
}

//==============================================================================
void VorelHostMidiCollector::Store::clear() noexcept
{
    events.clearQuick();
    bytes.clearQuick();
    head = 0;
    liveBytes = 0;
    newest = 0.0;
}

void VorelHostMidiCollector::Store::add (const juce::uint8* data, int numBytes, double timeStamp)
{
    if (size() == 0)
        newest = timeStamp;

    events.add ({ timeStamp, bytes.size(), numBytes, 0 });
    bytes.addArray (data, numBytes);
    liveBytes += numBytes;
    newest = juce::jmax (newest, timeStamp);
}

void VorelHostMidiCollector::Store::dropBefore (double oldestToKeep) noexcept
{
    // Arrival order is nearly stamp order: only the front is looked at.
    while (head < events.size() && events.getReference (head).timeStamp < oldestToKeep)
        liveBytes -= events.getReference (head++).numBytes;

    compact();
}

void VorelHostMidiCollector::Store::dropOldestUntilBytesFit (int bytesToAdd) noexcept
{
    while (head < events.size() && liveBytes + bytesToAdd > maxPendingBytes)
        liveBytes -= events.getReference (head++).numBytes;

    compact();
}

void VorelHostMidiCollector::Store::compact() noexcept
{
    if (head == events.size())
    {
        const auto keepNewest = newest;
        clear();
        newest = keepNewest;
        return;
    }

    // Moved down only once the dropped part outweighs the rest, so adding stays constant on average.
    if (head < 256 || head * 2 < events.size())
        return;

    const int firstByte = events.getReference (head).offset;
    bytes.removeRange (0, firstByte);
    events.removeRange (0, head);
    head = 0;

    for (auto& event : events)
        event.offset -= firstByte;
}

//==============================================================================
VorelHostMidiCollector::VorelHostMidiCollector (Clock clockToUse)
    : clock (clockToUse)
{
    pending.events.ensureStorageAllocated (1024);
    pending.bytes.ensureStorageAllocated (8192);
    taken.events.ensureStorageAllocated (1024);
    taken.bytes.ensureStorageAllocated (8192);
    merged.ensureSize (8192);
    lastCallbackMs = clock();
}

void VorelHostMidiCollector::reset (double newSampleRate)
{
    const juce::ScopedLock sl (lock);
    pending.clear();
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;
    lastCallbackMs = clock();
}

void VorelHostMidiCollector::addMessageToQueue (const juce::MidiMessage& message)
{
    addMessageToQueue (message.getRawData(), message.getRawDataSize(), message.getTimeStamp());
}

void VorelHostMidiCollector::addMessageToQueue (const juce::uint8* bytes, int numBytes, double timeStampSeconds)
{
    if (bytes == nullptr || numBytes <= 0 || numBytes > maxEventBytes || ! std::isfinite (timeStampSeconds))
        return;

    const juce::ScopedLock sl (lock);
    pending.dropOldestUntilBytesFit (numBytes);
    pending.add (bytes, numBytes, timeStampSeconds);

    // What a host has not taken within a second of the newest message is stale.
    pending.dropBefore (pending.newest - 1.0);
}

int VorelHostMidiCollector::getNumPending() const
{
    const juce::ScopedLock sl (lock);
    return pending.size();
}

void VorelHostMidiCollector::removeNextBlockOfMessages (juce::MidiBuffer& buffer, int numSamples)
{
    numSamples = juce::jmax (1, numSamples);
    double previousCallbackMs = 0.0, elapsedMs = 0.0, rate = 44100.0;

    {
        const juce::ScopedTryLock sl (lock);

        if (! sl.isLocked())
            return;

        const double nowMs = clock();
        previousCallbackMs = lastCallbackMs;
        elapsedMs = nowMs - lastCallbackMs;
        lastCallbackMs = nowMs;
        rate = sampleRate;

        if (pending.size() == 0)
            return;

        // Storage changes hands; neither side allocates or frees.
        pending.events.swapWith (taken.events);
        pending.bytes.swapWith (taken.bytes);
        std::swap (pending.head, taken.head);
        std::swap (pending.liveBytes, taken.liveBytes);
        std::swap (pending.newest, taken.newest);
        pending.clear();
    }

    placeEvents (previousCallbackMs, elapsedMs, rate, numSamples);

    merged.clear();
    VorelMidiBufferAppender out (merged);
    auto existing = buffer.cbegin();
    const auto existingEnd = buffer.cend();

    for (int i = taken.head; i < taken.events.size(); ++i)
    {
        const auto& event = taken.events.getReference (i);

        if (event.position < 0)
            continue;

        for (; existing != existingEnd && (*existing).samplePosition <= event.position; ++existing)
            out.add ((*existing).data, (*existing).numBytes, (*existing).samplePosition);

        out.add (taken.bytes.begin() + event.offset, event.numBytes, event.position);
    }

    for (; existing != existingEnd; ++existing)
        out.add ((*existing).data, (*existing).numBytes, (*existing).samplePosition);

    buffer.swapWith (merged);
    taken.clear();
}

void VorelHostMidiCollector::placeEvents (double previousCallbackMs, double elapsedMs, double rate, int numSamples)
{
    // Sample positions since the last block, by the stamps; then fitted into this block: when more
    // time passed than the block covers, squeezed (at most 32 blocks' worth, the oldest beyond that
    // dropped), otherwise moved to its end.
    int numSourceSamples = juce::jmax (1, clampToInt (std::round (elapsedMs * 0.001 * rate)));
    juce::int64 startSample = 0;
    juce::int64 scale = 0;
    const int maxBlockLengthToUse = (int) juce::jmin ((juce::int64) numSamples << 5, (juce::int64) std::numeric_limits<int>::max());

    if (numSourceSamples > numSamples)
    {
        if (numSourceSamples > maxBlockLengthToUse)
        {
            startSample = numSourceSamples - maxBlockLengthToUse;
            numSourceSamples = maxBlockLengthToUse;
        }

        scale = ((juce::int64) numSamples << 10) / numSourceSamples;
    }

    auto* begin = taken.events.begin() + taken.head;
    auto* end = taken.events.end();

    for (auto* event = begin; event != end; ++event)
    {
        const auto source = (juce::int64) clampToInt ((event->timeStamp - 0.001 * previousCallbackMs) * rate);

        if (scale != 0)
        {
            // Marked as dropped: before the part of the elapsed time the block can hold.
            event->position = source < startSample
                                ? -1
                                : (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1, ((source - startSample) * scale) >> 10);
        }
        else
        {
            event->position = (int) juce::jlimit ((juce::int64) 0, (juce::int64) numSamples - 1,
                                                  source + (numSamples - numSourceSamples));
        }
    }

    // Stamps from several threads can arrive slightly out of order: a stable insertion sort, in
    // place, which costs one pass when they are in order.
    for (auto* event = begin + 1; event < end; ++event)
    {
        if (event->position >= (event - 1)->position)
            continue;

        const auto moving = *event;
        auto* slot = event;

        for (; slot > begin && (slot - 1)->position > moving.position; --slot)
            *slot = *(slot - 1);

        *slot = moving;
    }
}
