// The built-in script libraries: JSON, the value inspector and the command-line debugger.
#include "lua/LuaTestSupport.h"
#include "resources/VorelBuiltInData.h"

namespace
{
    // A plain Lua 5.1 state with the standard libraries and one built-in library loaded.
    struct LibraryState
    {
        // A failure is recorded without leaving the constructor, because GoogleTest's fatal
        // assertions cannot be used in one. The state exists already when the body runs, since L
        // is set by its member initializer.
        explicit LibraryState (const char* entry)
        {
            luaL_openlibs (L);
            int size = 0;
            const char* data = getBuiltInData (entry, size);
            EXPECT_NE (data, nullptr) << entry;

            // The library is loaded by its size, then run once so that it can set its globals.
            // Either step leaves its error message on top of the stack, where the next line reads
            // it.
            if (data != nullptr && (luaL_loadbuffer (L, data, (size_t) size, entry) != 0 || lua_pcall (L, 0, 0, 0) != 0))
                ADD_FAILURE() << lua_tostring (L, -1);
        }

        ~LibraryState()     { lua_close (L); }

        // Runs code whose one result (a string) is returned, or "error: " and the message.
        std::string eval (const std::string& code)
        {
            // Asks for exactly one result, so Lua drops extra ones and supplies nil when the chunk
            // returns nothing.
            if (luaL_loadstring (L, code.c_str()) != 0 || lua_pcall (L, 0, 1, 0) != 0)
            {
                // Copied before the pop, because the characters belong to Lua and may be collected
                // once the value is off the stack.
                std::string message = "error: " + std::string (lua_tostring (L, -1));
                lua_pop (L, 1);
                return message;
            }

            // lua_isstring also accepts numbers, which come back as their text. Booleans, nil and
            // tables give the placeholder, which is why the chunks call tostring on such values
            // themselves.
            std::string result = lua_isstring (L, -1) ? lua_tostring (L, -1) : "<no text>";
            lua_pop (L, 1);
            return result;
        }

        lua_State* L = luaL_newstate();
    };
}

