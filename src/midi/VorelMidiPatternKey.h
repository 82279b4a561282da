#pragma once

#include "core/VorelFramework.h"
#include <algorithm>
#include <array>
#include <vector>

class VorelModulator;

// The key of a match table: a modulator message's match pattern (0xFF where a value goes), kept
// whole. Keys are ordered as little-endian numbers (the last byte the most significant); patterns of
// the same number but different length (trailing zero bytes) stay distinct keys, so a pattern that
// ends in 00 matches messages of its own length. Plain value; no lock.
struct VorelMidiPatternKey
{
    VorelMidiPatternKey() = default;
    VorelMidiPatternKey (const void* data, size_t size);
    explicit VorelMidiPatternKey (const juce::MemoryBlock& block);

    // Same length, and every byte equal or 0xFF in the pattern.
    bool matches (const juce::uint8* data, int size) const noexcept;

    bool operator< (const VorelMidiPatternKey& other) const noexcept;
    bool operator== (const VorelMidiPatternKey& other) const noexcept  { return bytes == other.bytes; }

    // "F0 7E FF ..." in lower-case hexadecimal pairs separated by spaces.
    juce::String toString() const;

    int size() const noexcept                                           { return (int) bytes.size(); }

    std::vector<juce::uint8> bytes;
};

// The modulators registered under one key or number, in registration order (a modulator added
// twice is there twice), each with the channel (1-16, 0 for none) of its output message when it was
// registered: the tables are rebuilt whenever the panel changes the modulators' channels.
struct VorelMidiMatchEntry
{
    void add (VorelModulator* modulator, int channel)
    {
        modulators.add (modulator);
        channels.add (channel);
    }

    void removeAllInstancesOf (VorelModulator* modulator)
    {
        for (int i = modulators.size(); --i >= 0;)
        {
            if (modulators.getUnchecked (i) == modulator)
            {
                modulators.remove (i);
                channels.remove (i);
            }
        }
    }

    juce::Array<VorelModulator*> modulators;
    juce::Array<int> channels;
};

// A slot of a most-recently-used cache of pattern matches in front of a pattern table.
struct VorelMidiPatternSlot
{
    VorelMidiMatchEntry* entry = nullptr;
    const VorelMidiPatternKey* key = nullptr;
};

// Moves the slot of an equal key to the front of the cache, or puts the pair in front and lets the
// oldest go.
template <size_t cacheSize>
void promotePatternSlot (std::array<VorelMidiPatternSlot, cacheSize>& cache, VorelMidiMatchEntry* entry,
                         const VorelMidiPatternKey* key)
{
    for (size_t i = 0; i < cacheSize; ++i)
    {
        if (cache[i].key != nullptr && *cache[i].key == *key)
        {
            if (i > 0)
                std::swap (cache[0], cache[i]);

            return;
        }
    }

    std::move_backward (cache.begin(), cache.end() - 1, cache.end());
    cache[0] = { entry, key };
}
