/*
 * Tests the code editor's find, replace and go-to features by calling it directly, with the
 * harness acting as its owner. The find bar reads and writes a state object held by that owner,
 * while the editor does its own searching and passes replacements and searches across methods to
 * the owner. Results are read mainly as a short text for the selection. Button clicks and some
 * searches finish later, so the message loop has to run before their results are checked.
 */
#include "editors/lua/CodeEditorHarness.h"
#include "editors/lua/GenericCodeEditorFindPanel.h"
#include "editors/lua/GenericCodeEditorGoToPanel.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

namespace
{
    // Places the tables rely on, as line:column: "alpha" in either case at 0:6, 1:0, 1:8 and 2:8,
    // and "beta" at 2:3 and 3:7. Only the one at 1:0 has a capital.
    const char* const fourLines = "local alpha = 1\n"
                                  "Alpha = alpha + 2\n"
                                  "-- beta alpha\n"
                                  "return beta\n";

    // The last line gets no break, so the document has exactly count lines and no empty one after
    // them.
    juce::String linesOf (int count)
    {
        juce::String text;

        for (int i = 1; i <= count; ++i)
            text << "line" << i << " = " << i << (i < count ? "\n" : "");

        return text;
    }

    // The selection as "line:column-column" of its start line, or "line:column" for a caret alone.
    juce::String selectionOf (const GenericCodeEditorComponent& editor)
    {
        const auto start = editor.getSelectionStart(), end = editor.getSelectionEnd();
        juce::String text;
        text << start.getLineNumber() << ":" << start.getIndexInLine();

        // The end's line is not written, so this suits selections within one line.
        if (end.getPosition() != start.getPosition())
            text << "-" << end.getIndexInLine();

        return text;
    }
}

TEST (EditorsLuaGenericCodeEditor, FindsForwardAndBackwardWrappingOnceRound)
{
    // selectedTo is the column where a selection starting at column ends, with -1 for a bare
    // caret. fromEnd chooses whether the search starts at the end of the selection or at its
    // beginning.
    struct Case { int line, column, selectedTo; const char* search; bool matchCase, forward, fromEnd; const char* selected; };
    // A match has to lie wholly on the searched side of the start. Going back from 1:12, "alpha"
    // at 1:8-13 reaches past the caret, so the one at 1:0-5 is taken. Wrapping does not return to
    // the rest of the start line: from 0:3 neither direction finds "local" at 0:0-5, and the caret
    // stays where it was.
    const Case cases[] =
    {
        // Forward from the caret, without and with "Match Case".
        { 0, 0, -1, "alpha", false, true, true, "0:6-11" },
        { 0, 7, -1, "alpha", false, true, true, "1:0-5" },
        { 0, 7, -1, "alpha", true, true, true, "1:8-13" },
        { 0, 7, -1, "ALPHA", true, true, true, "0:7" },
        // Wrapping from the last match to the first; the start line's part before the caret is not searched.
        { 3, 0, -1, "alpha", true, true, true, "0:6-11" },
        { 0, 3, -1, "local", false, true, true, "0:3" },
        // From the end or the start of a selection.
        { 0, 6, 11, "alpha", false, true, true, "1:0-5" },
        { 0, 6, 11, "alpha", false, true, false, "0:6-11" },
        // Backward: the start line before the column, then whole earlier lines, wrapping to the last.
        { 1, 14, -1, "alpha", false, false, false, "1:8-13" },
        { 1, 12, -1, "alpha", false, false, false, "1:0-5" },
        { 1, 0, -1, "alpha", false, false, false, "0:6-11" },
        { 0, 0, -1, "beta", false, false, false, "3:7-11" },
        { 0, 3, -1, "local", false, false, false, "0:3" },
        { 1, 8, 13, "Alpha", true, false, false, "1:0-5" },
        // An empty search text finds nothing either way.
        { 1, 2, -1, "", false, true, true, "1:2" },
        { 1, 2, -1, "", false, false, false, "1:2" },
    };

    for (const auto& c : cases)
    {
        VorelTest::CodeEditorHarness harness (fourLines);
        auto& editor = harness.editor;
        editor.showFindPanel (false);
        // The text and the toggle are set without notifications, so no search runs while the case
        // is being set up. The caret is placed after that, and findText is the one search under
        // test.
        editor.getFindPanel()->findEditor.setText (c.search, false);
        editor.getFindPanel()->matchCaseToggle.setToggleState (c.matchCase, juce::dontSendNotification);

        const juce::CodeDocument::Position caret (harness.document, c.line, c.column);
        editor.moveCaretTo (caret, false);

        if (c.selectedTo >= 0)
            editor.moveCaretTo ({ harness.document, c.line, c.selectedTo }, true);

        editor.findText (c.forward, c.fromEnd);
        EXPECT_EQ (selectionOf (editor), juce::String (c.selected))
            << c.search << " from " << c.line << ":" << c.column << (c.forward ? " forward" : " backward");
    }
}

