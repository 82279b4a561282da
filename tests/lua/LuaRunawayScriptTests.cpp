// Scripts that would end or freeze the program: os.exit raises a script error, and a call that runs
// longer than the limit is stopped with an error that names it; the panel and its timers go on.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaRunawayGuard.h"
#include <poll.h>

using VorelTest::LuaPanelFixture;

namespace
{
    // A short limit for the tests that stop a call; the real one is given back afterwards.
    struct ScopedLimit
    {
        explicit ScopedLimit (int ms)       { VorelLuaRunawayGuard::setLimitMs (ms); }
        ~ScopedLimit()                      { VorelLuaRunawayGuard::setLimitMs (VorelLuaRunawayGuard::defaultLimitMs); }
    };

    struct RunawayFixture : LuaPanelFixture
    {
        VorelLuaMethod* addMethod (const juce::String& name, const juce::String& code)
        {
            methods().addMethod ({}, name, code, {}, juce::Uuid(), false);
            auto* method = methods().getMethodByName (name);
            EXPECT_NE (method, nullptr);
            EXPECT_TRUE (method != nullptr && method->isValid()) << name;
            return method;
        }

        // The "Callback error: [name] ..." lines logged so far.
        juce::StringArray callbackErrors (const juce::String& name)
        {
            juce::StringArray found;

            for (const auto& line : linesOf (VorelLogLevel::LuaError))
                if (line.startsWith ("Callback error: [" + name + "] "))
                    found.add (line);

            return found;
        }
    };
}

TEST (LuaRunawayScripts, OsExitRaisesAScriptErrorThatNamesIt)
{
    RunawayFixture f;
    auto* method = f.addMethod ("quit", "function quit() os.exit(0) end");
    ASSERT_NE (method, nullptr);

    EXPECT_TRUE (f.methods().call (method));

    EXPECT_FALSE (method->isValid());
    const auto errors = f.callbackErrors ("quit");
    ASSERT_EQ (errors.size(), 1);
    EXPECT_TRUE (errors[0].contains ("os.exit is not allowed")) << errors[0];

    // The console reports it the same way, and a timer callback is disabled with it.
    EXPECT_TRUE (f.runError ("os.exit(1)").contains ("os.exit is not allowed"));
    ASSERT_TRUE (f.run ("timer:setCallback(3, function() os.exit() end) timer:startTimer(3, 5)"));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return f.dialogs.count ("message") > 0; }));
    EXPECT_TRUE (f.dialogs.asked.back().text.contains ("os.exit is not allowed"));
    ASSERT_TRUE (f.run ("timer:stopTimer(3) still = 'here'"));
    EXPECT_EQ (f.getText ("still"), "here");
}

