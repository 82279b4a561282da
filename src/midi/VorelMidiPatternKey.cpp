/*
 * Holds match patterns by value, tests received bytes against them and gives them a strict order,
 * in which two keys rank as equal only when their bytes are identical.
 */
#include "midi/VorelMidiPatternKey.h"

// Null data gives an empty key, whatever size says.
VorelMidiPatternKey::VorelMidiPatternKey (const void* data, size_t size)
    : bytes (static_cast<const juce::uint8*> (data), static_cast<const juce::uint8*> (data) + (data != nullptr ? size : 0))
{
}

VorelMidiPatternKey::VorelMidiPatternKey (const juce::MemoryBlock& block)
    : VorelMidiPatternKey (block.getData(), block.getSize())
{
}

bool VorelMidiPatternKey::matches (const juce::uint8* data, int size) const noexcept
{
    if (size != (int) bytes.size() || (size > 0 && data == nullptr))
        return false;

    for (int i = 0; i < size; ++i)
        if (bytes[(size_t) i] != 0xff && bytes[(size_t) i] != data[i])
            return false;

    return true;
}

bool VorelMidiPatternKey::operator< (const VorelMidiPatternKey& other) const noexcept
{
    // Counts the bytes up to the last non-zero one. More of them means a larger number: 00 01 is
    // 256 and sorts after FF, which is 255, while 01 and 01 00 tie until their lengths decide.
    const auto significant = [] (const std::vector<juce::uint8>& b)
    {
        size_t n = b.size();

        while (n > 0 && b[n - 1] == 0)
            --n;

        return n;
    };

    const size_t a = significant (bytes), b = significant (other.bytes);

    if (a != b)
        return a < b;

    for (size_t i = a; i-- > 0;)
        if (bytes[i] != other.bytes[i])
            return bytes[i] < other.bytes[i];

    // The same number: the shorter pattern first.
    return bytes.size() < other.bytes.size();
}

juce::String VorelMidiPatternKey::toString() const
{
    return juce::String::toHexString (bytes.data(), (int) bytes.size(), 1);
}
