// Calls of script methods on events: the arguments scripts receive, results converted strictly,
// the fallbacks, and a failing method disabled and reported once.
#include "lua/LuaTestSupport.h"
#include "lua/VorelLuaMethod.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "lua/VorelLuaMethodOutputListener.h"
#include <thread>

using VorelTest::LuaPanelFixture;

namespace
{
    // The functions bound to Lua are free functions and cannot carry a fixture, so they reach the
    // manager through this pointer. CallFixture sets it and clears it, which means that two
    // fixtures must not be alive at the same time: the later one would take over the scripts of
    // the earlier one.
    VorelLuaMethodManager* activeManager = nullptr;

    // Bound for the scripts of these tests: events raised from inside a script.
    void callByName (const std::string& name)
    {
        // This goes through the manager as an event does. A failure inside the called method is
        // therefore handled there and does not become an error in the script that called this
        // function.
        activeManager->call (activeManager->getMethodByName (name));
    }

    void removeByName (const std::string& name)
    {
        // The name picks the method and its id removes it, so with two methods of one name just
        // the one found first goes. An unknown name does nothing.
        if (auto* method = activeManager->getMethodByName (name))
            activeManager->removeMethod (method->getUuid());
    }

    void recompileByName (const std::string& name, const std::string& code)
    {
        // The method object stays the same and gets new code, possibly while its old body is still
        // running.
        if (auto* method = activeManager->getMethodByName (name))
            method->compile (code);
    }

    void renameByName (const std::string& name, const std::string& newName)
    {
        // The rename goes through the method's tree, with nullptr for no undo step. The manager's
        // lookup by name follows the tree.
        if (auto* method = activeManager->getMethodByName (name))
            method->getMethodTree().setProperty (Ids::luaMethodName, juce::String (newName), nullptr);
    }

    void addNamed (const std::string& name, const std::string& code)
    {
        // The empty tree means the top level. juce::Uuid() makes a new random id, so a method
        // added under a name used before is still a different method to the manager.
        activeManager->addMethod ({}, name, code, {}, juce::Uuid(), false);
    }

    // Joins a panel with the functions above and a modulator to pass to methods. The bindings are
    // made once per Lua state, before a test adds methods whose code uses them.
    struct CallFixture : LuaPanelFixture
    {
        explicit CallFixture (bool disabled = false) : LuaPanelFixture (disabled)
        {
            activeManager = &methods();

            // Without a Lua state there is nothing to register the functions in, so that case is
            // left out. The manager pointer above is set either way.
            if (state() != nullptr)
                luabind::module (state())
                [
                    luabind::def ("callByName", &callByName),
                    luabind::def ("removeByName", &removeByName),
                    luabind::def ("recompileByName", &recompileByName),
                    luabind::def ("renameByName", &renameByName),
                    luabind::def ("addNamed", &addNamed)
                ];
        }

        // This body runs before the base class takes the panel and its manager down, so the
        // pointer does not outlive what it points to.
        ~CallFixture()      { activeManager = nullptr; }

        // The method is looked up again by name, and of two with one name the earlier is found.
        // Tests that reuse a name have to remove the old method first, or they would be handed
        // that one.
        VorelLuaMethod* add (const juce::String& name, const juce::String& code)
        {
            methods().addMethod ({}, name, code, {}, juce::Uuid(), false);
            return methods().getMethodByName (name);
        }

        // Being a member of the derived fixture, it is made after the panel it refers to and
        // destroyed before it.
        VorelModulator modulator { *panel };
    };
}

TEST (LuaMethodCalls, IntegerResultsAreTruncatedOrTheMethodFails)
{
    CallFixture f;

    // Here "expected" is the result of the first call. stillValid tells whether the method
    // survives that call: a result that is no number disables it just as an error does.
    struct Case { const char* body; int expected; bool stillValid; };
    // Cutting goes towards zero, so -2.9 gives -2, not -3. 1e20 does not fit an int and ends at
    // the largest one. A missing result and the text 'five' are failures, and the caller then gets
    // 0. With the value 10 passed in, "value * 2" gives 20.
    const Case cases[] = {
        { "return 3.7", 3, true }, { "return -0.5", 0, true }, { "return -2.9", -2, true },
        { "return value * 2", 20, true }, { "return 1e20", std::numeric_limits<int>::max(), true },
        { "return", 0, false }, { "return 'five'", 0, false }, { "error('boom')", 0, false },
    };

    for (const auto& c : cases)
    {
        auto* method = f.add ("forMidi", juce::String ("function forMidi(mod, value) ") + c.body + " end");
        EXPECT_EQ (f.methods().callForValueForMidi (method, &f.modulator, 10), c.expected) << c.body;
        EXPECT_EQ (method->isValid(), c.stillValid) << c.body;

        // A method that is not valid gives back the value passed, without running.
        if (! c.stillValid)
            EXPECT_EQ (f.methods().callForValueForMidi (method, &f.modulator, 10), 10);

        // The same bodies now run through the form that also passes a MIDI message, because both
        // forms have to convert results by the same rules.
        VorelMidiMessage message (juce::String ("b0 07 40"));
        auto* fromMidi = f.add ("fromMidi", juce::String ("function fromMidi(mod, msg, value) ") + c.body + " end");
        EXPECT_EQ (f.methods().call (fromMidi, &f.modulator, message, 10), c.expected) << c.body;

        // Both names are used again in the next round, and the lookup in add would find these
        // older methods first.
        f.methods().removeMethod (method->getUuid());
        f.methods().removeMethod (fromMidi->getUuid());
    }
}

