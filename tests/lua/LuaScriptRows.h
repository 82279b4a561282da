#pragma once

#include "lua/LuaTestSupport.h"

// A table of script cases run in a panel's main state: code, then an expression read as text.
namespace VorelTest
{
    struct ScriptRow
    {
        const char* code;       // run first; the message loop then runs until idle
        const char* expression; // read afterwards as text; empty: code must fail
        const char* expected;   // the text of the expression, or a part of the error
    };

    inline void runScriptRows (LuaPanelFixture& f, const ScriptRow* rows, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            const auto& row = rows[i];

            if (juce::String (row.expression).isEmpty())
            {
                const auto error = f.runError (row.code);
                EXPECT_TRUE (error.contains (row.expected)) << row.code << "\n  gave: " << error;
                continue;
            }

            if (! f.run (row.code))
                continue;

            runMessageLoopUntilIdle();

            if (! f.run (juce::String ("result = tostring(") + row.expression + ")"))
                continue;

            EXPECT_EQ (std::string (row.expected), f.getText ("result")) << row.code << "  /  " << row.expression;
        }
    }

    // A test of script rows in a panel of its own.
    struct ScriptRowsTest : public ::testing::Test
    {
        LuaPanelFixture f;

        void run (const ScriptRow* rows, size_t count)      { runScriptRows (f, rows, count); }
    };
}