TEST (EditorsLuaGenericCodeEditor, SearchesTheSelectionWhileTheFindBarIsClosed)
{
    VorelTest::CodeEditorHarness harness (fourLines);
    auto& editor = harness.editor;

    // Nothing selected: no search string, so the next match finds nothing.
    editor.moveCaretTo ({ harness.document, 1, 2 }, false);
    EXPECT_EQ (editor.getSearchString(), juce::String());
    editor.findAgain (true);
    EXPECT_EQ (selectionOf (editor), juce::String ("1:2"));

    editor.selectRegion ({ harness.document, 2, 3 }, { harness.document, 2, 7 });
    EXPECT_EQ (editor.getSearchString(), juce::String ("beta"));
    // With the bar closed the selection is both the search text and the starting point. The match
    // found becomes the new selection, which is why the call backwards can then return to the
    // first "beta".
    editor.findAgain (true);
    EXPECT_EQ (selectionOf (editor), juce::String ("3:7-11"));
    editor.findAgain (false);
    EXPECT_EQ (selectionOf (editor), juce::String ("2:3-7"));
}

TEST (EditorsLuaGenericCodeEditor, FindBarShowsTheSharedStateAndKeepsItUpToDate)
{
    VorelTest::CodeEditorHarness harness (fourLines);
    auto& editor = harness.editor;
    harness.findState.text = "beta";
    harness.findState.matchCase = true;

    // Opened over a selection, it shows the remembered text and searches it from the selection.
    editor.selectRegion ({ harness.document, 0, 0 }, { harness.document, 0, 5 });
    editor.showFindPanel (false);
    // The search that opening the bar starts has to finish here. It begins at 0:0 and moves the
    // selection to the first "beta", at 2:3.
    VorelTest::runMessageLoopUntilIdle (200);
    auto* bar = editor.getFindPanel();
    ASSERT_NE (bar, nullptr);
    EXPECT_EQ (bar->findEditor.getText(), juce::String ("beta"));
    EXPECT_TRUE (bar->matchCaseToggle.getToggleState());
    EXPECT_FALSE (bar->hasReplaceRow());
    EXPECT_TRUE (harness.findState.panelVisible);
    EXPECT_EQ (selectionOf (editor), juce::String ("2:3-7"));
    // The bar sits at the top right of the 480 wide editor with a margin of 6, which puts its left
    // edge at 214.
    EXPECT_EQ (bar->getBounds(), juce::Rectangle<int> (480 - 260 - 6, 4, 260, 100));

    // Typing searches from the selection's start and is remembered; the next button goes on.
    bar->findEditor.setText ("alpha", true);
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (harness.findState.text, juce::String ("alpha"));
    // The search began at the start of the "beta" selected at 2:3, so the first match is the
    // "alpha" behind it on the same line, not the one at the top of the text.
    EXPECT_EQ (selectionOf (editor), juce::String ("2:8-13"));
    bar->nextButton.triggerClick();
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (selectionOf (editor), juce::String ("0:6-11"));
    bar->previousButton.triggerClick();
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (selectionOf (editor), juce::String ("2:8-13"));

    bar->matchCaseToggle.triggerClick();
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_FALSE (harness.findState.matchCase);
    EXPECT_FALSE (editor.getMatchCase());

    // Other scopes go to the owner.
    bar->scopeBox.setSelectedId (2, juce::sendNotificationSync);
    // The synchronous notification has already updated the state, with no need to run the loop.
    EXPECT_EQ (harness.findState.scope, juce::String ("All Open"));
    bar->searchButton.triggerClick();
    VorelTest::runMessageLoopUntilIdle (200);
    bar->scopeBox.setSelectedId (3, juce::sendNotificationSync);
    // Return in the find field must do the same as the search button: with a scope beyond this
    // editor, each passes the text to the owner once.
    bar->textEditorReturnKeyPressed (bar->findEditor);
    EXPECT_EQ (harness.searchesInOpened, juce::StringArray ("alpha"));
    EXPECT_EQ (harness.searchesInAll, juce::StringArray ("alpha"));

    // A target other than the editor disables the scope and the replace row; typing then searches
    // nothing and remembers nothing.
    editor.showFindPanel (true);
    // The open bar gains the replace row and is not replaced by a new one, so the pointer in bar
    // is still good.
    VorelTest::runMessageLoopUntilIdle (200);
    ASSERT_TRUE (bar->hasReplaceRow());
    bar->targetBox.setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (harness.findState.target, juce::String ("Output"));
    EXPECT_FALSE (bar->scopeBox.isEnabled());
    EXPECT_FALSE (bar->replaceEditor->isEnabled());
    const auto before = selectionOf (editor);
    bar->findEditor.setText ("beta", true);
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (harness.findState.text, juce::String ("alpha"));
    EXPECT_EQ (selectionOf (editor), before);

    // Escape closes the bar and remembers that it is closed.
    editor.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (editor.getFindPanel(), nullptr);
    EXPECT_FALSE (harness.findState.panelVisible);
}

