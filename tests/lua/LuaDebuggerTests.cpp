// The script debugger engine with the built-in debugger script: its command stack, breakpoints
// handed to the script, pauses, and what other entries into the state do while a script is paused.
#include "lua/LuaTestSupport.h"
#include "application/ProcessorFixture.h"
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaDebuggerView.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaRunawayGuard.h"
#include "editors/lua/VorelLuaDebuggerText.h"
#include <future>
#include <thread>

namespace
{
    using VorelTest::LuaPanelFixture;

    // A stand-in for the method editor: keeps every chunk of output, and answers each wait with the
    // next of its answers (a command, or the result of the wait).
    struct ScriptedView : public VorelLuaDebuggerView
    {
        struct Answer
        {
            juce::String command;
            int result = 1;
            std::function<void()> whileWaiting = {};
        };

        void showDebuggerOutput (const juce::String& text) override     { output.add (text); }

        int waitForDebuggerCommand() override
        {
            ++waits;

            if (answers.empty())
            {
                ADD_FAILURE() << "a wait nobody answers; going on with run";
                pending = "run";
                return 1;
            }

            auto answer = answers.front();
            answers.erase (answers.begin());
            outputAtWait.push_back (output.joinIntoString (""));

            if (answer.whileWaiting)
                answer.whileWaiting();

            pending = answer.command;
            return answer.result;
        }

        void endDebuggerWait (int) override                             {}
        juce::String takeDebuggerCommand() override                     { return std::exchange (pending, {}); }

        juce::StringArray output;
        std::vector<juce::String> outputAtWait;
        std::vector<Answer> answers;
        juce::String pending;
        int waits = 0;
    };

    // The text between the last "::start dumpvar" and its "::end" in the output.
    juce::String lastDump (const juce::String& output)
    {
        const auto start = output.lastIndexOf ("::start dumpvar\n");

        if (start < 0)
            return {};

        const auto body = output.substring (start + 16);
        return body.upToFirstOccurrenceOf ("::end\n", false, false);
    }

    juce::String lastTrace (const juce::String& output)
    {
        const auto start = output.lastIndexOf ("::start trace\n");
        return start < 0 ? juce::String() : output.substring (start + 14).upToFirstOccurrenceOf ("::end\n", false, false);
    }

    struct DebuggerFixture : public LuaPanelFixture
    {
        DebuggerFixture()
        {
            lua().restoreState ({});     // the built-in utility methods, the debugger script among them
            debugger().setView (&view);
        }

        ~DebuggerFixture()
        {
            debugger().setView (nullptr);
        }

        VorelLuaDebugger& debugger()    { return *lua().getDebugger(); }

        VorelLuaMethod* add (const juce::String& name, const juce::String& code)
        {
            methods().addMethod ({}, name, code, {}, juce::Uuid(), false);
            return methods().getMethodByName (name);
        }

        ScriptedView view;
    };

    const char* moveCode =
        "function onMove(a, b)\n"                                                   // 1
        "  local t = { 10, 20, [2.5] = 'half', name = 'he said \"hi\"', inner = { deep = { 1 } } }\n"   // 2
        "  local n = a * b\n"                                                        // 3
        "  local s = 'text'\n"                                                       // 4
        "  result = n\n"                                                             // 5
        "end\n";
}

//==============================================================================
TEST (LuaDebugger, APauseReportQueuesTheVariablesAndThenTheTrace)
{
    DebuggerFixture f;
    auto& d = f.debugger();

    d.write ("a value that mentions Paused at file x line 1 inside\n");
    EXPECT_TRUE (d.getCommands().isEmpty());

    d.write ("Paused at file m line 3 (2)\n");
    EXPECT_TRUE (d.isPaused());
    EXPECT_EQ (d.read(), "vars");
    EXPECT_EQ (d.read(), "trace");
    EXPECT_EQ (f.view.waits, 0);
    EXPECT_EQ (f.view.output.joinIntoString ("|"), "a value that mentions Paused at file x line 1 inside\n|Paused at file m line 3 (2)\n");
}

TEST (LuaDebugger, ReadsWaitForTheUserAndRefreshTheViewsAfterAStatement)
{
    struct Case
    {
        const char* command;
        std::vector<const char*> nextReads;     // without waiting
    };

    // A statement changes what the views show: they are asked for again. A command that lets the
    // script go on queues nothing (the next pause asks for them).
    const Case cases[] =
    {
        { "step", {} },
        { " run ", {} },
        { "x + 1", { "vars", "trace" } },
        { "setb 4 onMove", { "vars", "trace" } },
    };

    for (const auto& c : cases)
    {
        DebuggerFixture f;
        f.view.answers = { { c.command } };
        EXPECT_EQ (f.debugger().read(), juce::String (c.command)) << c.command;

        for (auto* expected : c.nextReads)
            EXPECT_EQ (f.debugger().read(), juce::String (expected)) << c.command;

        EXPECT_EQ (f.view.waits, 1) << c.command;
        EXPECT_TRUE (f.debugger().getCommands().isEmpty()) << c.command;
    }
}

