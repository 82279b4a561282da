#include "editors/lua/MethodEditorSupport.h"
#include "editors/lua/VorelLuaMethodFind.h"

// The "Find and replace" tab of the method editor, driven through its fields, toggle, scope box and
// buttons: stepping through the current tab, lists of matches across methods that a double click
// follows, and replacing next and all in the tabs or methods its scope names.

using MethodEditorTest::EditorFixture;

namespace
{
    // Three methods, the first two open (the second current), the third not open.
    struct FindFixture : EditorFixture
    {
        FindFixture()
        {
            a = add ("a", "value = 1\n-- Value");
            b = add ("b", "x = value");
            c = add ("c", "-- value\nvalue = value");
            open (a);
            open (b);
        }

        VorelLuaMethodFind& find()          { return editor->getEditArea()->getFindTab(); }

        void type (const juce::String& search, const juce::String& replacement, bool matchCase, int scope)
        {
            find().getSearchField().setText (search, false);
            find().getReplaceField().setText (replacement, false);
            find().getMatchCaseToggle().setToggleState (matchCase, juce::dontSendNotification);
            find().getScopeBox().setSelectedId (scope, juce::dontSendNotification);
        }

        // The text of each method as its tab shows it, or its code when it has no tab.
        juce::String texts()
        {
            juce::StringArray all;
            for (auto* method : { a, b, c })
            {
                auto* tab = editor->getCodeEditorForMethod (method);
                all.add (tab != nullptr ? tab->getCodeDocument().getAllContent() : method->getCode());
            }
            return all.joinIntoString ("|");
        }

        // The listed matches of the three methods as "name line start-end" (the panel's built-in
        // methods are listed too, but are not this test's).
        juce::String resultLines()
        {
            juce::StringArray lines;
            for (auto line : juce::StringArray::fromLines (output()))
            {
                const auto fields = juce::StringArray::fromTokens (line.fromFirstOccurrenceOf ("Method: ", false, false), "\t", {});
                if (line.startsWith ("Method: ") && fields.size() == 4 && juce::StringArray { "a", "b", "c" }.contains (fields[0]))
                    lines.add (fields[0] + " " + fields[1].fromFirstOccurrenceOf ("line: ", false, false) + " "
                               + fields[2].fromFirstOccurrenceOf ("start: ", false, false) + "-"
                               + fields[3].fromFirstOccurrenceOf ("end: ", false, false));
            }
            return lines.joinIntoString ("|");
        }

        VorelLuaMethod* a = nullptr;
        VorelLuaMethod* b = nullptr;
        VorelLuaMethod* c = nullptr;
    };

    enum Press { findButton, returnInSearch, allButton };

    struct AcrossCase
    {
        const char* name;
        const char* search;
        const char* replacement;
        bool matchCase;
        int scope;
        Press press;
        const char* lines;      // "method line start-end" of the listed matches
        const char* texts;      // the three methods afterwards
    };

    const AcrossCase acrossCases[] =
    {
        { "all methods listed, the one not open too", "value", "", false, VorelLuaMethodFind::all, findButton,
          "a 1 0-5|a 2 13-18|b 1 4-9|c 1 3-8|c 2 9-14|c 2 17-22", "value = 1\n-- Value|x = value|-- value\nvalue = value" },
        { "open methods listed in tab order, with case", "Value", "", true, VorelLuaMethodFind::allOpen, returnInSearch,
          "a 2 13-18", "value = 1\n-- Value|x = value|-- value\nvalue = value" },
        { "an empty search lists nothing", "", "", false, VorelLuaMethodFind::all, findButton,
          "", "value = 1\n-- Value|x = value|-- value\nvalue = value" },
        { "replace all in the current tab only", "value", "v", false, VorelLuaMethodFind::current, allButton,
          "", "value = 1\n-- Value|x = v|-- value\nvalue = value" },
        { "replace all in the open tabs", "value", "v", false, VorelLuaMethodFind::allOpen, allButton,
          "", "v = 1\n-- v|x = v|-- value\nvalue = value" },
        { "replace all in every method, with case", "value", "VALUE", true, VorelLuaMethodFind::all, allButton,
          "", "VALUE = 1\n-- Value|x = VALUE|-- VALUE\nVALUE = VALUE" },
        { "a replacement holding the search text ends", "value", "valuevalue", true, VorelLuaMethodFind::all, allButton,
          "", "valuevalue = 1\n-- Value|x = valuevalue|-- valuevalue\nvaluevalue = valuevalue" },
    };
}

TEST (EditorsLuaMethodFind, FindsAndReplacesAcrossMethodsAsTheScopeSays)
{
    for (const auto& c : acrossCases)
    {
        FindFixture f;
        f.type (c.search, c.replacement, c.matchCase, c.scope);

        switch (c.press)
        {
            case findButton:     f.find().getFindButton().triggerClick(); break;
            case returnInSearch: f.find().textEditorReturnKeyPressed (f.find().getSearchField()); break;
            case allButton:      f.find().getAllButton().triggerClick(); break;
        }
        VorelTest::runMessageLoopUntilIdle (200);

        EXPECT_EQ (f.resultLines(), juce::String (c.lines)) << c.name << "\n" << f.output();
        EXPECT_EQ (f.texts(), juce::String (c.texts)) << c.name;

        // The tab that was current stays so, whatever tabs a replacement opened.
        EXPECT_EQ (f.editor->getCurrentCodeEditor()->getMethod(), f.b) << c.name;

        if (c.press != allButton)
            EXPECT_EQ (f.editor->getEditArea()->getLowerTabs().getCurrentTabIndex(), 0) << c.name << ": the Output shows";
    }
}

