#include "editors/lua/MethodEditorSupport.h"
#include "editors/lua/VorelLuaMethodDebuggerPrompt.h"
#include "editors/lua/VorelLuaMethodDebuggerViews.h"
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaBinding.h"
#include "support/VorelTestHelpers.h"

// The debugger tab of the method editor: how it reads the debugger script's output blocks and
// pause reports, its commands, and a whole session with the engine and the built-in debugger
// script, the editor's own wait answered by a stand-in user.

using MethodEditorTest::EditorFixture;

namespace
{
    // Dereferences at once, so the editor must already have its debugger tab. The reference
    // belongs to the editor and ends with the fixture.
    VorelLuaMethodDebuggerPrompt& promptOf (EditorFixture& f)
    {
        return *f.editor->getEditArea()->getDebuggerPrompt (false);
    }

    // Flattens the variable rows into texts such as "n=number:42", so that one string comparison
    // covers name, type, value and order.
    juce::StringArray variableNames (VorelLuaMethodDebuggerPrompt& prompt)
    {
        juce::StringArray names;

        for (const auto& row : prompt.getVariables().getRows())
            names.add (row.name + "=" + row.type + ":" + row.value);

        return names;
    }

    // One run of debugger output and the state it must leave, starting from views that already
    // hold one frame and one variable.
    struct BlockCase
    {
        const char* what;
        // Each chunk goes in through a call of its own, so a block spread over several must be
        // remembered between calls.
        std::vector<const char*> chunks;
        // 0 when no block is open, 1 while a stack trace is still being collected.
        int blockTypeAfter;
        int frames;                 // -1: the rows stay as they were (one frame)
        const char* variables;      // names, types and values; null: the rows stay as they were
        // True when the dump cannot be parsed; the variable rows are then empty and the output
        // gives the reason.
        bool readError;
    };

    const char* frameChunk = "[0]***\tonMove in [string \"onMove\"]:3\n";

    // The "table" entry at the head of each level is a count and makes no row of its own: a dump
    // holding it with "a" and "s" gives two rows. A nested table becomes one row with its count in
    // brackets, such as [4]. A marker inside a quoted value is plain data, so a block ends at an
    // end marker that stands as a line.
    const BlockCase blockCases[] =
    {
        { "a trace in one chunk per frame",
          { "\n::start trace\n", frameChunk, "[1]\tcaller in [string \"caller\"]:9\n", "::end\n" }, 0, 2, nullptr, false },
        { "a dump in one chunk per line",
          { "\n::start dumpvar\n", "\"variables\": {\n", "  \"table\": 2,\n", "  \"a\": {\"number\": \"1\"},\n",
            "  \"s\": {\"string\": \"x\"}\n", "}\n", "::end\n" }, 0, -1, "a=number:1 s=string:x", false },
        { "a whole block in one chunk",
          { "\n::start dumpvar\n\"variables\": {\"table\": 1, \"t\": {\"table\": 4}}\n::end\n" }, 0, -1, "t=table:[4]", false },
        { "values that hold the markers end nothing",
          { "\n::start dumpvar\n", "\"variables\": {\n", "  \"table\": 2,\n", "  \"e\": {\"string\": \"::end\"},\n",
            "  \"p\": {\"string\": \"Paused at file onMove line 1\"}\n", "}\n", "::end\n" }, 0, -1,
          "e=string:::end p=string:Paused at file onMove line 1", false },
        { "a block left open collects on",
          { "\n::start trace\n", frameChunk }, 1, -1, nullptr, false },
        { "text outside a block is only shown",
          { "42\n", "Breakpoint set at onMove line 3\n" }, 0, -1, nullptr, false },
        { "a dump with a comma after every element and none after a nested table",
          { "\n::start dumpvar\n", "\"locals\": {\n", "  \"table\": 3,\n", "  \"t\": {\n", "    \"table\": 1,\n",
            "    \"x\": {\"number\": \"1\"},\n", "  }\n", "  \"s\": {\"string\": \"a \\\"b\\\"\"},\n", "}\n", "::end\n" },
          0, -1, "t=table:[1] s=string:a \"b\"", false },
        { "an unreadable dump empties the rows and says so",
          { "\n::start dumpvar\n", "\"variables\": {\n", "  \"t\": {\n", "    \"table\": 0\n", "  }\n",
            "  1: {\"number\": \"2\"}\n", "}\n", "::end\n" }, 0, -1, "", true },
    };
}

