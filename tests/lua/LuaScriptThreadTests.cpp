// Script threads and critical sections: a thread's function runs in the panel's state under the
// state's lock, beside the message thread's calls; collecting a running thread, or closing the
// panel, ends it without a deadlock; sections never deadlock with the state's lock.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaRunawayGuard.h"
#include <dirent.h>

using VorelTest::LuaPanelFixture;

namespace
{
    // What one script case runs and the globals it leaves (name, then the expected value as text).
    struct ThreadCase
    {
        // Also names the generated test, so it may hold only letters, digits and underscores and
        // must be unique in the table.
        const char* name;
        // Results must go to globals: a local ends with the chunk, and textOf would read nil.
        const char* code;
        std::vector<std::pair<const char*, const char*>> expected;
    };

    // Gives booleans, nil and numbers one form to compare. lua_tostring alone returns null for a
    // boolean or nil, hence the two cases ahead of it; a number such as 3 becomes "3".
    juce::String textOf (LuaPanelFixture& f, const char* name)
    {
        // Held from the push to the pop, since a script thread may be running in the same state
        // and would otherwise work on it in between.
        const VorelLuaStateLock::ScopedLockType sl (f.lua().getStateLock());
        lua_State* L = f.state();
        lua_getglobal (L, name);
        const juce::String text = lua_isboolean (L, -1) ? juce::String (lua_toboolean (L, -1) ? "true" : "false")
                                : lua_isnil (L, -1) ? juce::String ("nil")
                                : juce::String::fromUTF8 (lua_tostring (L, -1));
        // Popped only after the text is copied: the pointer from lua_tostring is valid while its
        // value stays on the stack.
        lua_pop (L, 1);
        return text;
    }

