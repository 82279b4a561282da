#pragma once

#include "core/VorelFramework.h"
#include <vector>

// Readers of what the debugger script writes, as the debugger tab shows it: its pause reports,
// the frames of a stack trace and the variable dump. Pure text work, any thread.
namespace VorelLuaDebuggerText
{
    // "Paused at file <file> line <line> ...": the file and the line, false for other text.
    struct PauseReport
    {
        juce::String file;
        int line = 0;
    };

    bool readPauseReport (const juce::String& text, PauseReport& report);

    // One frame of a stack trace: "[<level>]<*** when current>\t<function> in <source>:<line>",
    // where the source of a method is its quoted chunk reference ([string "myMethod"]).
    struct Frame
    {
        int line = 0;
        int level = 0;
        juce::String method;
        juce::String script;
        bool current = false;
    };

    Frame readFrame (const juce::String& line);

    // The frames of every line that is not empty.
    std::vector<Frame> readTrace (const juce::String& text);

    // One variable: its name, its type ("number", "string", "table", "(Class)" for an object of a
    // class...) and its value as text ("[3]" for a table of three elements, empty for an object).
    struct Variable
    {
        juce::String name;
        juce::String type;
        juce::String value;

        bool operator== (const Variable& other) const
        {
            return name == other.name && type == other.type && value == other.value;
        }
    };

    // Reads a variable dump: the text of an object's properties in JSON ("variables": { "table":
    // <count>, "<name>": {"<type>": "<value>"}, ... }), the rows of its first property, in order
    // (names may repeat). As debugger scripts write it, a comma may follow the last element of an
    // object and may be missing after a nested table's closing brace. Fails, with no rows, for
    // text that does not read whole.
    juce::Result readVariables (const juce::String& text, std::vector<Variable>& rows);
}