// The chunks pass through two layers of escapes, first C++ and then Lua: the four backslashes
// after "back" are two for Lua and one in the string, which JSON writes as two again.
TEST (LuaLibraries, JsonEncodesAndDecodes)
{
    LibraryState s ("json_lua");

    struct Case { const char* code; const char* expected; };
    // Object keys come out sorted, so a precedes b whatever order the table gives, and an empty
    // table is written as an array. The decoded array joins 1, 2.5, -300 and the two UTF-8 bytes
    // of U+00E9; the surrogate pair becomes one four-byte character. Error positions count from 1:
    // '[1, 2' has five characters, so position 6 is just past its end, while an unterminated
    // string is reported at its opening quote. Decode messages are compared whole, encode messages
    // only by a fragment.
    const Case cases[] = {
        { "return json.encode({1, 2, 'three', true, false})", "[1,2,\"three\",true,false]" },
        { "return json.encode({b = 1, a = {x = 'y'}})", "{\"a\":{\"x\":\"y\"},\"b\":1}" },
        { "return json.encode('quote\" back\\\\ nl\\n ctl\\1')", "\"quote\\\" back\\\\ nl\\n ctl\\u0001\"" },
        { "return json.encode({}) .. json.encode(2.5) .. json.encode(json.null)", "[]2.5null" },
        { "local v = json.decode('{\"a\":[1,2.5,-3e2,\"\\\\u00e9\"],\"b\":null}') return v.a[1] .. v.a[2] .. v.a[3] .. v.a[4] .. tostring(v.b == json.null)",
          "12.5-300\xc3\xa9true" },
        { "return json.decode('\"\\\\ud83d\\\\ude00\"')", "\xf0\x9f\x98\x80" },
        { "return tostring(json.decode(' true ')) .. tostring(json.decode('null'))", "truenil" },
        { "return select(2, pcall(json.decode, '[1, 2'))", "json.decode: expected ',' or ']' at position 6" },
        { "return select(2, pcall(json.decode, '{\"a\" 1}'))", "json.decode: expected ':' at position 6" },
        { "return select(2, pcall(json.decode, '[1] x'))", "json.decode: trailing characters at position 5" },
        { "return select(2, pcall(json.decode, '\"abc'))", "json.decode: unterminated string at position 1" },
        { "return select(2, pcall(json.decode, 5))", "json.decode: expected a string, got number" },
        { "local t = {} t.self = t return tostring(select(2, pcall(json.encode, t))):match('refers to itself') or 'no'", "refers to itself" },
        { "return tostring(select(2, pcall(json.encode, 0/0))):match('has no JSON form') or 'no'", "has no JSON form" },
        { "local t = json.decode(json.encode({list = {1, {2, 3}}, name = 'n'})) return t.name .. t.list[2][2]", "n3" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (s.eval (c.code), c.expected) << c.code;
}

TEST (LuaLibraries, InspectShowsTablesReadably)
{
    LibraryState s ("tableview_lua");

    struct Case { const char* code; const char* expected; };
    // List items stay on one line while keyed entries get lines of their own, and a key that is no
    // identifier is put in brackets. Tables below the depth limit shrink to {...}, and a table met
    // inside itself is shown by number, so the walk ends. A zero byte is written with three
    // digits, so a digit after it could not be read as part of the escape. For a function only the
    // first nine characters are compared, as the rest can differ between runs.
    const Case cases[] = {
        { "return inspect({1, 2, 'x'})", "{ 1, 2, \"x\" }" },
        { "return inspect({a = 1, ['key two'] = true})", "{\n  a = 1,\n  [\"key two\"] = true\n}" },
        { "return inspect({a = {b = {c = 1}}}, {depth = 1})", "{\n  a = {...}\n}" },
        { "local t = {} t.me = t return inspect(t)", "{\n  me = <table 1>\n}" },
        { "return inspect('a\\0b\\n')", "\"a\\000b\\n\"" },
        { "return inspect(setmetatable({}, {}))", "{\n  <metatable> = {}\n}" },
        { "return inspect({}) .. inspect(nil) .. inspect(print):sub(1, 9)", "{}nil<function" },
        { "return inspect({1, x = 2}, {newline = ' ', indent = ''})", "{ 1, x = 2 }" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (s.eval (c.code), c.expected) << c.code;
}

TEST (LuaLibraries, DebuggerPausesStepsAndShowsVariables)
{
    // Seven commands are queued and seven prompts are expected, so the session uses up the queue
    // exactly.
    LibraryState s ("debugger_lua");

    // A stand-in for the host object: commands come from a queue, output is collected.
    ASSERT_EQ (s.eval ("written = {}\n"
                       "commands = { 'vars', 'trace', 'step', 'x + 1', 'setb 8 script', 'run', 'run' }\n"
                       "vorelDebugger = {\n"
                       "  write = function(self, text) written[#written + 1] = text end,\n"
                       "  read = function(self) return table.remove(commands, 1) end }\n"
                       "return 'ready'"), "ready");

    const std::string script = "local x = 41\npause('stop here')\nlocal y = x + 1\nlocal z = y\nresult = z\n"
                               "local function later()\n  local inside = 1\n  return inside\nend\nlater()\n";
    // Loaded here rather than through eval, because luaL_loadstring would use the source itself as
    // the chunk name. The debugger needs the name "script" for its reports and for setb, and Lua's
    // own trace shows it as [string "script"].
    ASSERT_EQ (luaL_loadbuffer (s.L, script.data(), script.size(), "script"), 0);
    ASSERT_EQ (lua_pcall (s.L, 0, 0, 0), 0) << lua_tostring (s.L, -1);

    // The bar between chunks makes the comparison cover where one write ends and the next begins,
    // not only the text.
    const juce::String output (s.eval ("return table.concat(written, '|')"));

    // Each marker and each line of a block is a chunk of its own; the dump is JSON.
    // Each read of a command is preceded by the prompt.
    const juce::StringArray expected {
        "stop here\n",
        "Paused at file script line 3 (1)\n", "[DEBUG]> ",
        "\n::start dumpvar\n", "\"variables\": {\n", "  \"table\": 1,\n", "  \"x\": {\"number\": \"41\"}\n", "}\n", "::end\n", "[DEBUG]> ",
        "\n::start trace\n", "[0]***\tmain in [string \"script\"]:3\n", "::end\n", "[DEBUG]> ",
        "Paused at file script line 4 (1)\n", "[DEBUG]> ",
        "42\n", "[DEBUG]> ",
        "Breakpoint set at script line 8\n", "[DEBUG]> ",
        "Paused at file script line 8 (2) (breakpoint)\n", "[DEBUG]> " };
    EXPECT_EQ (output, expected.joinIntoString ("|"));
    // 41 + 1 passed on through y and z: the script ran on normally between the stops.
    EXPECT_EQ (s.eval ("return tostring(result)"), "42");
}

// Watch expressions stop the script where they become true, with a note in the pause report; a
// pause inside a coroutine names the coroutine before the report.
TEST (LuaLibraries, DebuggerWatchExpressionsAndCoroutinePauses)
{
    struct Case
    {
        const char* what;
        // Pasted after "commands = ", so it has to be a complete Lua table.
        const char* commands;       // Lua list of the commands the user gives
        const char* script;
        // The full list without line ends; one stop too many or too few fails the case.
        std::vector<const char*> reports;   // the pause lines, in order
        // Texts that must occur somewhere in the output, in no particular order.
        std::vector<const char*> alsoWritten;
    };

    const Case cases[] =
    {
        { "a watch stops where it becomes true, once",
          "{ 'setw n == 3', 'run', 'run' }",
          "pause()\nlocal total = 0\nfor n = 1, 5 do\n  total = total + n\nend\nresult = total\n",
          { "Paused at file script line 2 (1)", "Paused at file script line 4 (1) (watch expression 1: [n == 3])" },
          { "Watch expression 1 set: [n == 3]\n" } },
        { "a watch removed stops nothing; listed first",
          "{ 'setw total > 100', 'setw total > 3', 'listw', 'delw 1', 'listw', 'run', 'run' }",
          "pause()\nlocal total = 0\ntotal = total + 1\ntotal = total + 2\ntotal = total + 3\ntotal = total + 4\n"
          "total = total + 5\nresult = total\n",
          { "Paused at file script line 2 (1)", "Paused at file script line 6 (1) (watch expression 1: [total > 3])" },
          { "Watch expression 1: [total > 100]\nWatch expression 2: [total > 3]\n", "Watch expression 1 removed: [total > 100]\n" } },
        { "a bad watch is refused",
          "{ 'setw total +', 'delw 4', 'run' }",
          "pause()\nlocal total = 0\nresult = 15\n",
          { "Paused at file script line 2 (1)" },
          { "Error: ", "Error: no watch expression 4\n" } },
        { "a pause in a coroutine names it",
          "{ 'step', 'step', 'run' }",
          "local co = coroutine.create(function()\n  pause()\n  local x = 1\n  result = 15\nend)\ncoroutine.resume(co)\n",
          { "[coroutine 1] Paused at file script line 3 (1)", "[coroutine 1] Paused at file script line 4 (1)",
            "[coroutine 1] Paused at file script line 5 (1)" },
          {} },
    };

    for (const auto& c : cases)
    {
        // A new state for a case, so watches and collected output do not carry over from the one
        // before.
        LibraryState s ("debugger_lua");
        ASSERT_EQ (s.eval (std::string ("written = {}\ncommands = ") + c.commands + "\n"
                           "vorelDebugger = {\n"
                           "  write = function(self, text) written[#written + 1] = text end,\n"
                           "  read = function(self) return table.remove(commands, 1) end }\n"
                           "return 'ready'"), "ready") << c.what;

        const std::string script = c.script;
        ASSERT_EQ (luaL_loadbuffer (s.L, script.data(), script.size(), "script"), 0) << c.what;
        ASSERT_EQ (lua_pcall (s.L, 0, 0, 0), 0) << lua_tostring (s.L, -1) << " " << c.what;

        // Chunks are separated by the byte 1, which the debugger's texts here do not use; line
        // breaks would not do, since they occur inside chunks. Lua gets the escape and turns it
        // into the byte that the C++ side splits on.
        const auto written = juce::StringArray::fromTokens (juce::String (s.eval ("return table.concat(written, '\\1')")), "\1", "");
        juce::StringArray reports;

        // Prompts and replies to commands are left out here, so only the pause lines are held to
        // an exact order.
        for (const auto& chunk : written)
            if (chunk.contains ("Paused at file"))
                reports.add (chunk.trimEnd());

        juce::StringArray expected;
        for (auto* report : c.reports)
            expected.add (report);

        EXPECT_EQ (reports.joinIntoString ("|"), expected.joinIntoString ("|")) << c.what;

        // Joined without a separator, so an expected text is found even when the debugger wrote it
        // in several chunks, such as a list of two watches.
        const auto all = written.joinIntoString ("");
        for (auto* text : c.alsoWritten)
            EXPECT_TRUE (all.contains (text)) << c.what << ": " << text << " in " << all;

        // The scripts are written to end with 15, by adding 1 to 5 or by setting it directly, so
        // one check shows that they ran on to their result after the last stop.
        EXPECT_EQ (s.eval ("return tostring(result)"), "15") << c.what;
        // A pause that did not happen would leave commands unread. Reading past the end would not
        // show here, as table.remove gives nil on an empty list.
        EXPECT_EQ (s.eval ("return tostring(#commands)"), "0") << c.what << " " << all;
    }
}
