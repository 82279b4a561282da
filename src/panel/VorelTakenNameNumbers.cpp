#include "panel/VorelTakenNameNumbers.h"

bool VorelTakenNameNumbers::split (const juce::String& name, juce::String& base, juce::int64& number)
{
    const int dash = name.lastIndexOfChar ('-');

    if (dash < 0)
        return false;

    auto p = name.getCharPointer() + (dash + 1);
    const auto first = p;
    juce::int64 value = 0;
    int digits = 0;

    // Eighteen digits at most, so that one past any number still fits.
    for (; p.isDigit(); ++p, ++digits)
    {
        if (digits == 18)
            return false;

        value = value * 10 + (juce::int64) (*p - '0');
    }

    if (digits == 0 || ! p.isEmpty() || (digits > 1 && *first == '0'))
        return false;

    base = name.substring (0, dash);
    number = value;
    return true;
}

void VorelTakenNameNumbers::nameTaken (const juce::String& name)
{
    juce::String base;
    juce::int64 k = 0;

    if (! split (name, base, k))
        return;

    auto& ofBase = runs[base];
    auto next = ofBase.upper_bound (k);
    auto previous = next == ofBase.begin() ? ofBase.end() : std::prev (next);

    if (previous != ofBase.end() && previous->second > k)
        return;

    const bool joinsPrevious = previous != ofBase.end() && previous->second == k;
    const bool joinsNext = next != ofBase.end() && next->first == k + 1;

    if (joinsPrevious && joinsNext)
    {
        previous->second = next->second;
        ofBase.erase (next);
    }
    else if (joinsPrevious)
    {
        previous->second = k + 1;
    }
    else if (joinsNext)
    {
        const auto end = next->second;
        ofBase.erase (next);
        ofBase.emplace (k, end);
    }
    else
    {
        ofBase.emplace (k, k + 1);
    }
}

void VorelTakenNameNumbers::nameFreed (const juce::String& name)
{
    juce::String base;
    juce::int64 k = 0;

    if (! split (name, base, k))
        return;

    const auto ofBase = runs.find (base);

    if (ofBase == runs.end())
        return;

    auto& numbers = ofBase->second;
    auto run = numbers.upper_bound (k);

    if (run == numbers.begin())
        return;

    --run;

    if (run->second <= k)
        return;

    const auto [start, end] = *run;
    numbers.erase (run);

    if (start < k)
        numbers.emplace (start, k);

    if (k + 1 < end)
        numbers.emplace (k + 1, end);

    if (numbers.empty())
        runs.erase (ofBase);
}

juce::int64 VorelTakenNameNumbers::firstFree (const juce::String& base, juce::int64 from) const
{
    const auto ofBase = runs.find (base);

    if (ofBase == runs.end())
        return from;

    const auto& numbers = ofBase->second;
    auto run = numbers.upper_bound (from);

    if (run == numbers.begin())
        return from;

    --run;
    return run->second > from ? run->second : from;
}