TEST (LuaRunawayScripts, AMethodThatNeverReturnsIsStoppedAndTheScriptsGoOn)
{
    const ScopedLimit limit (400);

    struct Case
    {
        const char* what;
        const char* code;
    };

    const Case cases[] = {
        { "an empty loop", "function spin() while true do end end" },
        { "a loop that catches the error itself", "function spin() while true do pcall(function() while true do end end) end end" },
        { "a loop of calls into the host", "function spin() while true do local s = string.rep('x', 3) end end" },
        { "a loop inside a coroutine", "function spin() coroutine.resume(coroutine.create(function() while true do end end)) end" },
        { "a loop inside a wrapped coroutine", "function spin() coroutine.wrap(function() while true do end end)() end" },
        { "a loop two coroutines deep",
          "function spin() coroutine.wrap(function() coroutine.resume(coroutine.create(function() while true do end end)) "
          "while true do end end)() end" },
        { "a coroutine made before the call, resumed for ever",
          "co = coroutine.wrap(function() while true do coroutine.yield() end end) function spin() while true do co() end end" },
        // Sleeping burns no processor time, but counts as if it did.
        { "a sleep of 25 days", "function spin() sleep(2147483647) end" },
        { "a loop of short sleeps", "function spin() while true do sleep(10) end end" },
        // Lua runs the handler of an error that a hook raised with hooks off.
        { "a loop whose xpcall message handler loops", "function spin() xpcall(function() while true do end end, function(e) while true do end end) end" },
        { "a loop whose xpcall message handler calls itself for ever",
          "function spin() local function h(e) return h(e) end xpcall(function() while true do end end, h) end" },
        { "an xpcall message handler that loops on an error of its own",
          "function spin() xpcall(function() error('first') end, function(e) while true do end end) end" },
    };

    for (const auto& c : cases)
    {
        RunawayFixture f;
        ASSERT_TRUE (f.run ("ticks = 0 timer:setCallback(1, function() ticks = ticks + 1 end) timer:startTimer(1, 20)"));
        auto* spin = f.addMethod ("spin", c.code);
        auto* other = f.addMethod ("other", "function other() answer = 42 end");
        ASSERT_NE (spin, nullptr);

        const auto started = juce::Time::getMillisecondCounter();
        EXPECT_TRUE (f.methods().call (spin)) << c.what;
        const auto took = juce::Time::getMillisecondCounter() - started;

        EXPECT_GE (took, 400u) << c.what;
        EXPECT_LT (took, 5000u) << c.what;
        EXPECT_FALSE (spin->isValid()) << c.what;

        const auto errors = f.callbackErrors ("spin");
        ASSERT_GE (errors.size(), 1) << c.what;
        EXPECT_TRUE (errors[0].contains ("Method spin was stopped: it ran longer than 0.4 seconds")) << errors[0];
        EXPECT_TRUE (errors[0].contains ("the script was stopped")) << errors[0];

        // The state is whole: other methods run, the timers tick, and a later call is not stopped.
        EXPECT_TRUE (f.methods().call (other));
        EXPECT_EQ (f.get<int> ("answer"), 42) << c.what;
        const int ticksBefore = f.get<int> ("ticks");
        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return f.get<int> ("ticks") > ticksBefore + 2; })) << c.what;
        EXPECT_TRUE (f.run ("t = os.clock() while os.clock() - t < 0.1 do end done = true"));
        EXPECT_TRUE (f.get<bool> ("done"));
    }
}

TEST (LuaRunawayScripts, ATimerCallbackThatNeverReturnsIsStopped)
{
    const ScopedLimit limit (400);
    RunawayFixture f;
    ASSERT_TRUE (f.run ("ticks = 0\n"
                        "timer:setCallback(1, function() ticks = ticks + 1 end) timer:startTimer(1, 20)\n"
                        "timer:setCallback(2, function() while true do end end) timer:startTimer(2, 50)"));

    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return f.dialogs.count ("message") > 0; }, 5000));
    ASSERT_EQ (f.dialogs.count ("message"), 1);
    EXPECT_EQ (f.dialogs.asked[0].title, "Timer callback error, timer id that failed was: 2");
    EXPECT_TRUE (f.dialogs.asked[0].text.contains ("the script was stopped: it ran longer than 0.4 seconds"))
        << f.dialogs.asked[0].text;

    // The other timer goes on; the stopped one is disabled and does not freeze the loop again.
    const int ticksBefore = f.get<int> ("ticks");
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return f.get<int> ("ticks") > ticksBefore + 5; }, 2000));
    EXPECT_EQ (f.dialogs.count ("message"), 1);
}

