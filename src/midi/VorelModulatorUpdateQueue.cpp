#include "midi/VorelModulatorUpdateQueue.h"
#include "midi/VorelQueuedUpdater.h"
#include <stdexcept>

// The drain timer is on the framework's shutdown list, so that it stops before the message
// manager goes; a later framework start makes a new one when an updater is added.
struct VorelModulatorUpdateQueue::DrainTimer : public juce::Timer,
                                               public juce::DeletedAtShutdown
{
    explicit DrainTimer (VorelModulatorUpdateQueue& queueToDrain) : queue (queueToDrain)
    {
        startTimer (drainIntervalMs);
    }

    ~DrainTimer() override
    {
        stopTimer();
        const juce::ScopedLock sl (queue.registryLock);

        if (queue.timer == this)
            queue.timer = nullptr;
    }

    void timerCallback() override
    {
        queue.drain();
    }

    VorelModulatorUpdateQueue& queue;
};

VorelModulatorUpdateQueue& VorelModulatorUpdateQueue::getInstance()
{
    // Never destroyed: updaters of static lifetime may outlive any order of static destruction.
    static auto* instance = new VorelModulatorUpdateQueue();
    return *instance;
}

VorelModulatorUpdateQueue::VorelModulatorUpdateQueue()
    : cells (new Cell[(size_t) ringSize]),
      chunks (new std::atomic<SlotChunk*>[(size_t) maxChunks]())
{
    for (size_t i = 0; i < (size_t) ringSize; ++i)
        cells[i].sequence.store ((juce::uint32) i, std::memory_order_relaxed);

    for (size_t i = 0; i < (size_t) maxChunks; ++i)
        chunks[i].store (nullptr, std::memory_order_relaxed);
}

juce::uint32 VorelModulatorUpdateQueue::add (VorelQueuedUpdater& updater)
{
    juce::uint32 slot = 0;

    {
        const juce::ScopedLock sl (registryLock);

        if (! freeSlots.empty())
        {
            slot = freeSlots.back();
            freeSlots.pop_back();
        }
        else
        {
            if (slotsInUse >= (juce::uint32) maxChunks * (juce::uint32) SlotChunk::size)
                throw std::length_error ("VorelModulatorUpdateQueue: no slot left for another updater");

            slot = slotsInUse++;
        }

        while (slot >= slotLimit.load (std::memory_order_relaxed))
        {
            ownedChunks.push_back (std::make_unique<SlotChunk>());
            auto* chunk = ownedChunks.back().get();

            for (int i = 0; i < SlotChunk::size; ++i)
            {
                chunk->updaters[i].store (nullptr, std::memory_order_relaxed);
                chunk->marks[i].store (0, std::memory_order_relaxed);
                chunk->words[i].store (0, std::memory_order_relaxed);
            }

            chunks[ownedChunks.size() - 1].store (chunk, std::memory_order_release);
            slotLimit.store ((juce::uint32) (ownedChunks.size() * (size_t) SlotChunk::size), std::memory_order_release);
        }

        auto& chunk = chunkOf (slot);
        chunk.marks[indexIn (slot)].store (0, std::memory_order_release);
        chunk.updaters[indexIn (slot)].store (&updater, std::memory_order_seq_cst);
    }

    ensureTimer();
    return slot;
}

void VorelModulatorUpdateQueue::remove (juce::uint32 slot)
{
    {
        const juce::ScopedLock sl (registryLock);

        if (slot < slotsInUse)
        {
            auto& entry = chunkOf (slot).updaters[indexIn (slot)];

            // A queued entry of the slot may still come; a new updater of the slot is unmarked then.
            if (entry.load (std::memory_order_relaxed) != nullptr)
            {
                entry.store (nullptr, std::memory_order_release);

                // The drain takes the mark before it reads the updater, and this touches the mark
                // after the updater is gone: the two touches are ordered, so either the drain finds
                // no updater, or this finds the drain's handlingSlot below.
                chunkOf (slot).marks[indexIn (slot)].fetch_or (0, std::memory_order_acq_rel);
                freeSlots.push_back (slot);
            }
        }

        // With the last updater gone, slots count from the first again; the chunks stay, as the drain
        // reads them without a lock.
        if (freeSlots.size() == (size_t) slotsInUse)
        {
            slotsInUse = 0;
            freeSlots = {};
        }
    }

    // Off the message thread, an updater whose handler runs waits for it to end (on the message
    // thread the handler itself may be what removes it). The drain finds no updater in the slot
    // from here on, so only a handler that started already can be running.
    if (! juce::MessageManager::existsAndIsCurrentThread())
        while (handlingSlot.load (std::memory_order_acquire) == slot)
            juce::Thread::yield();
}