TEST (LuaMethodCalls, DisabledScriptingGivesTheFallbacks)
{
    CallFixture f (true);
    f.methods().addMethod ({}, "m", "function m() return 5 end", {}, juce::Uuid(), false);
    auto* method = f.methods().getMethodByName ("m");
    VorelMidiMessage message;

    // The body would return 5 and the value passed is 10, so the 1 can come from neither: it is
    // the fixed result while scripting is disabled. The last check shows that having no method at
    // all is decided earlier and gives the value back.
    EXPECT_EQ (f.methods().callForValueForMidi (method, &f.modulator, 10), 1);
    EXPECT_EQ (f.methods().call (method, &f.modulator, message, 10), 1);
    EXPECT_TRUE (f.methods().call (method, 1, 2));
    EXPECT_EQ (f.methods().callForValueForMidi (nullptr, &f.modulator, 10), 10);
}

TEST (LuaMethodCalls, EveryFormPassesItsArguments)
{
    CallFixture f;
    VorelTest::TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("saved.panel");
    // The array, the message and the buffer are locals that the lambdas below capture by
    // reference, so they have to stay alive until the loop is done.
    juce::StringArray files { "a.wav", "b.wav" };
    VorelMidiMessage message (juce::String ("90 40 7f"));
    juce::MidiBuffer buffer;

    // The text in "parameters" is used twice, as the parameter list of the script function and as
    // the arguments it hands to describe. "seen" is what describe should then have written.
    struct Case
    {
        const char* parameters;
        std::function<void (VorelLuaMethodManager&, VorelLuaMethod*)> call;
        const char* seen;
    };

    // Each lambda picks one overload of call by its argument types. The cast to juce::uint8
    // matters for that: it makes the 5 the source argument that follows a modulator and a value.
    // Objects whose content is not looked at appear with "-" after their class name.
    const Case cases[] = {
        { "", [] (auto& m, auto* x) { m.call (x); }, "" },
        { "a", [] (auto& m, auto* x) { m.call (x, 3); }, "number:3" },
        { "a, b", [] (auto& m, auto* x) { m.call (x, 1, 16); }, "number:1 number:16" },
        { "a, b, c", [] (auto& m, auto* x) { m.call (x, 5, 0, 1); }, "number:5 number:0 number:1" },
        { "t, n", [] (auto& m, auto* x) { m.call (x, juce::String::fromUTF8 ("caf\xc3\xa9"), 2); }, "string:caf\xc3\xa9 number:2" },
        { "k, f", [&file] (auto& m, auto* x) { m.call (x, 2, file); }, "number:2 File:saved.panel" },
        { "mod, v", [&f] (auto& m, auto* x) { m.call (x, &f.modulator, 64); }, "VorelModulator:- number:64" },
        { "mod, v, s", [&f] (auto& m, auto* x) { m.call (x, &f.modulator, 64, (juce::uint8) 5); }, "VorelModulator:- number:64 number:5" },
        { "mod, f", [&f, &file] (auto& m, auto* x) { m.call (x, &f.modulator, file); }, "VorelModulator:- File:saved.panel" },
        { "p", [&f] (auto& m, auto* x) { m.call (x, f.panel.get()); }, "VorelPanel:-" },
        { "list", [&files] (auto& m, auto* x) { m.call (x, files); }, "StringArray:a.wav" },
        { "list, x, y", [&files] (auto& m, auto* x) { m.call (x, files, 10, 20); }, "StringArray:a.wav number:10 number:20" },
        { "midi", [&message] (auto& m, auto* x) { m.call (x, message); }, "VorelMidiMessage:-" },
        { "b", [&buffer] (auto& m, auto* x) { m.call (x, &buffer); }, "MidiBuffer:-" },
    };

    // select('#', ...) counts nil arguments too, so an argument that got lost on the way would
    // show up as "nil:-" instead of shortening the list. For objects the bound class name is
    // written, and for a File or a StringArray also a bit of content, to prove that the right
    // object arrived.
    ASSERT_TRUE (f.run ("function describe(...)\n"
                        "  local parts = {}\n"
                        "  for i = 1, select('#', ...) do\n"
                        "    local v = select(i, ...)\n"
                        "    local kind = type(v)\n"
                        "    if kind == 'userdata' then kind = class_info(v).name end\n"
                        "    local text = '-'\n"
                        "    if kind == 'number' or kind == 'string' then text = tostring(v)\n"
                        "    elseif kind == 'File' then text = v:getFileName()\n"
                        "    elseif kind == 'StringArray' then text = v:get(0) end\n"
                        "    parts[#parts + 1] = kind .. ':' .. text\n"
                        "  end\n"
                        "  seen = table.concat(parts, ' ')\n"
                        "end"));

    for (const auto& c : cases)
    {
        // For "a, b" this gives: function event(a, b) describe(a, b) end.
        auto* method = f.add ("event", juce::String ("function event(") + c.parameters + ") describe(" + c.parameters + ") end");
        ASSERT_TRUE (method->isValid());
        // Clears the text of the round before. Without this a method that did not run could pass
        // on an old value; the first case, which expects empty text, needs the marker most.
        f.run ("seen = 'not called'");
        c.call (f.methods(), method);
        EXPECT_EQ (f.getText ("seen"), c.seen) << c.parameters;
        // A conversion that failed inside the call would have disabled the method, so this also
        // guards the arguments that are shown just as "-".
        EXPECT_TRUE (method->isValid()) << c.parameters;
        f.methods().removeMethod (method->getUuid());
    }
}

