/*
 * Keeps modulators under their index in two structures that must change together: entries, ordered
 * by index, and indexes, the same keys as a sorted array. Writers hold the write lock and readers
 * the read lock; removeUnlocked() takes none and relies on its caller's. Several modulators may
 * share an index.
 */
#include "application/VorelVstIndexMap.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelVstIndexMap::VorelVstIndexMap (VorelManager* ownerToUse)
    : owner (ownerToUse)
{
}

VorelVstIndexMap::~VorelVstIndexMap() = default;

void VorelVstIndexMap::add (VorelModulator* modulator, int index)
{
    if (modulator == nullptr || ! (bool) modulator->getProperty (Ids::modulatorVstExported))
        return;

    index = juce::jlimit (-1, maxVstIndex, index);

    const juce::ScopedWriteLock sl (lock);

    // With -1 a modulator already held keeps the index it has; one not yet held is entered under
    // -1.
    if (index == -1)
        for (const auto& entry : entries)
            if (entry.second == modulator)
                return;

    removeUnlocked (modulator);

    int position = 0;

    // Passes equal indexes too: 2 put into 0, 2, 2, 5 lands at position 3.
    while (position < indexes.size() && indexes.getUnchecked (position) <= index)
        ++position;

    indexes.insert (position, index);
    entries.emplace (index, modulator);     // after any entries with the same key
}

void VorelVstIndexMap::remove (VorelModulator* modulator)
{
    const juce::ScopedWriteLock sl (lock);
    removeUnlocked (modulator);
}

void VorelVstIndexMap::removeUnlocked (VorelModulator* modulator)
{
    for (auto it = entries.begin(); it != entries.end(); ++it)
    {
        if (it->second == modulator)
        {
            // Removes a single copy, so others sharing the index keep theirs.
            indexes.removeFirstMatchingValue (it->first);
            entries.erase (it);
            return;
        }
    }
}

bool VorelVstIndexMap::contains (VorelModulator* modulator) const
{
    const juce::ScopedReadLock sl (lock);

    for (const auto& entry : entries)
        if (entry.second == modulator)
            return true;

    return false;
}

int VorelVstIndexMap::getLargestIndex() const
{
    const juce::ScopedReadLock sl (lock);
    return indexes.isEmpty() ? 0 : indexes.getLast();
}

int VorelVstIndexMap::getNextFreeIndex() const
{
    const juce::ScopedReadLock sl (lock);
    // Gaps are not filled: with 0 and 3 in use the answer is 4.
    return indexes.isEmpty() ? 0 : indexes.getLast() + 1;
}

VorelModulator* VorelVstIndexMap::getModulator (int index) const
{
    const juce::ScopedReadLock sl (lock);
    // Of several modulators under one index, the earliest added is found.
    const auto it = entries.lower_bound (index);

    if (it != entries.end() && it->first == index)
        return it->second;

    return nullptr;
}

int VorelVstIndexMap::size() const
{
    const juce::ScopedReadLock sl (lock);
    return (int) entries.size();
}
