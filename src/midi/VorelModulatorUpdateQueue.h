#pragma once

#include "core/VorelFramework.h"
#include "core/VorelThreadSeparation.h"
#include <atomic>
#include <memory>
#include <vector>

class VorelQueuedUpdater;

// The one queue through which modulators bring value changes to the message thread. A thread that
// changes a value (the host's audio thread, a MIDI input thread, the message thread) marks the
// updater and pushes its slot into a preallocated lock-free ring; one message-thread timer drains
// it in order of arrival. Pushing never locks, posts, calls the system or allocates. An updater is
// in the ring at most once while its update is pending (changes coalesce, as with an AsyncUpdater);
// when the ring is full the mark alone is kept and the next drain looks for marked updaters.
// Registering and unregistering updaters take a lock (never on the audio thread); the drain runs
// on the message thread and takes no lock: it finds each updater in a table that keeps its place. Process-wide: made on first use, never destroyed (its timer is stopped
// when the framework shuts down).
class VorelModulatorUpdateQueue
{
public:
    static constexpr int ringSize = 16384;     // a power of two
    static constexpr int drainIntervalMs = 10; // within a frame at 60 Hz

    static VorelModulatorUpdateQueue& getInstance();

    // Any thread but the audio thread. The slot's pending mark is unmarked when it is given out.
    juce::uint32 add (VorelQueuedUpdater& updater);
    void remove (juce::uint32 slot);

    // The pending mark of a slot, for the updater that got the slot (any thread but the audio
    // thread; the mark stays where it is for the life of the process). The marks of all slots lie
    // side by side, so that the drain clearing the marks of many updaters writes a few cache lines
    // rather than one in each updater, which the thread that changes their values next would have
    // to take back.
    std::atomic<juce::uint8>& getPendingMark (juce::uint32 slot);

    // A word of the slot for the state that the updater's handler reads (its latest value), kept
    // beside the other slots' words for the same reason; for the updater that got the slot.
    std::atomic<juce::uint64>& getUpdateWord (juce::uint32 slot);

    // Any thread: queues the slot of an updater just marked pending.
    void push (juce::uint32 slot) noexcept;

    // Message thread: handles the updates queued before the call, in order of arrival; updates
    // queued by their handlers wait for the next drain. The timer calls it; tests and benchmarks may.
    void drain();

    // Whether nothing is queued (any thread).
    bool isEmpty() const noexcept;

private:
    VorelModulatorUpdateQueue();
    bool pop (juce::uint32& slot) noexcept;
    void handleSlot (juce::uint32 slot);
    void ensureTimer();

    static constexpr juce::uint32 noSlot = 0xffffffffu;

    // Eight bytes, so that the cells of a block's changes, which the drain reads and frees and the
    // changing thread writes in its next block, take as few cache lines as they can. The sequence
    // holds the low 32 bits of a position, which tell apart the rounds of a ring this small.
    struct Cell
    {
        std::atomic<juce::uint32> sequence { 0 };
        juce::uint32 slot = 0;
    };

    struct DrainTimer;

    std::unique_ptr<Cell[]> cells;
    // Each thread's positions apart from the other's.
    alignas (vorelThreadSeparation) std::atomic<size_t> enqueuePosition { 0 };
    alignas (vorelThreadSeparation) std::atomic<size_t> dequeuePosition { 0 };
    // The slot whose handler runs now (message thread), so that an updater going on another thread
    // waits for it; noSlot between handlers. Written before the drain takes the slot's mark and
    // reads its updater; the updater's removal clears the updater, touches the mark and then reads
    // this, so that one of the two sees the other. Beside the drain's other write, off the line of
    // the cells' address, which every push reads.
    std::atomic<juce::uint32> handlingSlot { noSlot };
    alignas (vorelThreadSeparation) std::atomic<bool> overflowed { false };

    juce::CriticalSection registryLock;             // re-entrant: handlers may add and remove updaters
    juce::uint32 slotsInUse = 0;                    // slots given out since the table was last empty (registryLock)
    std::vector<juce::uint32> freeSlots;            // registryLock

    // The updaters, marks and words of a run of slots, each kind side by side. An updater is
    // written under registryLock (null for a free slot) and read by the drain without it.
    struct SlotChunk
    {
        static constexpr int size = 4096;
        std::atomic<VorelQueuedUpdater*> updaters[size];
        std::atomic<juce::uint8> marks[size];
        std::atomic<juce::uint64> words[size];
    };

    // The chunks by number: made under registryLock, never freed or moved, so that the drain reads
    // them without the lock (room for 64 million slots).
    static constexpr int maxChunks = 16384;
    std::unique_ptr<std::atomic<SlotChunk*>[]> chunks;
    std::vector<std::unique_ptr<SlotChunk>> ownedChunks;  // registryLock
    std::atomic<juce::uint32> slotLimit { 0 };     // slots the chunks made so far hold

    SlotChunk& chunkOf (juce::uint32 slot) const noexcept   { return *chunks[(size_t) slot / SlotChunk::size].load (std::memory_order_acquire); }
    static size_t indexIn (juce::uint32 slot) noexcept      { return (size_t) slot % SlotChunk::size; }
    DrainTimer* timer = nullptr;                    // owned by the framework's shutdown list (registryLock)
    bool timerRequested = false;                    // registryLock

    JUCE_DECLARE_NON_COPYABLE (VorelModulatorUpdateQueue)
};
