/*
 * Reads one line of the Output back into the method and position it names. parse tells the two
 * forms apart by their prefix, ignoring case, cuts out the name, and hands the text behind each
 * marker to readInteger. A line of neither form keeps the default kind none, and a marker that is
 * absent reads as 0.
 */
#include "editors/lua/VorelLuaMethodOutputLine.h"

namespace
{
    juce::String after (const juce::String& text, const juce::String& marker)
    {
        const int at = text.indexOfIgnoreCase (marker);
        return at < 0 ? juce::String() : text.substring (at + marker.length());
    }

    // The chunk an error message names: the text inside [string "..."] before the first "]:".
    juce::String chunkNameOf (const juce::String& line)
    {
        const int end = line.indexOfIgnoreCase ("]:");
        const int start = line.substring (0, end).lastIndexOf ("[string \"");

        if (end < 0 || start < 0)
            return {};

        // The marker [string " is nine characters long, so [string "Foo"]:12: leaves Foo" here; a
        // chunk without the closing quote gives an empty name.
        auto name = line.substring (start + 9, end);
        return name.endsWithChar ('"') ? name.dropLastCharacters (1) : juce::String();
    }
}

int VorelLuaMethodOutputLine::readInteger (const juce::String& text)
{
    auto t = text.trimStart();
    bool negative = false;

    if (t.startsWithChar ('-') || t.startsWithChar ('+'))
    {
        negative = t.startsWithChar ('-');
        t = t.substring (1);
    }

    juce::int64 value = 0;

    for (auto c : t)
    {
        if (! juce::CharacterFunctions::isDigit (c))
            break;

        // Limiting after each digit keeps the next value * 10 inside 64 bits, so a long run of
        // digits stops at the largest int instead of wrapping.
        value = juce::jmin ((juce::int64) std::numeric_limits<int>::max(), value * 10 + (c - '0'));
    }

    return (int) (negative ? -value : value);
}

VorelLuaMethodOutputLine VorelLuaMethodOutputLine::parse (const juce::String& line)
{
    VorelLuaMethodOutputLine parsed;

    if (line.startsWithIgnoreCase ("ERROR"))
    {
        // Without "]:" the message names neither chunk nor line number, so there is nothing to
        // follow.
        if (line.indexOfIgnoreCase ("]:") < 0)
            return parsed;

        parsed.kind = Kind::error;
        parsed.line = readInteger (after (line, "]:"));
        parsed.methodName = chunkNameOf (line);
        return parsed;
    }

    if (line.startsWithIgnoreCase ("Method: "))
    {
        const int nameStart = line.indexOf ("Method: ") < 0 ? 8 : line.indexOf ("Method: ") + 8;
        const int lineMarker = line.indexOfIgnoreCase ("line: ");
        parsed.kind = Kind::searchResult;
        parsed.methodName = line.substring (nameStart, lineMarker < 0 ? line.length() : lineMarker).trim();
        parsed.line = readInteger (after (line, "line: "));
        parsed.start = readInteger (after (line, "start: "));
        parsed.end = readInteger (after (line, "end: "));
    }

    return parsed;
}