TEST (LuaMethodCalls, CopiesStayTheScriptsOwn)
{
    CallFixture f;
    juce::StringArray files { "a.wav" };
    // The script both changes the list and keeps it in a global, so the list must belong to Lua:
    // it is used again after the call has returned.
    auto* method = f.add ("keep", "function keep(list) list:set(0, 'changed') kept = list end");
    f.methods().call (method, files);
    // Entry 0 was changed in the script's copy, not in the caller's array.
    EXPECT_EQ (files[0], "a.wav");
    // Reading from a separate chunk shows that the kept list is still usable once the call is
    // over.
    ASSERT_TRUE (f.run ("r = kept:get(0)"));
    EXPECT_EQ (f.getText ("r"), "changed");
}

TEST (LuaMethodCalls, AFailingMethodIsDisabledAndReportedOnce)
{
    // The texts are appended without a separator. A second report would make the text longer than
    // the expected one, so a single comparison at the end also checks the count.
    struct Output : public VorelLuaMethodOutputListener
    {
        void methodCallFailed (const juce::String& errorText) override   { text << errorText; }
        juce::String text;
    };

    CallFixture f;
    Output output;
    f.methods().setOutputListener (&output);
    auto* method = f.add ("failing", "function failing(a, b)\n  error('bad value')\nend");

    // The true says nothing about the script: it is returned although the method has just failed.
    // Failure has to be read from isValid or getLastCallError.
    EXPECT_TRUE (f.methods().call (method, 1, 2));
    EXPECT_FALSE (method->isValid());
    // The tree carries the same state as the object, so both have to change together.
    EXPECT_FALSE ((bool) method->getMethodTree().getProperty (Ids::luaMethodValid));

    // The first part describes the function that raised the error, which is Lua's own error
    // function. It is written in C and has no line, hence -1. The line that matters is in the
    // message: the method's name serves as chunk name, and the 2 is the second line of its code.
    const juce::String expected = "\nAt line [-1]: [C]\nWhat: C\nNamewhat: global\nName: error\n"
                                  "Error message: [string \"failing\"]:2: bad value";
    EXPECT_EQ (f.methods().getLastCallError(), expected);

    // Skipped by every later event, whichever form names it.
    EXPECT_TRUE (f.methods().call (method, 3));
    // For this form being skipped shows in the result, since the value passed comes back
    // unchanged.
    EXPECT_EQ (f.methods().callForValueForMidi (method, &f.modulator, 42), 42);

    // Three calls were made and one line was logged, as the later two did not reach the script.
    const auto errors = f.linesOf (VorelLogLevel::LuaError);
    ASSERT_EQ (errors.size(), 1);
    // The log line carries the error text twice, with a space between. The dialog and the listener
    // get it once.
    EXPECT_EQ (errors[0], ("Callback error: [failing] " + expected + " " + expected + ".\nMethod disabled").trim());

    ASSERT_EQ (f.dialogs.count ("message"), 1);
    EXPECT_EQ (f.dialogs.asked[0].title, "Callback error: failing");
    EXPECT_EQ (f.dialogs.asked[0].text, expected + "\n\nMethod disabled");

    EXPECT_EQ (output.text, expected);

    // Compiling again brings it back.
    EXPECT_TRUE (method->compile ("function failing(a, b) ok = a + b end"));
    f.methods().call (method, 1, 2);
    // Compiling made the method valid, so the call runs the new body with 1 and 2.
    EXPECT_EQ (f.get<int> ("ok"), 3);
}

