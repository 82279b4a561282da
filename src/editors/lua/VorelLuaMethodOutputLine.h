#pragma once

#include "core/VorelFramework.h"

// A line of the method editor's Output that a double click follows: an error of the script engine
// ("ERROR: " and the Lua message, naming its chunk before the line number after "]:") or a search
// result ("Method: " name "\tline: " n "\tstart: " s "\tend: " e). Message thread.
struct VorelLuaMethodOutputLine
{
    enum class Kind { none, error, searchResult };

    Kind kind = Kind::none;
    juce::String methodName;    // error: the chunk the Lua message names (the method); may be empty
    int line = 0;
    int start = 0;
    int end = 0;

    // Reads a trimmed line of the Output.
    static VorelLuaMethodOutputLine parse (const juce::String& line);

    // The leading decimal digits after optional white space and sign; 0 without digits.
    static int readInteger (const juce::String& text);
};