TEST (LuaDebugger, WithoutAnswerOrWithoutAWindowTheScriptGoesOn)
{
    DebuggerFixture f;
    f.view.answers = { { {}, 0 }, { {}, -1 } };
    EXPECT_EQ (f.debugger().read(), "run");
    EXPECT_EQ (f.debugger().read(), "run");

    // The window gone (its view deleted): no view at all.
    {
        ScriptedView gone;
        f.debugger().setView (&gone);
    }

    EXPECT_EQ (f.debugger().read(), "run");
    EXPECT_EQ (f.debugger().read(), "run");

    juce::StringArray warnings;

    for (const auto& line : f.linesOf (VorelLogLevel::Warn))
        if (line.startsWith ("VorelLuaDebugger"))
            warnings.add (line);

    EXPECT_EQ (warnings.joinIntoString ("|"),
               "VorelLuaDebugger::dbgRead debugger UI didn't return any commands, continuing|"
               "VorelLuaDebugger::dbgRead debugger UI didn't return any commands, continuing|"
               "VorelLuaDebugger::dbgRead debugger window is invalid, continuing|"
               "VorelLuaDebugger::dbgRead debugger window is invalid, continuing");
}

TEST (LuaDebugger, OtherThreadsNeverWaitForTheUser)
{
    DebuggerFixture f;
    f.view.answers = { { "step" } };
    juce::String answer;
    std::thread other ([&] { f.debugger().write ("Paused at file m line 1 (1)\n"); answer = f.debugger().read(); });
    other.join();

    EXPECT_EQ (answer, "run");
    EXPECT_EQ (f.view.waits, 0);
    EXPECT_TRUE (f.view.output.isEmpty());
}

//==============================================================================
TEST (LuaDebugger, ABreakpointStopsTheMethodAndTheViewsGetItsFramesAndVariables)
{
    DebuggerFixture f;
    auto* method = f.add ("onMove", moveCode);
    ASSERT_NE (method, nullptr);
    ASSERT_TRUE (method->isValid());

    f.debugger().setBreakpoint ("onMove", 3, true);
    EXPECT_EQ (f.debugger().getNumPendingBreakpoints(), 0);
    EXPECT_TRUE (f.debugger().getCommands().isEmpty());
    EXPECT_EQ (f.view.output.joinIntoString (""), "Breakpoint set at onMove line 3\n");

    f.view.output.clear();
    f.view.answers = { { "step" }, { "run" } };
    f.methods().call (method, 6, 7);

    ASSERT_EQ (f.view.waits, 2);
    const auto atFirst = f.view.outputAtWait[0];
    EXPECT_TRUE (atFirst.startsWith ("Paused at file onMove line 3 (")) << atFirst;
    EXPECT_TRUE (atFirst.contains (") (breakpoint)\n")) << atFirst;

    const auto frames = VorelLuaDebuggerText::readTrace (lastTrace (atFirst));
    ASSERT_GE (frames.size(), 1u) << atFirst;
    EXPECT_EQ (frames[0].script, "onMove");
    EXPECT_EQ (frames[0].method, "onMove");
    EXPECT_EQ (frames[0].line, 3);
    EXPECT_TRUE (frames[0].current);

    std::vector<VorelLuaDebuggerText::Variable> rows;
    ASSERT_TRUE (VorelLuaDebuggerText::readVariables (lastDump (atFirst), rows).wasOk()) << lastDump (atFirst);
    const std::vector<VorelLuaDebuggerText::Variable> expected {
        { "a", "number", "6" }, { "b", "number", "7" }, { "t", "table", "[5]" } };
    EXPECT_EQ (rows, expected) << lastDump (atFirst);

    // The nested tables come before further elements, and numeric keys are named in brackets.
    const auto dump = lastDump (atFirst);
    EXPECT_TRUE (dump.contains ("\"[1]\": {\"number\": \"10\"},")) << dump;
    EXPECT_TRUE (dump.contains ("\"[2.5]\": {\"string\": \"half\"},")) << dump;
    EXPECT_TRUE (dump.contains ("\"name\": {\"string\": \"he said \\\"hi\\\"\"}")) << dump;

    // One step on: the next line, with n known.
    const auto atSecond = f.view.outputAtWait[1].substring (atFirst.length());
    EXPECT_TRUE (atSecond.startsWith ("Paused at file onMove line 4 (")) << atSecond;
    EXPECT_FALSE (atSecond.contains ("(breakpoint)"));
    ASSERT_TRUE (VorelLuaDebuggerText::readVariables (lastDump (atSecond), rows).wasOk());
    ASSERT_EQ (rows.size(), 4u);
    EXPECT_EQ (rows[3], (VorelLuaDebuggerText::Variable { "n", "number", "42" }));

    EXPECT_EQ (f.get<int> ("result"), 42);
    EXPECT_FALSE (f.debugger().isPaused());
    EXPECT_TRUE (method->isValid());

    // Removed, the breakpoint stops nothing.
    f.debugger().setBreakpoint ("onMove", 3, false);
    f.methods().call (method, 2, 3);
    EXPECT_EQ (f.view.waits, 2);
    EXPECT_EQ (f.get<int> ("result"), 6);
}