TEST (EditorsLuaMethodDebugger, OutputBlocksFillTheViews)
{
    for (const auto& c : blockCases)
    {
        EditorFixture f;
        auto& prompt = promptOf (f);

        // What an earlier pause left: one frame and one variable.
        prompt.processDebuggerOutput ("\n::start trace\n");
        prompt.processDebuggerOutput (frameChunk);
        prompt.processDebuggerOutput ("::end\n");
        // The old variable makes the difference visible between rows that were left alone and rows
        // that were emptied.
        prompt.processDebuggerOutput ("\n::start dumpvar\n\"variables\": {\"table\": 1, \"old\": {\"number\": \"0\"}}\n::end\n");
        ASSERT_EQ (variableNames (prompt).joinIntoString (" "), "old=number:0");
        // Remembers what is shown so far, so that the checks below look at the text added by this
        // case alone.
        const auto before = prompt.getOutput().getText();

        juce::String all;

        for (auto* chunk : c.chunks)
        {
            prompt.processDebuggerOutput (chunk);
            all += chunk;
        }

        EXPECT_EQ (prompt.getBlockType(), c.blockTypeAfter) << c.what;
        EXPECT_EQ ((int) prompt.getStackTrace().getRows().size(), c.frames < 0 ? 1 : c.frames) << c.what;
        EXPECT_EQ (variableNames (prompt).joinIntoString (" "), juce::String (c.variables != nullptr ? c.variables : "old=number:0")) << c.what;
        EXPECT_EQ (prompt.getVariables().getReadError().isNotEmpty(), c.readError) << c.what;

        // Everything is shown, in order; an unreadable dump adds why.
        const auto shown = prompt.getOutput().getText().substring (before.length());
        EXPECT_TRUE (shown.startsWith (all)) << c.what;
        EXPECT_EQ (shown.contains ("The variables could not be read"), c.readError) << c.what;
    }
}

TEST (EditorsLuaMethodDebugger, APauseReportOpensTheMethodAtItsLineAndClearsTheViews)
{
    // The report may carry a prefix before "Paused" and a further note after the number in
    // brackets; the file name and line are found in both forms.
    const char* reports[] = { "Paused at file myMethod line 12 (2)\n", "[main] Paused at file myMethod line 12 (1) (breakpoint)\n" };

    for (auto* report : reports)
    {
        EditorFixture f;
        juce::String code ("function myMethod()\n");

        for (int i = 2; i <= 20; ++i)
            code << "  local v" << i << " = " << i << "\n";

        auto* method = f.add ("myMethod", code + "end\n");
        f.add ("other", "function other() end");
        // Another method is in front, so the report has to open the paused method's tab itself and
        // switch to it.
        f.open (f.methods().getMethodByName ("other"));

        auto& prompt = promptOf (f);
        // Leaves a frame in the stack view; otherwise its being empty after the report would prove
        // nothing.
        prompt.processDebuggerOutput ("\n::start trace\n");
        prompt.processDebuggerOutput (frameChunk);
        prompt.processDebuggerOutput ("::end\n");
        prompt.processDebuggerOutput (report);

        auto* codeEditor = f.editor->getCodeEditorForMethod (method);
        ASSERT_NE (codeEditor, nullptr) << report;
        EXPECT_EQ (f.editor->getCurrentCodeEditor(), codeEditor) << report;
        EXPECT_EQ (codeEditor->getEditorComponent().getCaretPos().getLineNumber(), 11) << report;
        // The selection covers the line's text without its line break.
        EXPECT_EQ (codeEditor->getEditorComponent().getHighlightedRegion().getLength(), juce::String ("  local v12 = 12").length()) << report;
        EXPECT_TRUE (prompt.getStackTrace().getRows().empty()) << report;
    }

    // A file that names no method is only shown.
    EditorFixture f;
    promptOf (f).processDebuggerOutput ("Paused at file nowhere line 3 (1)\n");
    EXPECT_EQ (f.tabs().getNumTabs(), 0);
    EXPECT_TRUE (promptOf (f).getOutput().getText().contains ("nowhere"));
}