TEST (EditorsLuaMethodFind, AListedMatchOfAMethodNotOpenIsFollowedToItsText)
{
    FindFixture f;
    f.type ("value", "", true, VorelLuaMethodFind::all);
    f.find().find();

    const auto lines = juce::StringArray::fromLines (f.output());
    const auto line = lines[lines.indexOf ("Method: c\tline: 2\tstart: 17\tend: 22")];
    ASSERT_TRUE (line.isNotEmpty()) << f.output();

    f.editor->getEditArea()->followOutputLine (line);
    auto* current = f.editor->getCurrentCodeEditor();
    ASSERT_NE (current, nullptr);
    EXPECT_EQ (current->getMethod(), f.c);
    const auto selected = current->getEditorComponent().getHighlightedRegion();
    EXPECT_EQ (selected, juce::Range<int> (17, 22));
    EXPECT_EQ (current->getCodeDocument().getAllContent().substring (selected.getStart(), selected.getEnd()), "value");
}

TEST (EditorsLuaMethodFind, StepsThroughTheCurrentTabAndReplacesAfterEachReplacement)
{
    struct Step { const char* action; juce::Range<int> selection; const char* text; };

    // In "x = Value + value" without case: both in turn, then none (the selection stays), then the
    // first again; Next replaces and goes on after what it inserted, so "vv" is never replaced twice.
    const Step steps[] =
    {
        { "find", { 4, 9 },   "x = Value + value" },
        { "find", { 12, 17 }, "x = Value + value" },
        { "find", { 12, 17 }, "x = Value + value" },
        { "find", { 4, 9 },   "x = Value + value" },
        { "next", { 12, 14 }, "x = Value + vv" },
        { "next", { 12, 14 }, "x = Value + vv" },
        { "next", { 4, 6 },   "x = vv + vv" },
    };

    FindFixture f;
    auto& tab = f.open (f.add ("s", "x = Value + value"));
    f.type ("value", "vv", false, 0);

    for (const auto& step : steps)
    {
        if (juce::String (step.action) == "find")
            f.find().getFindButton().triggerClick();
        else
            f.find().getNextButton().triggerClick();
        VorelTest::runMessageLoopUntilIdle (100);

        EXPECT_EQ (tab.getEditorComponent().getHighlightedRegion(), step.selection) << step.action << " " << step.text;
        EXPECT_EQ (tab.getCodeDocument().getAllContent(), juce::String (step.text));
    }

    // Each replacement is one undo step.
    tab.getCodeDocument().undo();
    EXPECT_EQ (tab.getCodeDocument().getAllContent(), "x = Value + vv");
}

TEST (EditorsLuaMethodFind, TheEditorsKeysAndMenuReachTheTab)
{
    EditorFixture f;
    auto& area = *f.editor->getEditArea();
    auto& lower = area.getLowerTabs();
    const auto ctrl = juce::ModifierKeys::ctrlModifier;

    EXPECT_TRUE (lower.getTabNames().contains ("Find and replace"));
    EXPECT_TRUE (lower.getTabNames().contains ("Console"));
    EXPECT_EQ (area.getFindTab().getName(), "Search and Replace");

    // Without a method tab Ctrl+F shows the find tab; the Edit menu's items show it and the console.
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress ('f', ctrl, 0), f.editor.get()));
    EXPECT_EQ (lower.getCurrentTabName(), "Find and replace");
    f.editor->menuItemSelected (8, 1);
    EXPECT_EQ (lower.getCurrentTabName(), "Console");
    f.editor->menuItemSelected (4, 1);
    EXPECT_EQ (lower.getCurrentTabName(), "Find and replace");
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress ('c', juce::ModifierKeys::altModifier, 0), f.editor.get()));
    EXPECT_EQ (lower.getCurrentTabName(), "Console");

    // F3, with Ctrl too, is the find tab's next step in the current method tab.
    auto& tab = f.open (f.add ("m", "one two two"));
    area.getFindTab().getSearchField().setText ("two", false);
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress (juce::KeyPress::F3Key), f.editor.get()));
    EXPECT_EQ (tab.getEditorComponent().getHighlightedRegion(), juce::Range<int> (4, 7));
    EXPECT_TRUE (f.editor->handleKey (juce::KeyPress (juce::KeyPress::F3Key, ctrl, 0), f.editor.get()));
    EXPECT_EQ (tab.getEditorComponent().getHighlightedRegion(), juce::Range<int> (8, 11));

    // The Edit menu's items are enabled but the debugger's.
    juce::StringArray enabled;
    const auto edit = f.editor->getMenuForIndex (1, "Edit");
    for (juce::PopupMenu::MenuItemIterator it (edit); it.next();)
        if (! it.getItem().isSeparator)
            enabled.add (it.getItem().text + (it.getItem().isEnabled ? "" : " (off)"));
    EXPECT_EQ (enabled.joinIntoString ("|"), "Find and replace|Debugger|Console|Clear Output|Settings (off)");
}
