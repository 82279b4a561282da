/*
 * Drives a method's code tab through its public calls and through synthetic keys and clicks, then
 * checks the document, the tab title, the Output text and the panel's changed flag. Each test
 * starts from a fresh EditorFixture: a method is added, opened in a tab and then edited or
 * searched. Character positions count from 0 over the whole document, while the line numbers
 * passed to gotoLine and selectLine and printed in search results count from 1. Dialogs and the
 * launcher are replaced by recording ones, so tests can read what was asked or started.
 */
#include "editors/lua/MethodEditorSupport.h"
#include "editors/lua/VorelTextEditor.h"
#include "support/RecordingLauncher.h"

// One method tab: saving and compiling, the changed mark, a failed write of a method file, find and
// replace, searches listed in the Output, lines, and links that open only on purpose.

using MethodEditorTest::EditorFixture;

namespace
{
    // One replace-all run: the starting text, the arguments of replaceAllMatches and the whole
    // text expected afterwards.
    struct ReplaceCase
    {
        const char* text;
        const char* search;
        const char* replacement;
        bool matchCase;
        const char* expected;
    };

    // Matches are sought in the text after the last replacement, so inserted text is not searched
    // again. In the last row the match at 0 turns "aaa" into "a" plus the remaining "a", which is
    // too short for another "aa", and the result is "aa". In the first row the three single
    // letters each become two, and the run still ends.
    const ReplaceCase replaceCases[] =
    {
        { "banana",          "a",   "aa",  true,  "baanaanaa" },      // the replacement holds the search text
        { "abcabc",          "abc", "",    true,  "" },               // an empty replacement at the start
        { "Value value",     "value", "x", true,  "Value x" },
        { "Value value",     "value", "x", false, "x x" },
        { "nothing here",    "",    "x",   true,  "nothing here" },   // an empty search finds nothing
        { "aaa",             "aa",  "a",   true,  "aa" },
    };
}

TEST (EditorsLuaMethodCodeEditor, ReplaceAllReplacesEachMatchOnceAndEnds)
{
    for (const auto& c : replaceCases)
    {
        EditorFixture f;
        auto& tab = f.open (f.add ("m", c.text));
        tab.replaceAllMatches (c.search, c.replacement, c.matchCase);
        EXPECT_EQ (tab.getCodeDocument().getAllContent(), juce::String (c.expected)) << c.text << " / " << c.search;
        // A finished replace-all leaves no current match behind, which is written as -1; a later
        // search therefore has no old position to go on from.
        EXPECT_EQ (tab.getLastFoundPosition(), -1) << c.text;
    }
}

TEST (EditorsLuaMethodCodeEditor, FindNextAndReplaceNextGoForwardFromTheLastMatch)
{
    EditorFixture f;
    auto& tab = f.open (f.add ("m", "one two one two"));

    // The two matches start at 4 and 12. Each call goes on behind the previous match, and the
    // third finds nothing more: it reports -1 and does not wrap round within the same call.
    tab.findNextMatch ("two", true);
    EXPECT_EQ (tab.getLastFoundPosition(), 4);
    EXPECT_EQ (tab.getEditorComponent().getHighlightedRegion(), juce::Range<int> (4, 7));
    tab.findNextMatch ("two", true);
    EXPECT_EQ (tab.getLastFoundPosition(), 12);
    tab.findNextMatch ("two", true);
    EXPECT_EQ (tab.getLastFoundPosition(), -1);

    // The failed search before this reset the position, so the replacement begins at the top again
    // and, with case ignored, takes the "one" at 0.
    tab.replaceNextMatch ("ONE", "1", false);
    EXPECT_EQ (tab.getCodeDocument().getAllContent(), "1 two one two");
    // An empty search text resets the position and changes nothing, so the single undo below still
    // meets the replacement of "one".
    tab.replaceNextMatch ("", "1", false);
    EXPECT_EQ (tab.getLastFoundPosition(), -1);

    // A replacement is one undo step.
    tab.getCodeDocument().undo();
    EXPECT_EQ (tab.getCodeDocument().getAllContent(), "one two one two");
}

