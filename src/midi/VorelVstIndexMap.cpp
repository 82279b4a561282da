#include "midi/VorelVstIndexMap.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

VorelVstIndexMap::VorelVstIndexMap() = default;

VorelVstIndexMap::~VorelVstIndexMap() = default;

void VorelVstIndexMap::add (VorelModulator* modulator, int index)
{
    if (modulator == nullptr || ! (bool) modulator->getProperty (Ids::modulatorVstExported))
        return;

    index = juce::jlimit (-1, maxVstIndex, index);

    const VorelReadWriteLock::ScopedWriteLock sl (lock);
    const auto [registered, isNew] = indexOf.try_emplace (modulator, index);

    if (! isNew)
    {
        if (index == -1)
            return;

        eraseEntryUnlocked (modulator, registered->second);
        registered->second = index;
    }

    // After any entries with the same key; a new modulator's index is the largest, which the hint
    // at the end inserts without a search.
    entries.emplace_hint (entries.end(), index, modulator);
    refreshFirstUnlocked (index);
}

VorelModulator* VorelVstIndexMap::getModulatorUnlocked (int index) const
{
    // Array access keeps host lookups from searching the tree; the array has no slot for -1, which
    // is searched below.
    if (index >= 0)
        return index < firstByIndex.size() ? firstByIndex.getUnchecked (index) : nullptr;

    // Exported modulators waiting for an index.
    const auto it = entries.lower_bound (index);
    return it != entries.end() && it->first == index ? it->second : nullptr;
}

void VorelVstIndexMap::refreshFirstUnlocked (int index)
{
    if (index < 0)
        return;

    const auto first = entries.lower_bound (index);
    auto* modulator = first != entries.end() && first->first == index ? first->second : nullptr;

    if (index >= firstByIndex.size())
    {
        if (modulator == nullptr)
            return;

        // With 3 slots and index 7, five nulls are added, so that slot 7 exists and the gaps read
        // as no modulator.
        firstByIndex.insertMultiple (firstByIndex.size(), nullptr, index + 1 - firstByIndex.size());
    }

    firstByIndex.setUnchecked (index, modulator);
}

void VorelVstIndexMap::remove (VorelModulator* modulator)
{
    const VorelReadWriteLock::ScopedWriteLock sl (lock);
    removeUnlocked (modulator);
}

void VorelVstIndexMap::removeUnlocked (VorelModulator* modulator)
{
    const auto registered = indexOf.find (modulator);

    if (registered == indexOf.end())
        return;

    const int index = registered->second;
    indexOf.erase (registered);
    eraseEntryUnlocked (modulator, index);
}

void VorelVstIndexMap::eraseEntryUnlocked (VorelModulator* modulator, int index)
{
    const auto range = entries.equal_range (index);

    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second == modulator)
        {
            entries.erase (it);
            refreshFirstUnlocked (index);
            return;
        }
    }
}

bool VorelVstIndexMap::contains (VorelModulator* modulator) const
{
    const VorelReadWriteLock::ScopedReadLock sl (lock);
    return indexOf.count (modulator) > 0;
}

int VorelVstIndexMap::getLargestIndex() const
{
    const VorelReadWriteLock::ScopedReadLock sl (lock);
    return entries.empty() ? 0 : entries.rbegin()->first;
}

int VorelVstIndexMap::getNextFreeIndex() const
{
    const VorelReadWriteLock::ScopedReadLock sl (lock);
    // Gaps are not reused: indexes 0 and 7 give 8. If all entries are still waiting at -1, the
    // result is 0.
    return entries.empty() ? 0 : entries.rbegin()->first + 1;
}

VorelModulator* VorelVstIndexMap::getModulator (int index) const
{
    const VorelReadWriteLock::ScopedReadLock sl (lock);
    return getModulatorUnlocked (index);
}

int VorelVstIndexMap::size() const
{
    const VorelReadWriteLock::ScopedReadLock sl (lock);
    return (int) entries.size();
}