    // A thread's function needs the state's lock, so waitForThreadToExit has to let go of it while
    // waiting, or 'value' would not be set and 'ended' would be false. With a short limit it
    // serves as a pause, such as the 50 ms before 'early' is read. Sections count their entries:
    // enter and tryEnter make two, two exits bring that to none, and a third exit raises the error
    // that pcall catches. Scoped objects let go when collected, so their rows set them to nil and
    // collect before looking at the section again.
    const ThreadCase threadCases[] = {
        { "AValueSetByTheThreadIsSeenAfterItsExit",
          "t = Thread('worker') t:setThreadFunction(function() value = 42 end) t:startThread()\n"
          "ended = t:waitForThreadToExit(5000) running = t:isThreadRunning()",
          { { "value", "42" }, { "ended", "true" }, { "running", "false" } } },
        { "AThreadWithoutFunctionEndsAtOnce",
          "t = Thread('empty') t:startThread(3) ended = t:waitForThreadToExit(5000) running = t:isThreadRunning()",
          { { "ended", "true" }, { "running", "false" } } },
        { "ItsNameAndIdAreItsOwn",
          "t = Thread('named') t:setThreadFunction(function() end) before = t:getThreadId() t:startThread()\n"
          "t:waitForThreadToExit(5000) name = t:getThreadName() hasId = t:getThreadId() ~= 0 and before == 0",
          { { "name", "named" }, { "hasId", "true" } } },
        { "OnlyThreadShoudExitReadsTheRequest",
          "t = Thread('polling') rounds = 0\n"
          "t:setThreadFunction(function() while not t:threadShoudExit() do rounds = rounds + 1 t:wait(1) end end)\n"
          "t:startThread() t:wait(30) t:signalThreadShouldExit() asked = t:threadShoudExit()\n"
          "ended = t:waitForThreadToExit(5000) ran = rounds > 0",
          { { "asked", "true" }, { "ended", "true" }, { "ran", "true" } } },
        { "NotifyWakesItsWait",
          "t = Thread('waiting') t:setThreadFunction(function() woken = t:wait(4000) end) t:startThread()\n"
          "while t:getThreadId() == 0 do t:waitForThreadToExit(1) end\n"
          "t:waitForThreadToExit(50) t:notify() ended = t:waitForThreadToExit(3000)",
          { { "woken", "true" }, { "ended", "true" } } },
        { "ItStartsAgainAfterItEnded",
          "count = 0 t = Thread('again') t:setThreadFunction(function() count = count + 1 end)\n"
          "for i = 1, 3 do t:startThread() t:waitForThreadToExit(5000) end",
          { { "count", "3" } } },
        { "AWaitForItselfGivesFalse",
          "t = Thread('self') t:setThreadFunction(function() selfWait = t:waitForThreadToExit(10) end)\n"
          "t:startThread() t:waitForThreadToExit(5000)",
          { { "selfWait", "false" } } },
        { "TheProgressWindowThreadHasOnlyItsOwnMembers",
          "w = ThreadWithProgressWindow('Working', true, true, 1000, 'Cancel')\n"
          "noStart = w.startThread == nil and w.signalThreadShouldExit == nil and w.threadShoudExit == nil\n"
          "w:setProgress(0.5) w:setStatusMessage('half') w:setThreadFunction(function() end) timedOut = w:wait(1)",
          { { "noStart", "true" }, { "timedOut", "false" } } },
        { "ASectionIsReentrantAndExitsOncePerEnter",
          "cs = CriticalSection() cs:enter() again = cs:tryEnter() cs:exit() cs:exit()\n"
          "ok, err = pcall(function() cs:exit() end) refused = not ok and tostring(err):find('has not entered') ~= nil",
          { { "again", "true" }, { "refused", "true" } } },
        { "AScopedLockHoldsItsSectionUntilCollected",
          "cs = CriticalSection() lock = ScopedLock(cs)\n"
          "t = Thread('trier') t:setThreadFunction(function() whileHeld = cs:tryEnter() end) t:startThread() t:waitForThreadToExit(5000)\n"
          "lock = nil collectgarbage() collectgarbage()\n"
          "t:setThreadFunction(function() afterwards = cs:tryEnter() if afterwards then cs:exit() end end) t:startThread() t:waitForThreadToExit(5000)\n"
          "try = ScopedTryLock(cs) locked = try:isLocked() try = nil collectgarbage()",
          { { "whileHeld", "false" }, { "afterwards", "true" }, { "locked", "true" } } },
        { "AThreadWaitingForASectionLetsTheHolderIn",
          "cs = CriticalSection() cs:enter() t = Thread('waiter')\n"
          "t:setThreadFunction(function() cs:enter() got = true cs:exit() end) t:startThread()\n"
          "t:waitForThreadToExit(50) early = got == true cs:exit() ended = t:waitForThreadToExit(5000)",
          { { "early", "false" }, { "got", "true" }, { "ended", "true" } } },
        { "AScopedUnlockLeavesAndComesBack",
          "cs = CriticalSection() cs:enter() u = ScopedUnlock(cs)\n"
          "t = Thread('u') t:setThreadFunction(function() free = cs:tryEnter() if free then cs:exit() end end) t:startThread() t:waitForThreadToExit(5000)\n"
          "u = nil collectgarbage() collectgarbage() cs:exit() ok = pcall(function() cs:exit() end)",
          { { "free", "true" }, { "ok", "false" } } },
    };

    class LuaScriptThread : public testing::TestWithParam<ThreadCase> {};
}