TEST (LuaDebugger, BreakpointsChangedDuringAPauseReachTheScriptBeforeItGoesOn)
{
    DebuggerFixture f;
    auto* method = f.add ("onMove", moveCode);
    f.debugger().setBreakpoint ("onMove", 2, true);

    // While the first pause waits, a breakpoint is set on line 5: run then stops there.
    f.view.answers = { { "run", 1, [&] { f.debugger().setBreakpoint ("onMove", 5, true); } }, { "exit" } };
    f.methods().call (method, 1, 2);

    ASSERT_EQ (f.view.waits, 2);
    const auto all = f.view.output.joinIntoString ("");
    EXPECT_TRUE (all.contains ("Breakpoint set at onMove line 5\n")) << all;
    EXPECT_TRUE (f.view.outputAtWait[1].fromLastOccurrenceOf ("Paused at file", true, false).startsWith ("Paused at file onMove line 5")) << all;

    // "exit" forgets every breakpoint, in the script and in the engine.
    EXPECT_FALSE (f.debugger().hasBreakpoint ("onMove", 2));
    f.methods().call (method, 1, 2);
    EXPECT_EQ (f.view.waits, 2);
}

TEST (LuaDebugger, WhilePausedOtherScriptsWaitAndTypedLoopsAreStopped)
{
    DebuggerFixture f;
    auto* method = f.add ("onMove", moveCode);
    auto* other = f.add ("other", "function other() otherRan = (otherRan or 0) + 1 end");
    f.debugger().setBreakpoint ("onMove", 3, true);

    VorelLuaRunawayGuard::setLimitMs (500);
    bool otherSkipped = false, consoleRefused = false;

    f.view.answers = {
        { "while true do end", 1, [&]
          {
              // Events meanwhile run no script, typed console code is refused.
              f.methods().call (other);
              otherSkipped = luabind::type (f.global ("otherRan")) == LUA_TNIL;
              consoleRefused = ! f.lua().runCode ("consoleRan = true");
          } },
        { "run" } };
    f.methods().call (method, 1, 2);
    VorelLuaRunawayGuard::setLimitMs (VorelLuaRunawayGuard::defaultLimitMs);

    EXPECT_TRUE (otherSkipped);
    EXPECT_TRUE (consoleRefused);
    EXPECT_TRUE (f.lua().getLastError().contains ("paused")) << f.lua().getLastError();

    // The endless statement was stopped; the paused method then ended with it.
    const auto all = f.view.output.joinIntoString ("");
    EXPECT_TRUE (all.contains ("Error: ")) << all;
    EXPECT_TRUE (all.contains ("stopped")) << all;
    EXPECT_FALSE (method->isValid());

    // After the pause the other method runs again.
    f.methods().call (other);
    EXPECT_EQ (f.get<int> ("otherRan"), 1);
}

