#pragma once

#include "core/VorelFramework.h"

// The console's saved snippets as the panel keeps them in uiLuaConsoleSnips. They are written as a
// JSON array of strings, so that a snippet holding any character, the old separator "$" too, comes
// back whole; a text that is not such an array is read in the older form: snippets joined with "$",
// where a "$" between double or single quotation marks belongs to its snippet. Message thread.
namespace VorelLuaConsoleSnips
{
    juce::StringArray read (const juce::String& text);

    // Empty for no snippets.
    juce::String write (const juce::StringArray& snips);
}