TEST (EditorsLuaMethodDebugger, ACommandWithoutAWaitingDebuggerIsOnlyLogged)
{
    VorelTest::LogCapture log;
    EditorFixture f;
    auto& prompt = promptOf (f);
    prompt.getInput().setText ("step");
    // The handler is called directly with the text in place, just as Return in the input line
    // would do. The command is dropped rather than queued, so it cannot be carried out at some
    // later pause, and the input is cleared all the same.
    prompt.textEditorReturnKeyPressed (prompt.getInput());

    EXPECT_TRUE (prompt.getCommands().isEmpty());
    EXPECT_TRUE (prompt.getInput().isEmpty());
    // Taking a command from an empty queue gives an empty text.
    EXPECT_EQ (prompt.popCommand(), "");
    // Lets pending messages through before the captured log is read.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (log.lines.contains ("VorelLuaMethodDebuggerPrompt::sendCommand debugger is not active"));
}

TEST (EditorsLuaMethodDebugger, TheEditMenuAndAltDShowTheDebuggerTab)
{
    EditorFixture f;
    auto& lower = f.editor->getEditArea()->getLowerTabs();
    auto* prompt = &promptOf (f);

    // Another tab is put in front before each way in, so that the menu item and the key each have
    // to do the switching.
    lower.setCurrentTabIndex (0);
    // The first number is the item's id and the second the index of the menu, here Edit.
    f.editor->menuItemSelected (7, 1);
    EXPECT_EQ (lower.getCurrentContentComponent(), prompt);

    lower.setCurrentTabIndex (0);
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress ('d', juce::ModifierKeys::altModifier, 0), f.editor.get()));
    EXPECT_EQ (lower.getCurrentContentComponent(), prompt);
    EXPECT_TRUE (f.editor->getMenuForIndex (1, "Edit").containsAnyActiveItems());
}

//==============================================================================
namespace
{
    // The part of the component that can be seen inside the editor: clipped by every parent up to
    // it, empty when it or a parent is hidden.
    juce::Rectangle<int> seenIn (juce::Component& editor, juce::Component& component)
    {
        auto area = component.getLocalBounds();

        // Each turn moves the area from the component's coordinates into its parent's and cuts it
        // to the parent's bounds. A component 100 high at y 50 in a parent 120 high keeps 70. The
        // walk stops at the editor, whose own visibility is not looked at.
        for (auto* c = &component; c != &editor; c = c->getParentComponent())
        {
            // Running out of parents means that the component does not lie inside this editor, so
            // nothing of it can be seen.
            if (c == nullptr || ! c->isVisible())
                return {};

            area = (area + c->getPosition()).getIntersection (c->getParentComponent() != nullptr
                                                                  ? c->getParentComponent()->getLocalBounds()
                                                                  : juce::Rectangle<int>());
        }

        return area;
    }
}

// At the sizes a method editor starts with (its own, the program's window, and a smaller one), a
// pause shows the output, the stack trace and the variables, each with its header, at least two
// rows and all its columns, and the paused line's tab keeps a third of the height; another lower
// tab gives the room back.
TEST (EditorsLuaMethodDebugger, APauseShowsTheOutputTheStackAndTheVariables)
{
    const juce::Rectangle<int> sizes[] = { { 700, 600 }, { 800, 476 }, { 640, 420 } };

    for (const auto& size : sizes)
    {
        EditorFixture f;
        f.editor->setBounds (size);
        auto* area = f.editor->getEditArea();
        auto& prompt = promptOf (f);
        // Taken before the pause, as the pause gives the lower area more room and the Output tab
        // must later bring back exactly this height.
        const int lowerBefore = area->getLowerTabs().getHeight();
        const auto what = size.toString();

        f.editor->showDebuggerOutput ("Paused at file onMove line 3 (1)\n");
        ASSERT_EQ (area->getLowerTabs().getCurrentContentComponent(), &prompt) << what;

        auto& stack = prompt.getStackTrace().getTable();
        auto& vars = prompt.getVariables().getTable();

        // Both tables have to meet the same demands, measured on the part that can be seen and not
        // on their full bounds.
        for (auto* table : { &stack, &vars })
        {
            const auto seen = seenIn (*f.editor, *table);
            EXPECT_GE (seen.getHeight(), table->getHeaderHeight() + 2 * table->getRowHeight()) << what << " " << table->getParentComponent()->getName();
            EXPECT_GE (seen.getWidth(), 150) << what;

            // Every column, the line and the value last, within what the table shows.
            auto& header = table->getHeader();
            // Counts the visible columns alone, so the index below is that of the last one shown.
            const int columns = header.getNumColumns (true);
            // The right edge of the last column must lie within the narrower of the seen width and
            // the content width, which leaves out a vertical scroll bar.
            EXPECT_LE (header.getColumnPosition (columns - 1).getRight(), juce::jmin (seen.getWidth(), table->getVisibleContentWidth()))
                << what << " " << header.getColumnName (header.getColumnIdOfIndex (columns - 1, true));
        }

        EXPECT_FALSE (seenIn (*f.editor, stack).intersects (seenIn (*f.editor, vars))) << what;
        EXPECT_GE (seenIn (*f.editor, prompt.getOutput()).getHeight(), 3 * 14) << what;
        EXPECT_GE (seenIn (*f.editor, prompt.getInput()).getHeight(), 18) << what;
        // For the editor 600 high this asks for at least 200 pixels of code above the debugger.
        EXPECT_GE (area->getMethodTabs().getHeight(), size.getHeight() / 3) << what;

        // Back to the Output: the lower area as it was.
        area->showOutputTab();
        EXPECT_EQ (area->getLowerTabs().getHeight(), lowerBefore) << what;

        // A bar the user moves while debugging (up, or down to a smaller lower area) stays where
        // the user put it, then and after.
        for (const int moved : { area->getHeight() / 3, area->getHeight() * 3 / 4 })
        {
            area->showDebuggerTab();
            // Item 1 of the layout is the bar and item 2 the lower tabs. The position is set first
            // and resized then places the components, as after a drag of the bar.
            area->getLayout().setItemPosition (1, moved);
            area->resized();
            EXPECT_EQ (area->getLayout().getItemCurrentPosition (1), moved) << what;
            area->showOutputTab();
            // A position chosen by the user wins over the height from before the pause, so leaving
            // the debugger tab must not move the bar back.
            EXPECT_EQ (area->getLayout().getItemCurrentPosition (1), moved) << what;
            EXPECT_EQ (area->getLowerTabs().getY(), area->getLayout().getItemCurrentPosition (2)) << what;
        }
    }
}