//==============================================================================
// The host's audio block runs on while a script on the message thread is paused: its method
// call only tries the state's lock and skips the block's script.
TEST (LuaDebugger, TheAudioBlockDoesNotWaitForAPausedScript)
{
    VorelTest::ProcessorFixture host;
    auto& panel = host.addPanel (juce::ValueTree::fromXml (R"(<panel luaAudioProcessBlock="onBlock">
        <luaManager><luaManagerMethods>
          <luaMethod luaMethodName="onBlock" luaMethodSource="0"
                     luaMethodCode="function onBlock(midi, info) blocks = (blocks or 0) + 1 end"/>
          <luaMethod luaMethodName="onMove" luaMethodSource="0"
                     luaMethodCode="function onMove(a, b)&#10;  local x = a&#10;  moved = x&#10;end"/>
        </luaManagerMethods></luaManager></panel>)"));
    panel.setProperty (Ids::panelMidiOutputToHost, true, false);
    panel.setProperty (Ids::luaAudioProcessBlock, "onBlock", false);
    ASSERT_NE (nullptr, panel.getPanelProcessor().getAudioBlockMethod());

    auto& lua = *panel.getLuaManager();
    ScriptedView view;
    lua.getDebugger()->setView (&view);
    lua.getDebugger()->setBreakpoint ("onMove", 3, true);

    auto block = [&host]
    {
        juce::AudioBuffer<float> audio (2, 128);
        audio.clear();
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
        host.processor->processBlock (audio, midi);
    };

    auto blocks = [&lua]
    {
        const VorelLuaStateLock::ScopedLockType sl (lua.getStateLock());
        auto* L = lua.getLuaState();
        lua_getfield (L, LUA_GLOBALSINDEX, "blocks");
        const int n = lua_isnumber (L, -1) ? (int) lua_tointeger (L, -1) : 0;
        lua_pop (L, 1);
        return n;
    };

    block();
    ASSERT_EQ (blocks(), 1);

    bool blockEnded = false;
    int blocksDuringPause = -1;

    view.answers = { { "run", 1, [&]
    {
        EXPECT_TRUE (lua.getStateLock().isScriptPaused());

        // Blocks on the audio thread while the user is asked: each ends with its script skipped. The
        // wait for it is only a guard against a hang.
        auto audio = std::async (std::launch::async, [&] { for (int i = 0; i < 20; ++i) block(); });
        blockEnded = audio.wait_for (std::chrono::seconds (20)) == std::future_status::ready;

        if (! blockEnded)
            lua.getDebugger()->detach();

        blocksDuringPause = blocks();
    } } };

    lua.getMethodManager().call (lua.getMethodManager().getMethodByName ("onMove"), 5, 0);

    EXPECT_EQ (view.waits, 1);
    EXPECT_TRUE (blockEnded);
    EXPECT_EQ (blocksDuringPause, 1);

    // After the pause the block's script runs again.
    block();
    EXPECT_EQ (blocks(), 2);
    lua.getDebugger()->setView (nullptr);
}

//==============================================================================
namespace
{
    // The breakpoints the debugger script holds, as "file:line" texts in order.
    juce::String scriptBreakpointsOf (DebuggerFixture& f)
    {
        f.lua().runCode ("local out = {}\n"
                         "for file, lines in pairs(debugger.breakpoints) do\n"
                         "  for line in pairs(lines) do out[#out + 1] = file .. ':' .. line end\n"
                         "end\n"
                         "table.sort(out)\n"
                         "heldBreakpoints = table.concat(out, ' ')");
        return f.getText ("heldBreakpoints");
    }

    juce::String lastPause (const ScriptedView& view)
    {
        const auto all = view.output.joinIntoString ("");
        return all.fromLastOccurrenceOf ("Paused at file ", false, false).upToFirstOccurrenceOf (" (", false, false);
    }
}

// A breakpoint belongs to its method: renamed, the method keeps it, and its running code (still
// under the old chunk name) stops there until it is compiled under the new one; deleted, the
// method takes it along, and a new method of the same name stops nowhere.
TEST (LuaDebugger, BreakpointsFollowARenameAndGoWithTheMethod)
{
    DebuggerFixture f;
    auto* method = f.add ("onMove", moveCode);
    f.debugger().setBreakpoint (*method, 3, true);
    EXPECT_EQ (scriptBreakpointsOf (f), "onMove:3");

    method->getMethodTree().setProperty (Ids::luaMethodName, "onMoved", nullptr);
    EXPECT_TRUE (f.debugger().hasBreakpoint (*method, 3));
    EXPECT_TRUE (f.debugger().hasBreakpoint ("onMoved", 3));
    EXPECT_FALSE (f.debugger().hasBreakpoint ("onMove", 3));
    EXPECT_EQ (scriptBreakpointsOf (f), "onMove:3");

    f.view.answers = { { "run" } };
    f.methods().call (method, 1, 2);
    EXPECT_EQ (f.view.waits, 1);
    EXPECT_EQ (lastPause (f.view), "onMove line 3");

    // Compiled under its new name, the script knows the breakpoint under it.
    method->getMethodTree().setProperty (Ids::luaMethodCode, juce::String (moveCode).replace ("onMove(", "onMoved("), nullptr);
    ASSERT_TRUE (method->compile (method->getCode()));
    EXPECT_EQ (scriptBreakpointsOf (f), "onMoved:3");

    f.view.answers = { { "run" } };
    f.methods().call (method, 1, 2);
    EXPECT_EQ (f.view.waits, 2);
    EXPECT_EQ (lastPause (f.view), "onMoved line 3");

    // Deleted: gone from the engine and, once the removal is over, from the script.
    f.methods().removeMethod (method->getUuid());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (scriptBreakpointsOf (f), "");
    EXPECT_TRUE (f.debugger().getScriptBreakpoints().empty());

    auto* again = f.add ("onMoved", juce::String (moveCode).replace ("onMove(", "onMoved("));
    ASSERT_NE (again, nullptr);
    EXPECT_FALSE (f.debugger().hasBreakpoint (*again, 3));
    f.methods().call (again, 1, 2);
    EXPECT_EQ (f.view.waits, 2);
    EXPECT_EQ (f.get<int> ("result"), 2);
}

//==============================================================================
namespace
{
    // A stand-in for the method editor whose wait runs the message loop, as the editor's does, until
    // the wait is ended (or a guard of ten seconds passes, a failure).
    struct LoopingView : public VorelLuaDebuggerView
    {
        void showDebuggerOutput (const juce::String& text) override     { output.add (text); }

        int waitForDebuggerCommand() override
        {
            ++waits;
            ended = false;

            if (whileWaiting)
                std::exchange (whileWaiting, nullptr)();

            const auto giveUp = juce::Time::getMillisecondCounter() + 10000;

            while (! ended && juce::Time::getMillisecondCounter() < giveUp)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

            EXPECT_TRUE (ended) << "nothing ended the wait";
            return ended ? result : 0;
        }

        void endDebuggerWait (int r) override                           { result = r; ended = true; }
        juce::String takeDebuggerCommand() override                     { return {}; }

        juce::StringArray output;
        std::function<void()> whileWaiting;
        bool ended = false;
        int result = 0;
        int waits = 0;
    };
}

// The host deletes the plug-in while a panel's script is paused, from a message that the pause's
// wait dispatches or from a thread of its own that holds the message manager's lock: the pause
// ends, the script runs to its end without stopping again, and the panels go once it has ended.
TEST (LuaDebugger, ThePluginDeletedWhilePausedEndsThePauseAndGoesAfterTheScript)
{
    for (const bool fromOtherThread : { false, true })
    {
        const auto what = fromOtherThread ? "deleted on the host's thread" : "deleted on the message thread";
        VorelTest::ProcessorFixture host;
        auto& panel = host.addPanel (juce::ValueTree::fromXml (R"(<panel>
            <luaManager><luaManagerMethods>
              <luaMethod luaMethodName="onMove" luaMethodSource="0"
                         luaMethodCode="function onMove(a, b)&#10;  local x = a&#10;  moved = x&#10;  moved = moved + b&#10;end"/>
            </luaManagerMethods></luaManager></panel>)"));
        auto* lua = panel.getLuaManager();
        ASSERT_NE (lua, nullptr) << what;
        ASSERT_NE (lua->getMethodManager().getMethodByName ("onMove"), nullptr) << what;

        LoopingView view;
        lua->getDebugger()->setView (&view);
        lua->getDebugger()->setBreakpoint ("onMove", 3, true);

        bool deleted = false;
        view.whileWaiting = [&]
        {
            if (! fromOtherThread)
            {
                juce::MessageManager::callAsync ([&] { host.processor.reset(); deleted = true; });
                return;
            }

            std::thread ([&]
            {
                const juce::MessageManagerLock lock;
                host.processor.reset();
                deleted = true;
            }).detach();
        };

        lua->getMethodManager().call (lua->getMethodManager().getMethodByName ("onMove"), 5, 2);

        EXPECT_TRUE (deleted) << what;
        EXPECT_EQ (view.waits, 1) << what;
        EXPECT_EQ (VorelProcessor::getNumManagersReleasedLater(), 1) << what;

        // The script went on to its end, in the state that is still there.
        {
            const VorelLuaStateLock::ScopedLockType sl (lua->getStateLock());
            EXPECT_EQ (luabind::object_cast<int> (luabind::globals (lua->getLuaState())["moved"]), 7) << what;
        }

        VorelTest::runMessageLoopUntilIdle (500);
        const auto giveUp = juce::Time::getMillisecondCounter() + 3000;

        while (VorelProcessor::getNumManagersReleasedLater() > 0 && juce::Time::getMillisecondCounter() < giveUp)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

        EXPECT_EQ (VorelProcessor::getNumManagersReleasedLater(), 0) << what;
    }
}
