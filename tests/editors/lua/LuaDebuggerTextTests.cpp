/*
 * Checks three readers of debugger output by feeding them literal text and comparing the plain
 * values they return, with no debugger or panel running. Two tables at the top hold the input and
 * expected result for stack-trace lines and variable dumps, and the tests further down loop over
 * them; pause reports have their own table inside their test. Frames and traces come back as
 * return values, while variable rows and pause reports are filled into an object the caller passes
 * in, next to a result that tells whether the text could be read. The tests share only constant
 * tables, so they can run in any order.
 */
#include "editors/lua/VorelLuaDebuggerText.h"
#include <gtest/gtest.h>

// What the debugger tab reads out of the debugger script's output: pause reports, stack-trace
// frames and variable dumps.

namespace
{
    using VorelLuaDebuggerText::Variable;

    // One stack-trace line and the fields expected from it. Where a field can't be read, the table
    // expects 0, an empty string or false, so level 0 alone does not tell the frame "[0]***" from
    // a line such as "garbage".
    struct FrameCase
    {
        const char* line;
        int level;
        const char* method;
        const char* script;
        // The expected line number; the underscore keeps it apart from the member that holds the
        // input text.
        int line_;
        // True where the level is followed by "***", as in "[0]***".
        bool current;
    };

    // The fifth token is where script and line come from: "[0]***", "onMove", "in", "[string" and
    // "\"onMove\"]:12" give onMove and 12. With four tokens, as in "[5] main in
    // panel/scripts/file.lua:9", level and method are still read, but the 9 is not taken and the
    // line stays 0.
    const FrameCase frameCases[] =
    {
        { "[0]***\tonMove in [string \"onMove\"]:12",             0, "onMove", "onMove", 12, true },
        { "[1]\thelper in [string \"helperMethod\"]:3",           1, "helper", "helperMethod", 3, false },
        { "[2]  spaced   in   [string \"x\"]:40",                 2, "spaced", "x", 40, false },
        // A method name with a space stays one token inside its quotation marks.
        { "[3]\tf in [string \"my method\"]:7",                   3, "f", "my method", 7, false },
        // A native function or a plain file: fewer than five tokens.
        { "[4]\tpcall in [C]:-1",                                  4, "pcall", "", 0, false },
        { "[5]\tmain in panel/scripts/file.lua:9",                5, "main", "", 0, false },
        { "garbage",                                               0, "", "", 0, false },
    };

    // One dump with the rows expected from its outermost level. Elements inside a nested table get
    // no rows of their own.
    struct DumpCase
    {
        const char* what;
        const char* dump;
        // Whether reading succeeds. An empty row list does not mean failure: an empty dump reads
        // well and gives none.
        bool reads;
        std::vector<Variable> rows;
    };

    // A leading "table" with a plain number is the element count and gives no row, whereas "table"
    // with an object as its value is a variable of that name. A nested table's value is the count
    // written in the text, not a count of what follows: "t": {"table": 3} gives "[3]" though no
    // elements are listed.
    const DumpCase dumpCases[] =
    {
        { "plain values",
          "\"variables\": {\n  \"table\": 3,\n  \"value\": {\"number\": \"64\"},\n  \"name\": {\"string\": \"Cutoff\"},\n"
          "  \"on\": {\"boolean\": \"true\"}\n}\n",
          true, { { "value", "number", "64" }, { "name", "string", "Cutoff" }, { "on", "boolean", "true" } } },
        { "a nested table followed by other elements",
          "\"variables\": {\n  \"table\": 3,\n  \"t\": {\n    \"table\": 2,\n    \"inner\": {\n      \"table\": 1,\n"
          "      \"deep\": {\"number\": \"1\"}\n    },\n    \"after\": {\"string\": \"x\"}\n  },\n"
          "  \"afterTable\": {\"number\": \"2\"},\n  \"last\": {\"string\": \"end\"}\n}\n",
          true, { { "t", "table", "[2]" }, { "afterTable", "number", "2" }, { "last", "string", "end" } } },
        { "numeric keys",
          "\"variables\": {\n  \"table\": 1,\n  \"list\": {\n    \"table\": 3,\n    \"[1]\": {\"number\": \"10\"},\n"
          "    \"[2]\": {\"number\": \"20\"},\n    \"[3.5]\": {\"string\": \"half\"}\n  }\n}\n",
          true, { { "list", "table", "[3]" } } },
        { "strings with quotes, backslashes and control characters",
          "\"variables\": {\"table\": 2, \"q\": {\"string\": \"say \\\"hi\\\" \\\\ 'there'\"},"
          " \"c\": {\"string\": \"a\\nb\\u0001\"}}",
          true, { { "q", "string", "say \"hi\" \\ 'there'" }, { "c", "string", juce::String ("a\nb") + juce::String::charToString (1) } } },
        { "objects of a class and plain userdata",
          "\"variables\": {\"table\": 2, \"m\": {\"userdata\": \"VorelModulator\"}, \"u\": {\"userdata\": \"userdata\"}}",
          true, { { "m", "(VorelModulator)", "" }, { "u", "userdata", "" } } },
        { "a local named table and a name that repeats",
          "\"variables\": {\"table\": 3, \"table\": {\"table\": 0}, \"x\": {\"number\": \"1\"}, \"x\": {\"number\": \"2\"}}",
          true, { { "table", "table", "[0]" }, { "x", "number", "1" }, { "x", "number", "2" } } },
        // The format debugger scripts write: a comma after every element, also the last one of an
        // object, and none after a nested table's closing brace.
        { "a comma after every element",
          "\"locals\": {\"s\": {\"string\": \"abc\"}, \"t\": {\"table\": 3},}",
          true, { { "s", "string", "abc" }, { "t", "table", "[3]" } } },
        { "a comma after the dump itself", "\"locals\": {\"n\": {\"number\": \"1\"},},",
          true, { { "n", "number", "1" } } },
        { "a nested table, one element a line, with trailing commas",
          "\"variables\": {\n  \"table\": 3,\n  \"t\": {\n    \"table\": 2,\n    \"inner\": {\n      \"table\": 1,\n"
          "      \"deep\": {\"number\": \"1\"},\n    }\n    \"after\": {\"string\": \"x\"},\n  }\n"
          "  \"b\": {\"number\": \"2\"},\n  \"q\": {\"string\": \"say \\\"hi\\\" \\\\ \\t\"},\n}\n",
          true, { { "t", "table", "[2]" }, { "b", "number", "2" }, { "q", "string", "say \"hi\" \\ \t" } } },
        { "an empty table with a trailing comma", "\"variables\": {\"table\": 0,}", true, {} },
        { "a value that is no object", "\"variables\": {\"table\": 1, \"raw\": 5}", true, { { "raw", "", "5" } } },
        { "a first property that is no object", "\"variables\": 3", true, {} },
        { "nothing dumped", "\"variables\": {\"table\": 0}", true, {} },
        { "an empty dump", "", true, {} },
        // Broken text: nothing is read.
        { "two commas", "\"variables\": {\"a\": {\"number\": \"1\"},, \"b\": {\"number\": \"2\"}}", false, {} },
        { "a comma before the first element", "\"variables\": {, \"a\": {\"number\": \"1\"}}", false, {} },
        { "a plain value without the comma after it",
          "\"variables\": {\"a\": \"1\" \"b\": {\"number\": \"2\"}}", false, {} },
        { "an unquoted numeric key", "\"variables\": {\"table\": 1, 1: {\"number\": \"1\"}}", false, {} },
        { "a dump cut short", "\"variables\": {\"table\": 1, \"a\": {\"string\": \"unterminated", false, {} },
        { "text after the dump", "\"variables\": {\"table\": 0} trailing", false, {} },
        { "a bad escape", "\"variables\": {\"a\": {\"string\": \"\\q\"}}", false, {} },
    };
}

