// Script timers under a running message loop: started, stopped, and disabled after an error.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaMultiTimer.h"

using VorelTest::LuaPanelFixture;

// The callback stops its own timer from inside its third tick, so the test covers stopping while
// the timer's callback is still running.
TEST (LuaTimers, CallbacksTickOnTheMessageThreadUntilStopped)
{
    LuaPanelFixture f;
    ASSERT_TRUE (f.run ("ticks = 0 ids = ''\n"
                        "timer:setCallback(1, function(id) ticks = ticks + 1 ids = ids .. id .. ',' if ticks == 3 then timer:stopTimer(1) end end)\n"
                        "timer:startTimer(1, 10)\n"
                        "running = timer:isTimerRunning(1) interval = timer:getTimerInterval(1) registered = timer:isRegistered(1)"));
    EXPECT_TRUE (f.get<bool> ("running"));
    EXPECT_EQ (f.get<int> ("interval"), 10);
    EXPECT_TRUE (f.get<bool> ("registered"));

    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return f.get<int> ("ticks") >= 3; }));
    // The wait above ends at three ticks or more; running the loop further gives a timer that
    // failed to stop the chance to tick again, which the exact count would then show.
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_EQ (f.get<int> ("ticks"), 3);
    EXPECT_EQ (f.getText ("ids"), "1,1,1,");

    ASSERT_TRUE (f.run ("stopped = not timer:isTimerRunning(1) never = timer:getTimerInterval(9)"));
    EXPECT_TRUE (f.get<bool> ("stopped"));
    // An id that was never started has the interval 0 and raises no error.
    EXPECT_EQ (f.get<int> ("never"), 0);
}

TEST (LuaTimers, ATimerWithoutCallbackRunsAndDoesNothing)
{
    LuaPanelFixture f;
    ASSERT_TRUE (f.run ("timer:startTimer(2, 5) registered = timer:isRegistered(2) running = timer:isTimerRunning(2)"));
    // isRegistered tells whether a callback was set and isTimerRunning whether the timer was
    // started; neither implies the other.
    EXPECT_FALSE (f.get<bool> ("registered"));
    EXPECT_TRUE (f.get<bool> ("running"));
    VorelTest::runMessageLoopUntilIdle (50);
    EXPECT_EQ (f.dialogs.count ("message"), 0);
}

TEST (LuaTimers, AFailingCallbackIsDisabledUntilSetAgain)
{
    LuaPanelFixture f;

    for (auto* callback : { "function(id) calls = calls + 1 error('tick failed') end", "42" })
    {
        // The boxes of the previous callback are dropped, or the wait below would end at once on
        // the old one.
        f.dialogs.asked.clear();
        ASSERT_TRUE (f.run (juce::String ("calls = 0 timer:setCallback(7, ") + callback + ") timer:startTimer(7, 5)"));

        EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return f.dialogs.count ("message") > 0; }));
        // Further 5 ms ticks could come in here; a second box would mean that the callback was not
        // disabled.
        VorelTest::runMessageLoopUntilIdle (60);

        ASSERT_EQ (f.dialogs.count ("message"), 1) << callback;
        EXPECT_EQ (f.dialogs.asked[0].title, "Timer callback error, timer id that failed was: 7");
        EXPECT_TRUE (f.dialogs.asked[0].text.startsWith ("lua runtime error\n"));
        EXPECT_TRUE (f.dialogs.asked[0].text.endsWith ("\n\nCallback disabled"));
        // The function counts itself once before it raises; 42 cannot be called, so its count
        // stays 0.
        EXPECT_LE (f.get<int> ("calls"), 1);

        ASSERT_TRUE (f.run ("interval = timer:getTimerInterval(7) registered = timer:isRegistered(7)"));
        EXPECT_EQ (f.get<int> ("interval"), 5);
        // Disabling takes away neither the interval nor the registration.
        EXPECT_TRUE (f.get<bool> ("registered"));
    }

    // Only the box of the last callback, 42, is left in the list.
    EXPECT_TRUE (f.dialogs.asked[0].text.contains ("attempt to call") || f.dialogs.asked[0].text == "lua runtime error\n\n\nCallback disabled");
    // Timer errors are not logged; only the error handler notes a call of a value that is no function.
    for (const auto& line : f.linesOf (VorelLogLevel::LuaError))
        EXPECT_EQ (line, "add_file_and_line() failed at lua_getstack, unknown error occured");

    // Setting the callback again enables it.
    ASSERT_TRUE (f.run ("calls = 0 timer:setCallback(7, function(id) calls = calls + 1 timer:stopTimer(7) end)"));
    // No startTimer is needed: timer 7 kept running while its callback was disabled. The callback
    // stops it in its first call, so the count stays at 1.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&f] { return f.get<int> ("calls") == 1; }));
}