//==============================================================================
namespace
{
    // The user of a debugger session: each time the editor waits for a command, the next step looks
    // at the editor and gives the command it returns. A wait with no step left, or one that lasts too
    // long, is a failure and ends the session.
    struct StandInUser : private juce::Timer
    {
        // Polls every 5 ms; ticks without a waiting editor do nothing. The editor is held by
        // reference and must outlive this object.
        explicit StandInUser (VorelLuaMethodEditor& editorToUse) : editor (editorToUse)    { startTimer (5); }
        ~StandInUser() override                                                             { stopTimer(); }

        void timerCallback() override
        {
            if (! editor.isWaitingForDebuggerCommand())
                return;

            auto& prompt = *editor.getEditArea()->getDebuggerPrompt (false);

            if (steps.empty())
            {
                ADD_FAILURE() << "the debugger waits with no step left";
                // Reporting the failure is not enough: without a command the method call would go
                // on waiting.
                prompt.sendCommand ("exit");
                return;
            }

            // Copied out because erasing the entry destroys the stored function. It leaves the
            // queue before it runs, so one wait uses up one step.
            auto step = steps.front();
            steps.erase (steps.begin());
            ++taken;
            // The step checks the editor while the script is still paused; the command it returns
            // is sent after that.
            prompt.sendCommand (step());
        }

        VorelLuaMethodEditor& editor;
        std::vector<std::function<juce::String()>> steps;
        // Tests compare this with the number of steps, since expectations inside a step that never
        // ran cannot fail.
        int taken = 0;
    };
}