TEST (EditorsLuaDebuggerText, StackTraceFramesAreReadFromTheirTokens)
{
    for (const auto& c : frameCases)
    {
        const auto frame = VorelLuaDebuggerText::readFrame (c.line);
        EXPECT_EQ (frame.level, c.level) << c.line;
        EXPECT_EQ (frame.method, juce::String (c.method)) << c.line;
        EXPECT_EQ (frame.script, juce::String (c.script)) << c.line;
        EXPECT_EQ (frame.line, c.line_) << c.line;
        EXPECT_EQ (frame.current, c.current) << c.line;
    }
}

// Of the four lines here, the empty one and the one holding only spaces give no frame, which
// leaves two.
TEST (EditorsLuaDebuggerText, ATraceHasOneFramePerLineThatIsNotEmpty)
{
    const auto frames = VorelLuaDebuggerText::readTrace ("[0]***\ta in [string \"a\"]:2\n\n   \n[1]\tb in [string \"b\"]:5\n");
    // Stops the test on a wrong count, since indexing frames[1] below needs two entries.
    ASSERT_EQ (frames.size(), 2u);
    EXPECT_EQ (frames[1].script, "b");
    EXPECT_EQ (frames[1].line, 5);
}

TEST (EditorsLuaDebuggerText, VariableDumpsGiveTheirRowsOrFailWhole)
{
    for (const auto& c : dumpCases)
    {
        // Starts with a leftover row so that the size check also proves the reader drops old
        // content, both when it succeeds with no rows and when it fails.
        std::vector<Variable> rows { { "stale", "number", "1" } };
        const auto result = VorelLuaDebuggerText::readVariables (c.dump, rows);
        EXPECT_EQ (result.wasOk(), c.reads) << c.what << ": " << result.getErrorMessage();

        // Guards the indexing of both lists below. A mismatch ends the whole test, so later dump
        // cases are then not run.
        ASSERT_EQ (rows.size(), c.rows.size()) << c.what;

        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ (rows[i].name, c.rows[i].name) << c.what;
            EXPECT_EQ (rows[i].type, c.rows[i].type) << c.what;
            EXPECT_EQ (rows[i].value, c.rows[i].value) << c.what;
        }
    }
}

TEST (EditorsLuaDebuggerText, PauseReportsGiveTheFileAndTheLine)
{
    struct Case { const char* text; bool isReport; const char* file; int line; };
    const Case cases[] =
    {
        { "Paused at file myMethod line 12 (3)\n",                 true, "myMethod", 12 },
        { "[main] Paused at file myMethod line 12 (3) (breakpoint)", true, "myMethod", 12 },
        { "Paused at file onMove line 4\n",                        true, "onMove", 4 },
        { "Paused at file x LINE 7",                               true, "x", 7 },
        { "Paused at file lonely",                                 true, "lonely", 0 },
        { "paused somewhere",                                      false, "", 0 },
    };

    for (const auto& c : cases)
    {
        VorelLuaDebuggerText::PauseReport report;
        EXPECT_EQ (VorelLuaDebuggerText::readPauseReport (c.text, report), c.isReport) << c.text;

        // For text that is no report only the returned false is checked; what the report object
        // then holds is left open.
        if (c.isReport)
        {
            EXPECT_EQ (report.file, juce::String (c.file)) << c.text;
            EXPECT_EQ (report.line, c.line) << c.text;
        }
    }
}