// The guarded coroutine functions behave as the library's own: values both ways, yields, the end
// of a coroutine, errors (raised again by a wrapped one) and argument errors.
TEST (LuaRunawayScripts, CoroutinesWorkAsTheLibraryMakesThem)
{
    RunawayFixture f;
    ASSERT_TRUE (f.run ("local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) return c * 2, 'end' end)\n"
                        "local ok1, v1 = coroutine.resume(co, 1, 2)\n"
                        "local ok2, v2, v3 = coroutine.resume(co, 5)\n"
                        "local ok3, e3 = coroutine.resume(co)\n"
                        "local gen = coroutine.wrap(function(x) local y = coroutine.yield(x) coroutine.yield(y + 1) end)\n"
                        "local g1, g2 = gen(7), gen(20)\n"
                        "local okw, ew = pcall(coroutine.wrap(function() error('inner') end))\n"
                        "local oka, ea = pcall(coroutine.resume, 42)\n"
                        "local okf = pcall(coroutine.wrap, print)\n"
                        "result = table.concat({ tostring(ok1), v1, tostring(ok2), v2, v3, tostring(ok3), e3, g1, g2,\n"
                        "                        tostring(okw), tostring(ew:find('inner') ~= nil), tostring(oka), ea, tostring(okf) }, '|')"));
    EXPECT_EQ (f.getText ("result"), "true|3|true|10|end|false|cannot resume dead coroutine|7|21|false|true|false|"
                                     "bad argument #1 to '?' (coroutine expected)|false");
}

TEST (LuaRunawayScripts, ACallWithinTheLimitIsNotStopped)
{
    const ScopedLimit limit (1000);
    RunawayFixture f;

    // Each call is busy for 0.6 s of wall-clock time, so for at most that of processor time.
    lua_register (f.state(), "wallSeconds", [] (lua_State* L)
    {
        lua_pushnumber (L, juce::Time::getMillisecondCounterHiRes() / 1000.0);
        return 1;
    });
    auto* busy = f.addMethod ("busy", "function busy() local t = wallSeconds() while wallSeconds() - t < 0.6 do end finished = true end");
    ASSERT_NE (busy, nullptr);

    // Two calls in a row, each within the limit though together beyond it.
    EXPECT_TRUE (f.methods().call (busy));
    EXPECT_TRUE (f.methods().call (busy));

    EXPECT_TRUE (busy->isValid());
    EXPECT_TRUE (f.get<bool> ("finished"));
    EXPECT_TRUE (f.callbackErrors ("busy").isEmpty());
}

// The limit counts the processor time the call's thread uses: a call that waits in the system longer
// than the limit (a stall, a loaded machine, a blocking read) is not stopped, while a loop is.
TEST (LuaRunawayScripts, TheLimitCountsProcessorTimeNotWaiting)
{
    const ScopedLimit limit (400);
    RunawayFixture f;

    lua_register (f.state(), "blockFor", [] (lua_State* L)
    {
        ::poll (nullptr, 0, (int) lua_tointeger (L, 1));
        return 0;
    });
    auto* block = f.addMethod ("block", "function block() blockFor(1200) finished = true end");
    auto* spin = f.addMethod ("spin", "function spin() local t = os.clock() while os.clock() - t < 1.2 do end finished = false end");
    ASSERT_NE (block, nullptr);
    ASSERT_NE (spin, nullptr);

    EXPECT_TRUE (f.methods().call (block));
    EXPECT_TRUE (block->isValid());
    EXPECT_TRUE (f.get<bool> ("finished"));
    EXPECT_TRUE (f.callbackErrors ("block").isEmpty());

    EXPECT_TRUE (f.methods().call (spin));
    EXPECT_FALSE (spin->isValid());
    EXPECT_TRUE (f.get<bool> ("finished"));
    ASSERT_EQ (f.callbackErrors ("spin").size(), 1);
    EXPECT_TRUE (f.callbackErrors ("spin")[0].contains ("it ran longer than 0.4 seconds"));
}

TEST (LuaRunawayScripts, TheLimitIsTenSeconds)
{
    EXPECT_EQ (VorelLuaRunawayGuard::defaultLimitMs, 10000);
    EXPECT_EQ (VorelLuaRunawayGuard::getLimitMs(), 10000);
    EXPECT_EQ (VorelLuaRunawayGuard::getStopText(), "the script was stopped: it ran longer than 10 seconds");
}