std::atomic<juce::uint8>& VorelModulatorUpdateQueue::getPendingMark (juce::uint32 slot)
{
    const juce::ScopedLock sl (registryLock);
    return chunkOf (slot).marks[indexIn (slot)];
}

std::atomic<juce::uint64>& VorelModulatorUpdateQueue::getUpdateWord (juce::uint32 slot)
{
    const juce::ScopedLock sl (registryLock);
    return chunkOf (slot).words[indexIn (slot)];
}

void VorelModulatorUpdateQueue::ensureTimer()
{
    auto* mm = juce::MessageManager::getInstanceWithoutCreating();

    if (mm == nullptr)
        return;

    if (mm->isThisTheMessageThread())
    {
        const juce::ScopedLock sl (registryLock);
        timerRequested = false;

        if (timer == nullptr)
            timer = new DrainTimer (*this);

        return;
    }

    {
        const juce::ScopedLock sl (registryLock);

        if (timer != nullptr || timerRequested)
            return;

        timerRequested = true;
    }

    juce::MessageManager::callAsync ([] { getInstance().ensureTimer(); });
}

void VorelModulatorUpdateQueue::push (juce::uint32 slot) noexcept
{
    // A bounded many-producer ring: each cell's sequence says whose turn it is.
    auto position = enqueuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        auto& cell = cells[position & (size_t) (ringSize - 1)];
        const auto sequence = cell.sequence.load (std::memory_order_acquire);
        const auto difference = (std::int32_t) (sequence - (juce::uint32) position);

        if (difference == 0)
        {
            if (enqueuePosition.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
            {
                cell.slot = slot;
                cell.sequence.store ((juce::uint32) (position + 1), std::memory_order_release);
                return;
            }
        }
        else if (difference < 0)
        {
            // Full: the updater stays marked, and the drain looks for marks.
            overflowed.store (true, std::memory_order_release);
            return;
        }
        else
        {
            position = enqueuePosition.load (std::memory_order_relaxed);
        }
    }
}

forcedinline bool VorelModulatorUpdateQueue::pop (juce::uint32& slot) noexcept
{
    auto position = dequeuePosition.load (std::memory_order_relaxed);
    auto& cell = cells[position & (size_t) (ringSize - 1)];
    const auto sequence = cell.sequence.load (std::memory_order_acquire);

    // One consumer (the message thread): a cell not yet written ends the round.
    if (sequence != (juce::uint32) (position + 1))
        return false;

    slot = cell.slot;
    dequeuePosition.store (position + 1, std::memory_order_relaxed);
    cell.sequence.store ((juce::uint32) (position + (size_t) ringSize), std::memory_order_release);
    return true;
}

bool VorelModulatorUpdateQueue::isEmpty() const noexcept
{
    return enqueuePosition.load (std::memory_order_acquire) == dequeuePosition.load (std::memory_order_acquire)
        && ! overflowed.load (std::memory_order_acquire);
}

forcedinline void VorelModulatorUpdateQueue::handleSlot (juce::uint32 slot)
{
    // The handler runs under no lock of the queue: it reaches the panel, whose lock is held while
    // updaters go, and an updater going on another thread waits for it through handlingSlot.
    if (slot >= slotLimit.load (std::memory_order_acquire))
        return;

    // Published by the taking of the mark, which the updater's removal touches too after it
    // cleared the updater: so the drain's one locked write per update is the mark's.
    handlingSlot.store (slot, std::memory_order_release);
    auto& chunk = chunkOf (slot);
    const auto index = indexIn (slot);

    if (chunk.marks[index].exchange (0, std::memory_order_acq_rel) != 0)
        if (auto* updater = chunk.updaters[index].load (std::memory_order_acquire))
            updater->handleAsyncUpdate();

    handlingSlot.store (noSlot, std::memory_order_release);
}

void VorelModulatorUpdateQueue::drain()
{
    JUCE_ASSERT_MESSAGE_THREAD

    const auto end = enqueuePosition.load (std::memory_order_acquire);
    juce::uint32 slot = 0;

    while (dequeuePosition.load (std::memory_order_relaxed) != end && pop (slot))
        handleSlot (slot);

    // Read before it is taken, so that a drain of a ring that never filled makes no locked write: a
    // ring filling after the read is found by the next drain, as one filling after the take is.
    if (overflowed.load (std::memory_order_relaxed) && overflowed.exchange (false, std::memory_order_acq_rel))
    {
        size_t count = 0;

        {
            const juce::ScopedLock sl (registryLock);
            count = slotsInUse;
        }

        for (size_t i = 0; i < count; ++i)
            handleSlot ((juce::uint32) i);
    }
}
