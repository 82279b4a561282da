#pragma once

#include "core/VorelFramework.h"
#include "core/VorelReadWriteLock.h"
#include <map>
#include <memory_resource>
#include <unordered_map>

class VorelModulator;

// The registry from host parameter index (vstIndex) to modulator, across all panels. The message
// thread changes it as modulators come, go and change their index; host threads read it for the
// parameter calls, so every operation holds the map's lock (writers exclusively).
class VorelVstIndexMap
{
public:
    // Indexes are kept within [-1, maxVstIndex] so that a panel cannot make the host parameter
    // count absurd; a stored vstIndex outside that range registers at the nearest end.
    static constexpr int maxVstIndex = 16383;

    VorelVstIndexMap();
    ~VorelVstIndexMap();

    // Registers the modulator under the index (moving it when it had another). Nothing happens for
    // a modulator that is not exported, or for -1 when the modulator is registered already.
    void add (VorelModulator* modulator, int index);

    // Drops the modulator's first entry.
    void remove (VorelModulator* modulator);

    bool contains (VorelModulator* modulator) const;

    // The largest registered index, 0 when empty.
    int getLargestIndex() const;

    // The largest index + 1, 0 when empty.
    int getNextFreeIndex() const;

    // The first modulator registered under the index, or null.
    VorelModulator* getModulator (int index) const;

    int size() const;

    // Runs fn with the first modulator registered under the index while the map's read lock is held,
    // so that the modulator cannot be unregistered and deleted during the call; false when there is
    // none. For host threads that reach a modulator's value; fn must not change the map.
    template <typename Fn>
    bool withModulator (int index, Fn&& fn) const
    {
        const VorelReadWriteLock::ScopedReadLock sl (lock);
        auto* modulator = getModulatorUnlocked (index);

        if (modulator == nullptr)
            return false;

        fn (*modulator);
        return true;
    }

private:
    void removeUnlocked (VorelModulator* modulator);
    void eraseEntryUnlocked (VorelModulator* modulator, int index);
    void refreshFirstUnlocked (int index);
    VorelModulator* getModulatorUnlocked (int index) const;

    // The nodes of both maps come from one pool, so that in a panel of thousands they stay close
    // together and an entry found or added does not reach far across the heap. Guarded by lock.
    std::pmr::unsynchronized_pool_resource nodes;
    std::pmr::multimap<int, VorelModulator*> entries { &nodes };         // equal keys keep insertion order; guarded by lock
    juce::Array<VorelModulator*> firstByIndex;                           // the first entry of each index, for host calls; guarded by lock
    std::pmr::unordered_map<VorelModulator*, int> indexOf { &nodes };    // each registered modulator's index; guarded by lock
    VorelReadWriteLock lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelVstIndexMap)
};
