/*
 * Keeps the run texts and the place shown, where an index equal to the entry count stands for the
 * user's own input.
 */
#include "editors/lua/VorelLuaConsoleHistory.h"

void VorelLuaConsoleHistory::add (const juce::String& code)
{
    if (code.isNotEmpty() && ! entries.contains (code))
        entries.add (code);

    shown = entries.size();
    savedInput.clear();
}

std::optional<juce::String> VorelLuaConsoleHistory::back (const juce::String& input)
{
    if (entries.isEmpty())
        return {};

    if (isFresh())
        savedInput = input;

    // With three entries shown goes 3, 2, 1, 0 and then stays at 0.
    shown = juce::jmax (0, juce::jmin (shown, entries.size()) - 1);
    return entries[shown];
}

std::optional<juce::String> VorelLuaConsoleHistory::forward()
{
    if (entries.isEmpty() || isFresh())
        return {};

    if (++shown < entries.size())
        return entries[shown];

    return savedInput;
}
