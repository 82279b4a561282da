#pragma once

#include "core/VorelFramework.h"
#include <optional>

// The code a console ran, oldest first and each text once, and the walk through it with Ctrl+Up
// and Ctrl+Down: up from the user's own input shows the newest entry, each further step up an older
// one (the oldest stays), each step down a newer one, and down past the newest gives the user's own
// input back as it was when the walk began. Message thread.
class VorelLuaConsoleHistory
{
public:
    // A text that was run: kept unless it is empty or already there; the walk starts again from
    // the user's input.
    void add (const juce::String& code);

    // The text to show after one step up or down from what the input shows now (given, kept when
    // the walk leaves the user's own input); nothing when there is no history or no step to take.
    std::optional<juce::String> back (const juce::String& input);
    std::optional<juce::String> forward();

    const juce::StringArray& getEntries() const     { return entries; }

    // Whether the input shows the user's own text rather than an entry.
    bool isFresh() const                            { return shown == entries.size(); }

private:
    juce::StringArray entries;
    int shown = 0;                                  // the entry shown; entries.size() for the user's input
    juce::String savedInput;

    JUCE_LEAK_DETECTOR (VorelLuaConsoleHistory)
};