TEST (EditorsLuaMethodDebugger, ASessionStopsAtABreakpointStepsAndRuns)
{
    EditorFixture f;
    f.panel.getLuaManager()->restoreState ({});
    auto* method = f.add ("onMove",
                          "function onMove(a, b)\n"
                          "  local t = { 10, 20, name = 'x', inner = { 1, 2 } }\n"
                          "  local n = a * b\n"
                          "  local s = 'he said \"hi\"'\n"
                          "  result = n\n"
                          "end\n");
    ASSERT_TRUE (method->isValid());
    auto* debugger = f.editor->getDebugger();
    ASSERT_NE (debugger, nullptr);
    // Connects the debugger with this editor for the session; the connection is taken back at the
    // end, while the editor still exists.
    debugger->setView (f.editor.get());

    // F9 on line 3 of the method's tab sets the breakpoint.
    auto& tab = f.open (method);
    tab.getEditorComponent().moveCaretTo (juce::CodeDocument::Position (tab.getCodeDocument(), 2, 0), false);
    EXPECT_TRUE (tab.keyPressed (juce::KeyPress (juce::KeyPress::F9Key), &tab.getEditorComponent()));
    EXPECT_TRUE (debugger->hasBreakpoint ("onMove", 3));

    auto& prompt = promptOf (f);
    auto& lower = f.editor->getEditArea()->getLowerTabs();
    // Another tab is in front at the start, so the first step can tell that the pause brought up
    // the debugger tab.
    lower.setCurrentTabIndex (0);
    // Adds 1 so that the result can be compared with breakpoint and report lines.
    const auto caretLine = [&tab] { return tab.getEditorComponent().getCaretPos().getLineNumber() + 1; };

    StandInUser user (*f.editor);
    user.steps.push_back ([&]
    {
        EXPECT_EQ (lower.getCurrentContentComponent(), &prompt);
        EXPECT_EQ (caretLine(), 3);
        EXPECT_FALSE (tab.getEditorComponent().getHighlightedRegion().isEmpty());

        const auto& frames = prompt.getStackTrace().getRows();
        EXPECT_GE (frames.size(), 1u);

        // An ASSERT cannot be used in a function that returns a value, so an empty stack is
        // reported above and guarded against here.
        if (! frames.empty())
        {
            EXPECT_EQ (frames[0].script, "onMove");
            EXPECT_EQ (frames[0].line, 3);
            EXPECT_TRUE (frames[0].current);
        }

        EXPECT_EQ (variableNames (prompt).joinIntoString (" "), "a=number:6 b=number:7 t=table:[4]");
        return juce::String ("step");
    });
    user.steps.push_back ([&]
    {
        EXPECT_EQ (caretLine(), 4);
        EXPECT_EQ (variableNames (prompt).joinIntoString (" "), "a=number:6 b=number:7 t=table:[4] n=number:42");
        // The spaces around the expression are deliberate: the output checked in the next step
        // shows it trimmed.
        return juce::String ("  n * 2  ");
    });
    user.steps.push_back ([&]
    {
        // The typed expression's value, and the views asked for again.
        EXPECT_TRUE (prompt.getOutput().getText().contains ("n * 2\n84\n"));
        EXPECT_EQ (variableNames (prompt).joinIntoString (" "), "a=number:6 b=number:7 t=table:[4] n=number:42");
        return juce::String ("run");
    });

    // Returns when the method has ended, so the three steps above run inside this call.
    f.methods().call (method, 6, 7);

    EXPECT_EQ (user.taken, 3);
    EXPECT_FALSE (f.editor->isWaitingForDebuggerCommand());
    EXPECT_FALSE (debugger->isPaused());
    EXPECT_TRUE (method->isValid());

    {
        // The Lua state is shared, so its lock is held while the global is read.
        const VorelLuaStateLock::ScopedLockType sl (f.panel.getLuaManager()->getStateLock());
        EXPECT_EQ (luabind::object_cast<int> (luabind::globals (f.panel.getLuaManager()->getLuaState())["result"]), 42);
    }

    debugger->setView (nullptr);
}

//==============================================================================
namespace
{
    // The numbers at the side are the lines that the edit cases and breakpoints below refer to.
    const char* followCode =
        "function onMove(a, b)\n"      // 1
        "  local t = a\n"              // 2
        "  local n = a * b\n"          // 3
        "  local s = 'text'\n"         // 4
        "  result = n\n"               // 5
        "end\n";                       // 6

    // One edit of the method's text and the lines on which the breakpoints set on 3 and 5 must
    // then lie.
    struct EditCase
    {
        const char* what;
        std::function<void (juce::CodeDocument&)> edit;
        std::set<int> linesAfter;
    };

    // Takes a line counted from 1 and gives a character position in the whole document.
    int startOfLine (juce::CodeDocument& d, int line)     { return juce::CodeDocument::Position (d, line - 1, 0).getPosition(); }
    // Stops before the line break, so text inserted there still belongs to this line, and deleting
    // from there takes the break with it.
    int endOfLine (juce::CodeDocument& d, int line)       { return startOfLine (d, line) + d.getLine (line - 1).trimCharactersAtEnd ("\r\n").length(); }

    // The method of `followCode` open in its tab with a breakpoint on line 3, its debugger shown in
    // the editor.
    struct FollowFixture : EditorFixture
    {
        FollowFixture()
        {
            panel.getLuaManager()->restoreState ({});
            method = add ("onMove", followCode);
            debugger = editor->getDebugger();
            debugger->setView (editor.get());
            tab = &open (method);
            tab->toggleBreakpoint (3);
        }

