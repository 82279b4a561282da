/*
 * Turns the stored text into snippets and back: reading tries a JSON array first and falls back to
 * splitting at "$".
 */
#include "editors/lua/VorelLuaConsoleSnips.h"

namespace
{
    // The text as an array of strings; false when it is none.
    bool readArray (const juce::String& text, juce::StringArray& snips)
    {
        if (! text.trimStart().startsWithChar ('['))
            return false;

        juce::var parsed;

        if (juce::JSON::parse (text, parsed).failed() || ! parsed.isArray())
            return false;

        juce::StringArray read;

        for (const auto& item : *parsed.getArray())
        {
            if (! item.isString())
                return false;

            read.add (item.toString());
        }

        // Assigned only once every item proved to be a string, so a failed attempt leaves the
        // caller's list as it was for the fallback.
        snips = read;
        return true;
    }
}

juce::StringArray VorelLuaConsoleSnips::read (const juce::String& text)
{
    juce::StringArray snips;

    if (readArray (text, snips))
        return snips;

    snips.addTokens (text, "$", "\"'");
    // False keeps snippets of white space only; a$$b gives a and b.
    snips.removeEmptyStrings (false);
    return snips;
}

juce::String VorelLuaConsoleSnips::write (const juce::StringArray& snips)
{
    if (snips.isEmpty())
        return {};

    juce::Array<juce::var> items;

    for (const auto& snip : snips)
        items.add (snip);

    return juce::JSON::toString (juce::var (items), true);
}