// Each case gets a panel of its own, so globals such as 't' and 'cs' left by one cannot satisfy
// the next.
TEST_P (LuaScriptThread, RunsAsTheCaseSays)
{
    LuaPanelFixture f;
    // Ends the case on failure, as the globals of a chunk that stopped half way would say nothing.
    ASSERT_TRUE (f.run (GetParam().code));

    for (const auto& [name, value] : GetParam().expected)
        EXPECT_EQ (textOf (f, name), juce::String (value)) << name;

    // An error inside a thread's function does not make run fail; it only reaches the log, so the
    // log is checked as well.
    EXPECT_TRUE (f.linesOf (VorelLogLevel::LuaError).isEmpty()) << f.linesOf (VorelLogLevel::LuaError).joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (LuaCases, LuaScriptThread, testing::ValuesIn (threadCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// Tries two bad functions in turn: one that raises an error, and a number that cannot be called.
// Either must end its thread and leave one log line, while the script that started it carries on.
TEST (LuaScriptThreads, AnErrorInTheFunctionIsReportedAndEndsTheThread)
{
    LuaPanelFixture f;

    for (auto* function : { "function() error('broken worker') end", "42" })
    {
        // This succeeds although the function fails, as the error belongs to the thread. The
        // second round replaces 't', which leaves the first thread object to the collector.
        ASSERT_TRUE (f.run (juce::String ("t = Thread('failing') t:setThreadFunction(") + function + ") t:startThread()\n"
                            "ended = t:waitForThreadToExit(5000)"));
        EXPECT_EQ (textOf (f, "ended"), "true");
    }

    // Filtered by the prefix with the thread's name, so that the count of two below stands for one
    // report per round.
    juce::StringArray errors;

    for (const auto& line : f.linesOf (VorelLogLevel::LuaError))
        if (line.startsWith ("Thread \"failing\" error:"))
            errors.add (line);

    ASSERT_EQ (errors.size(), 2) << f.linesOf (VorelLogLevel::LuaError).joinIntoString ("\n");
    EXPECT_TRUE (f.linesOf (VorelLogLevel::LuaError).joinIntoString ("\n").contains ("broken worker"));
}

// Builds a bare state without a panel, and so without a lock that threads could share. Starting
// one there must raise a script error.
TEST (LuaScriptThreads, AStateWithoutLockCannotStartOne)
{
    lua_State* L = VorelLuaBinding::newState();
    luaL_openlibs (L);
    // luabind has to be opened in a state before classes are registered in it.
    luabind::open (L);
    VorelLuaManager::wrapJuceClasses (L);

    // luaL_dostring gives 1 on an error and leaves the message on top of the stack, where the next
    // check reads it.
    ASSERT_EQ (luaL_dostring (L, "t = Thread('x') t:startThread()"), 1);
    EXPECT_TRUE (juce::String (lua_tostring (L, -1)).contains ("cannot run threads")) << lua_tostring (L, -1);
    // Closed last, since the message text belongs to the state.
    VorelLuaBinding::closeState (L);
}

// The collector destroys a thread that runs and never reads the exit request (and one that waits for
// the state's lock meanwhile): both end, the collector returns, nothing is reported.
TEST (LuaScriptThreads, CollectingARunningThreadEndsItWithoutDeadlock)
{
    LuaPanelFixture f;
    // Each t is local to its loop pass, so no script variable refers to the objects when the
    // collector runs. The middle loop gives the first four up to 5000 waits of 1 ms to enter their
    // functions; the second four are collected right away, begun or not. The first collection runs
    // the finalizers, the second frees what they left.
    ASSERT_TRUE (f.run ("started = 0\n"
                        "for i = 1, 4 do local t = Thread('endless') t:setThreadFunction(function() started = started + 1 while true do end end) t:startThread() end\n"
                        "for k = 1, 5000 do if started >= 4 then break end Thread('w'):wait(1) end\n"
                        "for i = 1, 4 do local t = Thread('late') t:setThreadFunction(function() never = true end) t:startThread() end\n"
                        "collectgarbage() collectgarbage()"));
    // Shows that all four endless functions were really running before the collection; otherwise
    // the test could pass without having stopped one.
    EXPECT_EQ (textOf (f, "started"), "4");
    EXPECT_TRUE (f.linesOf (VorelLogLevel::LuaError).isEmpty()) << f.linesOf (VorelLogLevel::LuaError).joinIntoString ("\n");
}

// A thread whose function drops the last reference to its own object and collects it.
TEST (LuaScriptThreads, AThreadCollectingItsOwnObjectEnds)
{
    LuaPanelFixture f;
    // The local t ends with the do block, which leaves the global 'holder' as the only script
    // variable for the object until the function clears it.
    ASSERT_TRUE (f.run ("do local t = Thread('self-collecting')\n"
                        "t:setThreadFunction(function() holder = nil collectgarbage() collectgarbage() while true do end end)\n"
                        "holder = t t:startThread() end"));

    // The thread's own collection stops it; the message thread only watches it go.
    const auto before = juce::Time::getMillisecondCounter();
    // 'done' turns true once the function has cleared 'holder'. Polling takes at most 500 waits of
    // 5 ms, about 2.5 s, half of the limit checked below.
    ASSERT_TRUE (f.run ("done = false for i = 1, 500 do collectgarbage() if holder == nil then done = true break end Thread('w'):wait(5) end"));
    EXPECT_EQ (textOf (f, "done"), "true");
    // Both readings are unsigned, so the difference stays right when the counter wraps: from
    // 0xffffff00 to 0x100 is 512 ms.
    EXPECT_LT (juce::Time::getMillisecondCounter() - before, 5000u);
}

TEST (LuaScriptThreads, ClosingThePanelEndsItsRunningThreads)
{
    for (int round = 0; round < 3; ++round)
    {
        LuaPanelFixture f;
        // Globals keep all four objects alive, so closing the panel, and not the collector, must
        // end them. The waiter asks for 100000 ms, so the limit of 5000 ms also shows that its
        // wait is cut short.
        ASSERT_TRUE (f.run ("threads = {} for i = 1, 3 do local t = Thread('endless') t:setThreadFunction(function() while true do end end) t:startThread() threads[i] = t end\n"
                            "waiter = Thread('waiter') waiter:setThreadFunction(function() waiter:wait(100000) end) waiter:startThread()"));
        const auto before = juce::Time::getMillisecondCounter();
        // Closed here, ahead of the fixture's own end, so that the time measured covers the
        // closing alone.
        f.panel.reset();
        EXPECT_LT (juce::Time::getMillisecondCounter() - before, 5000u);
    }
}

// The message thread calls into the state while a script thread runs in it: every call of either
// side is seen by the other, and the value the thread sets last is there after it ended.
TEST (LuaScriptThreadStress, AThreadAndTheMessageThreadShareTheState)
{
    LuaPanelFixture f;
    // Each counter has a single writer and needs no section. 'shared' has two: #shared + 1 is
    // worked out first and stored afterwards, and a switch between those steps would let one side
    // overwrite the other's entry.
    ASSERT_TRUE (f.run ("fromThread = 0 fromMessage = 0 seenByThread = 0 cs = CriticalSection() shared = {}\n"
                        "t = Thread('stress') t:setThreadFunction(function()\n"
                        "  for i = 1, 20000 do fromThread = i seenByThread = fromMessage cs:enter() shared[#shared + 1] = i cs:exit() end\n"
                        "  finalValue = 'set by the thread' end)\n"
                        "t:startThread()"));

    // Six of the 300 calls (0, 50 and so on up to 250) take the section through a ScopedLock.
    // Setting s to nil does not leave it; the collection in the same call does, and without that
    // the script thread would be locked out until a later collection.
    for (int call = 0; call < 300; ++call)
        ASSERT_TRUE (f.run (call % 50 == 0 ? "fromMessage = fromMessage + 1 local s = ScopedLock(cs) shared[#shared + 1] = -1 s = nil collectgarbage()"
                                            : "fromMessage = fromMessage + 1 cs:enter() shared[#shared + 1] = -1 cs:exit()"));

    ASSERT_TRUE (f.run ("ended = t:waitForThreadToExit(60000)"));
    EXPECT_EQ (textOf (f, "ended"), "true");
    EXPECT_EQ (textOf (f, "fromThread"), "20000");
    EXPECT_EQ (textOf (f, "fromMessage"), "300");
    EXPECT_EQ (textOf (f, "finalValue"), "set by the thread");
    ASSERT_TRUE (f.run ("count = #shared"));
    // 20000 entries from the thread and 300 from here; a lost append would make the count smaller.
    EXPECT_EQ (textOf (f, "count"), "20300");
}

TEST (LuaScriptThreadStress, ThreadsCollectedWhileTheyRunAndWait)
{
    LuaPanelFixture f;

    // Twenty rounds of five make 100 threads. Depending on timing, a collection meets them not yet
    // begun, adding up or in their 1 ms wait, and the repetition varies that moment.
    for (int round = 0; round < 20; ++round)
        ASSERT_TRUE (f.run ("for i = 1, 5 do local t = Thread('short') t:setThreadFunction(function() local x = 0 for j = 1, 5000 do x = x + j end t:wait(1) end) t:startThread() end\n"
                            "collectgarbage()"));

    ASSERT_TRUE (f.run ("collectgarbage() collectgarbage()"));
    EXPECT_TRUE (f.linesOf (VorelLogLevel::LuaError).isEmpty()) << f.linesOf (VorelLogLevel::LuaError).joinIntoString ("\n");
}

namespace
{
    // Gives 0 if the folder cannot be opened. The entries "." and ".." are counted too, which
    // cancels out because counts are only compared with each other.
    int countEntries (const char* folder)
    {
        int n = 0;

        if (auto* d = opendir (folder))
        {
            while (readdir (d) != nullptr)
                ++n;

            closedir (d);
        }

        return n;
    }
}

// Ten thousand threads made, run and left to the collector: the process's threads, open files and
// the state's memory come back to what they were.
TEST (LuaScriptThreadLongRun, TenThousandCollectedThreadsLeaveNothingBehind)
{
    LuaPanelFixture f;
    // Collects first, so that garbage from making the panel does not raise the starting value and
    // hide later growth.
    ASSERT_TRUE (f.run ("collectgarbage() collectgarbage() memoryBefore = collectgarbage('count') ran = 0"));
    // On Linux this folder has one entry per thread of the process, and fd has one per open
    // descriptor. The descriptor that opendir uses for itself is part of both fd readings.
    const int threadsBefore = countEntries ("/proc/self/task");
    const int filesBefore = countEntries ("/proc/self/fd");
    int mostThreads = 0;

    // Batch 0 waits for 'ran' to reach 100, batch 99 for 10000. A collection is forced only when
    // 'ran' is a multiple of 1000, so up to ten batches of dropped objects can pile up in between.
    for (int batch = 0; batch < 100; ++batch)
    {
        // Each batch is held until it has run (collecting a thread that has not run yet stops it), then dropped.
        ASSERT_TRUE (f.run ("batch = {} for i = 1, 100 do local t = Thread('batch') t:setThreadFunction(function() ran = ran + 1 end) t:startThread() batch[i] = t end\n"
                            "for k = 1, 10000 do if ran >= " + juce::String ((batch + 1) * 100) + " then break end Thread('w'):wait(1) end\n"
                            "batch = nil if ran % 1000 == 0 then collectgarbage() end"));
        // Taken after each batch to catch a pile-up that the final count would miss.
        mostThreads = juce::jmax (mostThreads, countEntries ("/proc/self/task"));
    }

    // What still runs ends, and the collector takes every object.
    ASSERT_TRUE (f.run ("for k = 1, 6000 do if ran >= 10000 then break end Thread('w'):wait(5) end\n"
                        "collectgarbage() collectgarbage() memoryAfter = collectgarbage('count')"));
    // Gives threads that are just ending time to vanish from the process's list before it is
    // counted.
    juce::Thread::sleep (200);

    EXPECT_EQ (textOf (f, "ran"), "10000");
    EXPECT_LE (countEntries ("/proc/self/task"), threadsBefore + 2);
    EXPECT_LE (mostThreads, threadsBefore + 400);
    EXPECT_EQ (countEntries ("/proc/self/fd"), filesBefore);
    // collectgarbage('count') is in kilobytes, so 256 allows about 26 bytes per thread over 10000
    // threads; a larger leftover from each would show.
    EXPECT_LT (std::stod (textOf (f, "memoryAfter").toStdString()), std::stod (textOf (f, "memoryBefore").toStdString()) + 256.0);
}