        // Runs before the base fixture is destroyed, so the debugger lets go of the editor while
        // it still exists.
        ~FollowFixture() { debugger->setView (nullptr); }

        VorelLuaMethod* method = nullptr;
        VorelLuaDebugger* debugger = nullptr;
        VorelLuaMethodCodeEditor* tab = nullptr;
    };
}

// Breakpoints on lines 3 and 5 follow their lines through edits in the method's tab, and the
// debugger script is told where they went.
TEST (EditorsLuaMethodDebugger, BreakpointsFollowTheirLinesThroughEdits)
{
    const EditCase cases[] =
    {
        { "a line inserted at the top", [] (juce::CodeDocument& d) { d.insertText (0, "-- note\n"); }, { 4, 6 } },
        { "a line break between them", [] (juce::CodeDocument& d) { d.insertText (endOfLine (d, 4), "\n"); }, { 3, 6 } },
        { "text at the start of the line, no break", [] (juce::CodeDocument& d) { d.insertText (startOfLine (d, 3), "  "); }, { 3, 5 } },
        { "two lines pasted at the start of the line", [] (juce::CodeDocument& d) { d.insertText (startOfLine (d, 3), "x = 1\ny = 2\n"); }, { 5, 7 } },
        { "a line above removed whole", [] (juce::CodeDocument& d) { d.deleteSection (startOfLine (d, 2), startOfLine (d, 3)); }, { 2, 4 } },
        { "the line above joined with the one before", [] (juce::CodeDocument& d) { d.deleteSection (endOfLine (d, 1), startOfLine (d, 2)); }, { 2, 4 } },
        { "text after the breakpoint only", [] (juce::CodeDocument& d) { d.insertText (endOfLine (d, 5), "\n  extra = 1\n"); }, { 3, 5 } },
        { "lines 3 and 4 removed: the two meet", [] (juce::CodeDocument& d) { d.deleteSection (startOfLine (d, 3), startOfLine (d, 5)); }, { 3 } },
        { "an insertion undone", [] (juce::CodeDocument& d) { d.insertText (0, "-- a\n-- b\n"); d.newTransaction(); d.undo(); }, { 3, 5 } },
    };

    for (const auto& c : cases)
    {
        FollowFixture f;
        auto* method = f.method;
        auto* debugger = f.debugger;
        auto& tab = *f.tab;
        tab.toggleBreakpoint (5);
        ASSERT_EQ (debugger->getBreakpointLines (*method), (std::set<int> { 3, 5 })) << c.what;

        c.edit (tab.getCodeDocument());

        EXPECT_EQ (debugger->getBreakpointLines (*method), c.linesAfter) << c.what;
        const auto& script = debugger->getScriptBreakpoints();
        // The script's own list may have no entry for the method, which counts as no breakpoints;
        // looking it up without the check would throw.
        EXPECT_EQ (script.count ("onMove") ? script.at ("onMove") : std::set<int>(), c.linesAfter) << c.what;
        // No change may be left waiting to be passed on to the script.
        EXPECT_EQ (debugger->getNumPendingBreakpoints(), 0) << c.what;
    }
}

// Moved by a line inserted above and compiled, the breakpoint stops the method at the statement it
// was set on.
TEST (EditorsLuaMethodDebugger, AMovedBreakpointStopsAtItsStatement)
{
    FollowFixture f;
    auto* method = f.method;
    auto* debugger = f.debugger;
    auto& tab = *f.tab;

    tab.getCodeDocument().insertText (0, "-- moved down\n");
    // Compiling brings the running code in line with the tab; until then its statements would
    // still have their old line numbers.
    ASSERT_TRUE (tab.saveAndCompileDocument());
    EXPECT_TRUE (debugger->hasBreakpoint (*method, 4));

    auto& prompt = promptOf (f);
    StandInUser user (*f.editor);
    user.steps.push_back ([&]
    {
        EXPECT_EQ (tab.getEditorComponent().getCaretPos().getLineNumber() + 1, 4);
        EXPECT_EQ (variableNames (prompt).joinIntoString (" "), "a=number:6 b=number:7 t=number:6");
        return juce::String ("run");
    });

    f.methods().call (method, 6, 7);
    EXPECT_EQ (user.taken, 1);
}
