/*
 * Checks how one line of the output pane is split into a kind, a method name, a line number and a
 * start and end position. A table pairs input lines with the expected fields, and a single test
 * parses each row and compares all five. The checks are non-fatal and print the input line, so one
 * run shows each row that fails.
 */
#include "editors/lua/VorelLuaMethodOutputLine.h"
#include <gtest/gtest.h>

// The Output lines a double click follows: compile and run errors, and search results.

namespace
{
    using Kind = VorelLuaMethodOutputLine::Kind;

    struct LineCase
    {
        const char* line;
        Kind kind;
        const char* methodName;
        int line_, start, end;
    };

    const LineCase lineCases[] =
    {
        { "ERROR: [string \"myMethod\"]:12: '=' expected near 'x'", Kind::error, "myMethod", 12, 0, 0 },
        { "error: [string \"a_b\"]:3: oops",                         Kind::error, "a_b", 3, 0, 0 },
        { "ERROR: [string \"m\"]: 7 words",                           Kind::error, "m", 7, 0, 0 },
        { "ERROR: no line here",                                       Kind::none, "", 0, 0, 0 },
        { "ERROR: [C]:x",                                              Kind::error, "", 0, 0, 0 },
        { "ERROR: [string \"big\"]:99999999999: overflow",            Kind::error, "big", 2147483647, 0, 0 },
        { "Method: midiReceived\tline: 4\tstart: 40\tend: 45",        Kind::searchResult, "midiReceived", 4, 40, 45 },
        { "method: lower\tLINE: 2\tSTART: 5\tEND: 9",                 Kind::searchResult, "lower", 2, 5, 9 },
        { "Method: spaced name \tline: x\tstart: -3\tend: +8",         Kind::searchResult, "spaced name", 0, -3, 8 },
        { "Method: nothing after",                                     Kind::searchResult, "nothing after", 0, 0, 0 },
        { "LUA>> hello",                                               Kind::none, "", 0, 0, 0 },
        { "",                                                          Kind::none, "", 0, 0, 0 },
        { "Compile: m - OK",                                           Kind::none, "", 0, 0, 0 },
    };
}

TEST (EditorsLuaMethodOutputLines, AreReadByTheirKind)
{
    for (const auto& c : lineCases)
    {
        const auto parsed = VorelLuaMethodOutputLine::parse (c.line);
        EXPECT_EQ ((int) parsed.kind, (int) c.kind) << c.line;
        EXPECT_EQ (parsed.methodName, juce::String (c.methodName)) << c.line;
        EXPECT_EQ (parsed.line, c.line_) << c.line;
        EXPECT_EQ (parsed.start, c.start) << c.line;
        EXPECT_EQ (parsed.end, c.end) << c.line;
    }
}