TEST (LuaMethodCalls, TheOutputListenerHearsFailuresUntilItGoes)
{
    // Keeps the reports apart, so that the test can tell how many have arrived at each step.
    struct Recorder : public VorelLuaMethodOutputListener
    {
        void methodCallFailed (const juce::String& errorText) override   { heard.add (errorText); }
        juce::StringArray heard;
    };

    CallFixture f;
    auto recorder = std::make_unique<Recorder>();
    f.methods().setOutputListener (recorder.get());
    EXPECT_EQ (f.methods().getOutputListener(), recorder.get());

    // On the message thread at once.
    f.methods().call (f.add ("here", "function here() error('at once') end"));
    // No message loop has run since the call, so the report was delivered before call returned.
    ASSERT_EQ (recorder->heard.size(), 1);
    EXPECT_TRUE (recorder->heard[0].endsWith ("at once"));

    // From another thread later, on the message thread.
    auto* elsewhere = f.add ("elsewhere", "function elsewhere() error('later') end");
    std::thread caller ([&f, elsewhere] { f.methods().call (elsewhere); });
    caller.join();
    // The thread has ended and its call has failed, yet the count is unchanged: the report is
    // waiting for the message thread. Reading the array here is no race, because the join came
    // first.
    EXPECT_EQ (recorder->heard.size(), 1);
    // The queued report is delivered in here. Without this the next check would still find one
    // entry.
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_EQ (recorder->heard.size(), 2);
    EXPECT_TRUE (recorder->heard[1].endsWith ("later"));

    // A listener deleted without signing off is no longer reached.
    recorder.reset();
    EXPECT_EQ (f.methods().getOutputListener(), nullptr);
    f.methods().call (f.add ("gone", "function gone() error('nobody') end"));
    // The failure is still recorded with the manager, so the missing listener does not cut short
    // the handling of the error.
    EXPECT_TRUE (f.methods().getLastCallError().endsWith ("nobody"));
}

TEST (LuaMethodCalls, ErrorsWithoutTextGiveEmptyReports)
{
    CallFixture f;
    // Lua lets a script raise a value of any type. A table has no text, so the report has to do
    // without one.
    auto* method = f.add ("tableError", "function tableError() error({}) end");
    f.methods().call (method);
    // This gives the text behind the marker, but it would be empty as well if the marker were
    // missing. The check of the dialog below settles that, as it asks for the marker itself.
    EXPECT_EQ (f.methods().getLastCallError().fromFirstOccurrenceOf ("Error message: ", false, false), "");
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_EQ (f.dialogs.count ("message"), 1);
    EXPECT_TRUE (f.dialogs.asked[0].text.endsWith ("Error message: \n\nMethod disabled"));
}

TEST (LuaMethodCalls, DebugLineOnlyWhileTheFlagIsSet)
{
    CallFixture f;
    auto* method = f.add ("traced", "function traced() end");
    // Setting up the panel and the method may log lines of its own, so the test compares with this
    // count instead of 0.
    const int before = f.linesOf (VorelLogLevel::Info).size();

    f.methods().call (method);
    EXPECT_EQ (f.linesOf (VorelLogLevel::Info).size(), before);

    f.methods().setDebug (true);
    f.methods().call (method);
    const auto lines = f.linesOf (VorelLogLevel::Info);
    ASSERT_EQ (lines.size(), before + 1);
    // The index "before" is that of the first line added since the count was taken.
    EXPECT_EQ (lines[before], "VorelLuaMethodManager::call traced");
}