TEST (EditorsLuaMethodCodeEditor, SavingMarksThePanelChangedOnceAndClearsTheChangedMark)
{
    EditorFixture f;
    auto* method = f.add ("m", "function m() end");
    auto& tab = f.open (method);
    // Adding and opening the method may have touched the flag; clearing it gives the check after
    // the save a known start.
    f.panel.setDirty (false);

    tab.getCodeDocument().insertText (0, "-- x\n");
    EXPECT_TRUE (tab.hasUnsavedChanges());
    EXPECT_EQ (f.tabs().getTabNames()[0], "m*");

    EXPECT_TRUE (tab.saveDocument());
    EXPECT_FALSE (tab.hasUnsavedChanges());
    EXPECT_EQ (f.tabs().getTabNames()[0], "m");
    EXPECT_TRUE (f.panel.hasChangedSinceSave());
    EXPECT_EQ (method->getMethodTree().getProperty (Ids::luaMethodCode).toString(), "-- x\nfunction m() end");
    EXPECT_TRUE (f.output().contains ("m saved at ")) << f.output();

    // With nothing edited since the last save, a second save still succeeds but must not mark the
    // panel changed again.
    f.panel.setDirty (false);
    EXPECT_TRUE (tab.saveDocument());
    EXPECT_FALSE (f.panel.hasChangedSinceSave());

    EXPECT_TRUE (tab.saveAndCompileDocument());
    EXPECT_TRUE (f.output().contains ("Compile: m - OK")) << f.output();
}

TEST (EditorsLuaMethodCodeEditor, AFailedWriteOfAMethodFileIsShownAndKeepsTheTabChanged)
{
    EditorFixture f;
    const auto folder = f.methodsFolder();
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("fileMethod.lua");
    ASSERT_TRUE (file.replaceWithText ("function fileMethod() end"));
    // The method's code lives in this file and not in the panel alone, so saving the tab has to
    // write to disk, and that write can fail.
    f.methods().addMethodFromFile ({}, file, juce::Uuid());
    auto* method = f.methods().getMethodByName ("fileMethod");
    ASSERT_NE (method, nullptr);
    auto& tab = f.open (method);

    // The file's place is taken by a folder: no write can succeed.
    ASSERT_TRUE (file.deleteFile());
    ASSERT_TRUE (file.createDirectory());
    tab.getCodeDocument().insertText (0, "-- edit\n");

    // The compile variant returns false as well when its save fails, and the title keeps its mark
    // so the edit is not taken for stored.
    EXPECT_FALSE (tab.saveAndCompileDocument());
    EXPECT_TRUE (tab.hasUnsavedChanges());
    EXPECT_EQ (f.tabs().getTabNames()[0], "fileMethod*");
    EXPECT_TRUE (f.output().contains ("fileMethod FAILED to save")) << f.output();

    // Closing asks, and "Save" reports the failure and keeps the window.
    f.dialogs.answers = { VorelDialogs::yes };
    EXPECT_FALSE (f.editor->canCloseWindow());
    ASSERT_EQ (f.dialogs.count ("message"), 1);
    EXPECT_TRUE (f.dialogs.asked.back().text.contains ("fileMethod")) << f.dialogs.asked.back().text;
    EXPECT_EQ (tab.getCodeDocument().getAllContent(), "-- edit\nfunction fileMethod() end");
}

TEST (EditorsLuaMethodCodeEditor, SearchesListTheirMatchesByMethodName)
{
    // expectedLines joins the result lines with a bar after each one, so a single comparison
    // covers their number, order and content.
    struct SearchCase { bool matchCase; const char* expectedLines; };
    // In "value = 1\n-- Value" the second line starts at 10 and its word at 13, hence the range 13
    // to 18 with the end exclusive. Start and end count from the beginning of the document, not of
    // the line.
    const SearchCase cases[] = {
        { true,  "Method: first\tline: 2\tstart: 13\tend: 18|" },
        { false, "Method: first\tline: 1\tstart: 0\tend: 5|Method: first\tline: 2\tstart: 13\tend: 18|"
                 "Method: second\tline: 1\tstart: 3\tend: 8|" },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto& first = f.open (f.add ("first", "value = 1\n-- Value"));
        f.open (f.add ("second", "-- value"));
        // Holds a match but has no tab, so it must not appear in the results.
        f.add ("unopened", "value");

        // The first tab has an unsaved change, so its title carries the mark; its results do not.
        first.getCodeDocument().replaceAllContent ("value = 1\n-- Value");
        ASSERT_TRUE (f.tabs().getTabNames()[0].endsWith ("*"));

        // findInOpenedMethods receives the text alone; whether case matters comes from this shared
        // find state, which has to be set before the search.
        f.editor->getFindState().matchCase = c.matchCase;
        first.getEditorComponent().showFindPanel (false);

        first.findInOpenedMethods (c.matchCase ? "Value" : "value");
        juce::String lines;
        for (auto line : juce::StringArray::fromLines (f.output()))
            if (line.startsWith ("Method: "))
                lines << line << "|";

        EXPECT_EQ (lines, juce::String (c.expectedLines)) << f.output();
        EXPECT_TRUE (f.output().contains (juce::String ("in all opened methods (double click line to jump)")));
    }
}

