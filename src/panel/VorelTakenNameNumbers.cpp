/*
 * Each base has half-open runs, first number to one past the last, that never overlap or touch.
 * Taking a number grows or joins the neighbouring runs, and freeing one shrinks, splits or removes
 * its run. Taking, freeing and searching all use upper_bound to find the first run starting after
 * the number, so only the run before it can hold that number.
 */
#include "panel/VorelTakenNameNumbers.h"

bool VorelTakenNameNumbers::split (std::string_view name, std::string_view& base, juce::int64& number)
{
    // The last dash divides: "a-b-7" gives base "a-b" and number 7.
    const auto dash = name.rfind ('-');

    if (dash == std::string_view::npos)
        return false;

    const auto digits = name.substr (dash + 1);

    // Eighteen digits at most, so that one past any number still fits.
    if (digits.empty() || digits.size() > 18 || (digits.size() > 1 && digits[0] == '0'))
        return false;

    juce::int64 value = 0;

    for (const char c : digits)
    {
        if (c < '0' || c > '9')
            return false;

        value = value * 10 + (juce::int64) (c - '0');
    }

    // The outputs are set only on success, and base points into the caller's name.
    base = name.substr (0, dash);
    number = value;
    return true;
}

void VorelTakenNameNumbers::nameTaken (std::string_view name)
{
    std::string_view base;
    juce::int64 k = 0;

    if (! split (name, base, k))
        return;

    auto known = runs.find (base);

    if (known == runs.end())
        known = runs.emplace (std::string (base), std::map<juce::int64, juce::int64>()).first;

    auto& ofBase = known->second;
    auto next = ofBase.upper_bound (k);
    auto previous = next == ofBase.begin() ? ofBase.end() : std::prev (next);

    // A number already taken changes nothing; repeats are not counted, so one nameFreed releases
    // it.
    if (previous != ofBase.end() && previous->second > k)
        return;

    const bool joinsPrevious = previous != ofBase.end() && previous->second == k;
    const bool joinsNext = next != ofBase.end() && next->first == k + 1;

    if (joinsPrevious && joinsNext)
    {
        // Taking 4 between runs [1, 4) and [5, 7) leaves [1, 7).
        previous->second = next->second;
        ofBase.erase (next);
    }
    else if (joinsPrevious)
    {
        previous->second = k + 1;
    }
    else if (joinsNext)
    {
        // A map key can't change, so the run is entered again under k, its end read before the
        // erase.
        const auto end = next->second;
        ofBase.erase (next);
        ofBase.emplace (k, end);
    }
    else
    {
        ofBase.emplace (k, k + 1);
    }
}

void VorelTakenNameNumbers::nameFreed (std::string_view name)
{
    std::string_view base;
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

    // Copied, because the erase invalidates run. Freeing 5 from [3, 8) leaves [3, 5) and [6, 8).
    const auto [start, end] = *run;
    numbers.erase (run);

    if (start < k)
        numbers.emplace (start, k);

    if (k + 1 < end)
        numbers.emplace (k + 1, end);

    if (numbers.empty())
        runs.erase (ofBase);
}

juce::int64 VorelTakenNameNumbers::firstFree (std::string_view base, juce::int64 from) const
{
    const auto ofBase = runs.find (base);

    if (ofBase == runs.end())
        return from;

    const auto& numbers = ofBase->second;
    auto run = numbers.upper_bound (from);

    if (run == numbers.begin())
        return from;

    --run;
    // Runs never touch, so the end of the run holding from is free: from 4 in [3, 8) gives 8.
    return run->second > from ? run->second : from;
}