TEST (LuaMethodCalls, NestedCallsReenterWithoutBlocking)
{
    CallFixture f;
    // The method counts its runs before it fails, so the test can tell one run from none and from
    // a repeated one.
    f.add ("inner", "function inner() depth = (depth or 0) + 1 error('inner fails') end");
    auto* outer = f.add ("outer", "function outer() callByName('inner') after = true end");

    EXPECT_TRUE (f.methods().call (outer));
    // The line after callByName was reached, so the error in "inner" ended that call alone. For
    // the same reason "outer" stays valid while "inner" is disabled.
    EXPECT_TRUE (f.get<bool> ("after"));
    EXPECT_EQ (f.get<int> ("depth"), 1);
    EXPECT_TRUE (outer->isValid());
    EXPECT_FALSE (f.methods().getMethodByName ("inner")->isValid());
}

TEST (LuaMethodCalls, AMethodRemovedOrRecompiledDuringItsCallIsNotTouched)
{
    CallFixture f;
    // The method is gone by the time its error is handled. From here on "removed" must not be used
    // again, which is why the next check goes through the name.
    auto* removed = f.add ("goesAway", "function goesAway() removeByName('goesAway') error('after removal') end");
    EXPECT_TRUE (f.methods().call (removed));
    EXPECT_EQ (f.methods().getMethodByName ("goesAway"), nullptr);
    EXPECT_TRUE (f.methods().getLastCallError().contains ("after removal"));
    // The name in the log has to come from before the call, as there is no method left to ask for
    // it.
    EXPECT_TRUE (f.linesOf (VorelLogLevel::LuaError)[0].startsWith ("Callback error: [goesAway] "));

    // Here the object survives and has valid new code, but the body still running is the old one.
    // Its error disables the method all the same, and the compile below is what brings it back.
    auto* changed = f.add ("changes", "function changes() recompileByName('changes', 'function changes() return 1 end') error('old body') end");
    EXPECT_TRUE (f.methods().call (changed));
    EXPECT_FALSE (changed->isValid());
    EXPECT_TRUE (changed->compile ("function changes() end"));

    // A stale pointer is not run.
    auto* stale = f.add ("stale", "function stale() ran = true end");
    // The test keeps the pointer past the removal on purpose. The call returns true as usual, and
    // the global "ran" stays nil, so the body did not run.
    f.methods().removeMethod (stale->getUuid());
    EXPECT_TRUE (f.methods().call (stale));
    EXPECT_EQ (luabind::type (f.global ("ran")), LUA_TNIL);
}

// A failing call reports the name it started with, and disables the method only while it is the
// same one: whatever the script did to it (or to an outer call of it) meanwhile.
TEST (LuaMethodCalls, AFailureReportsTheNameTheCallStartedWith)
{
    // "name" is the name at the start of the call, and the log has to show it whatever the script
    // has done since. nullptr for "remaining" means that no method is left under that name.
    struct Case
    {
        const char* name;
        const char* code;
        const char* remaining;      // the method left under the name afterwards, if any
        bool remainingValid;
    };

    // In the first case the method is still the same one under another name, so it is disabled. In
    // the second the name belongs to a new method with its own id, which has to stay valid
    // although the old one failed. In the third "inner" removes "outer" while "outer" is still
    // running.
    const Case cases[] = {
        { "renamed", "function renamed() renameByName('renamed', 'other') error('x') end", "other", false },
        { "replaced", "function replaced() removeByName('replaced') "
                      "addNamed('replaced', 'function replaced() end') error('x') end", "replaced", true },
        { "outer", "function outer() callByName('inner') error('x') end", nullptr, false },
    };

    for (const auto& c : cases)
    {
        CallFixture f;

        // Run by "outer": removes its caller, then fails itself.
        f.add ("inner", "function inner() removeByName('outer') error('inner') end");
        auto* method = f.add (c.name, c.code);
        // Counted after both methods were added, so that lines logged while compiling them do not
        // count as reports.
        const auto before = f.linesOf (VorelLogLevel::LuaError).size();

        EXPECT_TRUE (f.methods().call (method));

        const auto errors = f.linesOf (VorelLogLevel::LuaError);
        ASSERT_GT (errors.size(), before) << c.name;
        // The last line is the one to look at: in the third case "inner" fails first and is logged
        // first, and the error of "outer" follows.
        EXPECT_TRUE (errors[errors.size() - 1].startsWith ("Callback error: [" + juce::String (c.name) + "] ")) << c.name;

        if (c.remaining != nullptr)
        {
            // Looks for the method afresh instead of using the pointer from above, which in the
            // second case belongs to a removed method.
            auto* left = f.methods().getMethodByName (c.remaining);
            ASSERT_NE (left, nullptr) << c.name;
            EXPECT_EQ (left->isValid(), c.remainingValid) << c.name;
        }
        else
        {
            EXPECT_EQ (f.methods().getMethodByName (c.name), nullptr) << c.name;
        }
    }
}