TEST (EditorsLuaGenericCodeEditor, ReplaceRowReplacesNextAndAllThroughTheOwner)
{
    VorelTest::CodeEditorHarness harness ("a = a + b\nreturn a\n");
    auto& editor = harness.editor;
    editor.keyPressed (juce::KeyPress ('h', juce::ModifierKeys::ctrlModifier, 0));
    auto* bar = editor.getFindPanel();
    ASSERT_NE (bar, nullptr);
    // The members of the replace row are pointers that are used below, so the test stops here if
    // the row is missing.
    ASSERT_TRUE (bar->hasReplaceRow());

    bar->findEditor.setText ("a", false);
    bar->replaceEditor->setText ("aa", false);
    bar->replaceNextButton->triggerClick();
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_EQ (harness.document.getAllContent(), juce::String ("aa = a + b\nreturn a\n"));
    // Return in the replace field replaces the next match. It goes on after the inserted "aa";
    // starting at the top again would hit that text and give "aaa = a + b".
    bar->textEditorReturnKeyPressed (*bar->replaceEditor);
    EXPECT_EQ (harness.document.getAllContent(), juce::String ("aa = aa + b\nreturn a\n"));

    // Replace all, with a replacement holding the search text, ends: each match once.
    bar->replaceAllButton->triggerClick();
    VorelTest::runMessageLoopUntilIdle (200);
    // All five matches present at that moment are replaced, including those before the current
    // position: both "aa" become "aaaa" and the last "a" becomes "aa".
    EXPECT_EQ (harness.document.getAllContent(), juce::String ("aaaa = aaaa + b\nreturn aa\n"));
}

TEST (EditorsLuaGenericCodeEditor, GoesToTheLineTypedInTheGoToBar)
{
    // field is what the line field keeps of the typed text. Both line members count from 0, while
    // the typed number counts from 1.
    struct Case { const char* typed; const char* field; int caretLine; int firstLineOnScreen; };
    // The view scrolls to the typed number less 3, which leaves two lines above the target: 50
    // gives 47. That value is kept between 0 and the last line, 99. The caret's line is limited
    // separately, so 101 leaves the caret on 99 but scrolls to 98, one further than 100 does. An
    // empty field and 0 both go to the first line.
    const Case cases[] =
    {
        { "", "", 0, 0 },
        { "0", "0", 0, 0 },
        { "1", "1", 0, 0 },
        { "50", "50", 49, 47 },
        { "100", "100", 99, 97 },
        { "101", "101", 99, 98 },
        // At most five digits, nothing but digits.
        { "12a3456", "12345", 99, 99 },
        { "-7", "7", 6, 4 },
    };

    for (const auto& c : cases)
    {
        VorelTest::CodeEditorHarness harness (linesOf (100));
        auto& editor = harness.editor;
        editor.keyPressed (juce::KeyPress ('g', juce::ModifierKeys::ctrlModifier, 0));
        auto* bar = editor.getGoToPanel();
        ASSERT_NE (bar, nullptr);
        // The go-to bar sits in the bottom right corner, with the same margin of 6 on the right as
        // the find bar.
        EXPECT_EQ (bar->getBounds(), juce::Rectangle<int> (480 - 160 - 6, 300 - 40, 160, 40));

        // Inserting at the caret passes through the field's input filter, as typing does.
        // "12a3456" first loses its letter and is then cut to five digits, 12345.
        bar->lineEditor.insertTextAtCaret (c.typed);
        EXPECT_EQ (bar->lineEditor.getText(), juce::String (c.field)) << c.typed;
        bar->textEditorReturnKeyPressed (bar->lineEditor);

        EXPECT_EQ (editor.getGoToPanel(), nullptr) << c.typed;
        EXPECT_EQ (selectionOf (editor), juce::String (c.caretLine) + ":0") << c.typed;
        EXPECT_EQ (editor.getFirstLineOnScreen(), c.firstLineOnScreen) << c.typed;
    }
}

TEST (EditorsLuaGenericCodeEditor, GoingToALineCanSelectItUpToItsFirst1024Characters)
{
    VorelTest::CodeEditorHarness harness ("first\n" + juce::String::repeatedString ("x", 2000) + "\nshort line\r\nlast");
    auto& editor = harness.editor;

    editor.moveToLine (2, true);
    // The line has 2000 characters, and the selection stops at 1024 of them.
    EXPECT_EQ (selectionOf (editor), juce::String ("1:0-1024"));
    editor.moveToLine (3, true);
    // "short line" has 10 characters; neither part of the "\r\n" after it is selected.
    EXPECT_EQ (selectionOf (editor), juce::String ("2:0-10"));

    // Escape in the line field closes the go-to bar and leaves the caret.
    editor.showGoToPanel();
    auto* bar = editor.getGoToPanel();
    ASSERT_NE (bar, nullptr);
    bar->textEditorEscapeKeyPressed (bar->lineEditor);
    EXPECT_EQ (editor.getGoToPanel(), nullptr);
    EXPECT_EQ (selectionOf (editor), juce::String ("2:0-10"));
}
