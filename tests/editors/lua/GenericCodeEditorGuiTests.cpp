// The generic code editor as a user meets it: a window holding it over a Lua method, driven with
// real key and mouse events through the display.
#include "editors/lua/CodeEditorHarness.h"
#include "editors/lua/GenericCodeEditorFindPanel.h"
#include "editors/lua/GenericCodeEditorGoToPanel.h"
#include "support/ExpectedPicture.h"
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <X11/keysym.h>

namespace
{
    juce::String methodText()
    {
        // The function takes nine lines, and "second" first occurs on the fourth, then on the
        // sixth after a tab and "if ". The search steps below count on these places, so a change
        // to the text has to be carried over to their expected positions and to the expected
        // picture.
        juce::String text ("-- Sends the patch in two halves\n"
                           "function sendPatch(mod, value)\n"
                           "\tlocal first = value % 128\n"
                           "\tlocal second = (value - first) / 128\n"
                           "\tpanel:sendMidiMessageNow(MidiMessage({0xf0, first, 0xf7}))\n"
                           "\tif second > 0x10 then\n"
                           "\t\tconsole(\"second half: \" .. second)\n"
                           "\tend\n"
                           "end\n");

        for (int i = 1; i <= 20; ++i)
            text << "-- note " << i << "\n";

        return text;
    }

    struct EditorWindow : public juce::DocumentWindow
    {
        // Asks for no title bar buttons, and the last argument puts the window on the desktop at
        // once.
        EditorWindow() : juce::DocumentWindow ("Mirovo code editor", juce::Colours::white, 0, true) {}
        void closeButtonPressed() override {}
    };

    void settle()
    {
        // Real events reach the application through the X server some time after they are sent.
        // The pause gives them time to arrive, and the second run handles those that the first was
        // too early for.
        VorelTest::runMessageLoopUntilIdle (200);
        juce::Thread::sleep (100);
        VorelTest::runMessageLoopUntilIdle (200);
    }
}

TEST (EditorsLuaGenericCodeEditorGui, FindsATypedWordAndGoesToALineByTheirKeys)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    VorelTest::CodeEditorHarness harness (methodText(), 520, 300);
    EditorWindow window;
    window.setUsingNativeTitleBar (true);
    // The harness is a local that the window must not delete; it is declared first and so outlives
    // the window. The last argument makes the window fit the content's size.
    window.setContentNonOwned (&harness, true);
    window.setTopLeftPosition (40, 40);
    window.setVisible (true);
    window.toFront (true);
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return harness.editor.isShowing() && window.getPeer() != nullptr; }));

    const auto handle = (unsigned long) (juce::pointer_sized_uint) window.getPeer()->getNativeHandle();
    auto& editor = harness.editor;
    settle();

    // A click at the start of the first line gives the editor the keyboard.
    const auto firstLine = editor.getScreenBounds().getTopLeft() + juce::Point<int> (40, 6) - x.getScreenBounds (handle).getPosition();
    // The point is relative to the window, which is why the window's own screen position was
    // subtracted from it.
    ASSERT_TRUE (x.click (handle, firstLine));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.hasKeyboardFocus (true); }));
    // The click may put the caret at some other column, so it is set to the very start to make the
    // first match predictable.
    editor.moveCaretTo ({ harness.document, 0, 0 }, false);

    // Ctrl+F opens the find bar; typing finds as it goes, Return the next match.
    ASSERT_TRUE (x.pressKey (XK_f, true));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.getFindPanel() != nullptr; }));
    auto* findBar = editor.getFindPanel();
    // Keys go to whatever has the focus, so typing before the field has it would send the letters
    // elsewhere.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return findBar->findEditor.hasKeyboardFocus (false); }));
    ASSERT_TRUE (x.typeText ("second"));
    settle();
    EXPECT_EQ (findBar->findEditor.getText(), juce::String ("second"));
    // The selection must span the six letters of the first "second" in the text, however many
    // partial words were searched on the way.
    EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 6) + harness.document.getAllContent().indexOf ("second"));
    ASSERT_TRUE (x.pressKey (XK_Return, false));
    settle();
    // Lines and columns count from 0 here, and a tab is one character: the tab and "if " put the
    // word at column 4.
    EXPECT_EQ (editor.getSelectionStart().getLineNumber(), 5);
    EXPECT_EQ (editor.getSelectionStart().getIndexInLine(), 4);
    EXPECT_EQ (harness.findState.text, juce::String ("second"));

    // Ctrl+G from the editor opens the go-to bar beside the find bar.
    editor.grabKeyboardFocus();
    settle();
    ASSERT_TRUE (x.pressKey (XK_g, true));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.getGoToPanel() != nullptr; }));
    auto* goToBar = editor.getGoToPanel();
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return goToBar->lineEditor.hasKeyboardFocus (false); }));
    ASSERT_TRUE (x.typeText ("7"));
    settle();
    EXPECT_EQ (goToBar->lineEditor.getText(), juce::String ("7"));

    // Moves the pointer away from the bars, so that no hover effect gets into the picture.
    x.moveMouse (handle, { 2, 2 });
    settle();
    juce::Thread::sleep (300);
    settle();
    const auto screen = x.grabScreen();
    ASSERT_TRUE (screen.isValid());
    // Part of the editor may lie off the screen. Just the visible part can be cut out, and an
    // empty one would leave nothing to compare.
    const auto area = editor.getScreenBounds().getIntersection (screen.getBounds());
    ASSERT_FALSE (area.isEmpty());
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (screen.getClippedImage (area).createCopy(),
                                                      VorelTest::getFixture ("editors/CodeEditor-find-goto-expected.png"), 0.98));

    // Return goes there: the caret at the start of line 7, the go-to bar closed, the find bar kept.
    ASSERT_TRUE (x.pressKey (XK_Return, false));
    // The go-to bar is gone once this holds, so goToBar must not be used any more. findBar stays
    // valid until Escape closes that bar further down.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.getGoToPanel() == nullptr; }));
    // The field counts lines from 1 and the document from 0, so the typed 7 becomes 6.
    EXPECT_EQ (editor.getCaretPos().getLineNumber(), 6);
    EXPECT_EQ (editor.getCaretPos().getIndexInLine(), 0);
    EXPECT_NE (editor.getFindPanel(), nullptr);

    // Escape in the find bar closes it.
    findBar->findEditor.grabKeyboardFocus();
    settle();
    ASSERT_TRUE (x.pressKey (XK_Escape, false));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return editor.getFindPanel() == nullptr; }));
    EXPECT_FALSE (harness.findState.panelVisible);

    window.clearContentComponent();
}