TEST (EditorsLuaMethodCodeEditor, GoToLineAndSelectLineKeepToTheDocument)
{
    EditorFixture f;
    auto& tab = f.open (f.add ("m", "a\nbb\nccc"));
    auto& component = tab.getEditorComponent();

    const struct { int line; bool select; int caretLine; juce::Range<int> selection; } cases[] =
    {
        { 0,  false, 0, { 0, 0 } },
        { 2,  true,  1, { 2, 4 } },
        { 99, true,  2, { 5, 8 } },
    };

    for (const auto& c : cases)
    {
        tab.gotoLine (c.line, c.select);
        EXPECT_EQ (component.getCaretPos().getLineNumber(), c.caretLine) << c.line;
        if (c.select)
            EXPECT_EQ (component.getHighlightedRegion(), c.selection) << c.line;
    }

    tab.selectLine (2);
    EXPECT_EQ (component.getHighlightedRegion(), juce::Range<int> (2, 4));
}

TEST (EditorsLuaMethodCodeEditor, ALinkOpensOnlyWithCtrlHeldThroughTheLauncher)
{
    EditorFixture f;
    auto& launcher = VorelTest::installRecordingLauncher();
    auto& tab = f.open (f.add ("m", "-- see http://example.org/a(b) and https://example.org"));
    auto& component = tab.getEditorComponent();
    auto& document = tab.getCodeDocument();

    juce::String link;
    // The first address runs from 7 up to 30, so 12 lies inside it. The closing bracket belongs to
    // the address, while the space behind it ends it.
    EXPECT_TRUE (tab.isLink (juce::CodeDocument::Position (document, 12), &link));
    EXPECT_EQ (link, "http://example.org/a(b)");
    EXPECT_FALSE (tab.isLink (juce::CodeDocument::Position (document, 40)));
    // A position far past the end of the text is allowed and finds no link.
    EXPECT_FALSE (tab.isLink (juce::CodeDocument::Position (document, 999)));

    // The mouse event below carries the point 0, 0, so it is the caret that places the click on
    // the address.
    component.moveCaretTo (juce::CodeDocument::Position (document, 12), false);
    auto click = [&] (juce::ModifierKeys mods)
    {
        const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {}, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                  &component, &component, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
        tab.mouseDown (e);
    };

    click (juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE (launcher.started.empty());

    click (juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    // Stops the test if nothing was started, because the next line reads the first entry. The
    // address is the second element of the recorded command.
    ASSERT_EQ (launcher.started.size(), 1u);
    EXPECT_EQ (launcher.started[0][1], "http://example.org/a(b)");
}

TEST (EditorsLuaMethodCodeEditor, KeysSaveCompileAndPassTabOn)
{
    EditorFixture f;
    auto& first = f.open (f.add ("first", "function first() end"));
    f.open (f.add ("second", "function second() end"));
    auto& component = first.getEditorComponent();
    const auto ctrl = juce::ModifierKeys::ctrlModifier;

    first.getCodeDocument().insertText (0, "-- a\n");
    // A true result means that the tab has used the key; false hands it on to others.
    EXPECT_TRUE (first.keyPressed (juce::KeyPress ('s', ctrl, 0), &component));
    EXPECT_FALSE (first.hasUnsavedChanges());

    EXPECT_TRUE (first.keyPressed (juce::KeyPress (juce::KeyPress::F7Key), &component));
    EXPECT_TRUE (f.output().contains ("Compile: first - OK")) << f.output();

    // The second of two tabs is put in front, so moving on with Ctrl+Tab has to wrap round to
    // index 0.
    f.tabs().setCurrentTabIndex (1);
    EXPECT_TRUE (first.keyPressed (juce::KeyPress (juce::KeyPress::tabKey, ctrl, 0), &component));
    EXPECT_EQ (f.tabs().getCurrentTabIndex(), 0);

    // Shift+F3 without a search text does nothing but takes the key.
    EXPECT_TRUE (first.keyPressed (juce::KeyPress (juce::KeyPress::F3Key, juce::ModifierKeys::shiftModifier, 0), &component));
    // Without Shift, F3 is not used by the tab's own handler and stays free for whoever handles it
    // next.
    EXPECT_FALSE (first.keyPressed (juce::KeyPress (juce::KeyPress::F3Key), &component));

    EXPECT_TRUE (first.keyPressed (juce::KeyPress ('G', ctrl, 0), &component));
    EXPECT_NE (component.getGoToPanel(), nullptr);
}
