// The method editor as a user meets it in the program: opened from the Panel menu on a saved panel,
// a new method added from the tree's menu, typed, saved and compiled with the keys, then broken,
// compiled again, and its error line in the Output double-clicked to land on the line.
#include "editors/lua/MethodEditorSupport.h"
#include "support/EditorMenuBar.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramGuiTest.h"
#include <X11/keysym.h>

namespace
{
    constexpr int menuBarHeight = VorelTest::EditorMenuBar::height;

    juce::Point<int> menuBarItemCentre (int index)
    {
        return VorelTest::EditorMenuBar::itemCentre (index);
    }

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("editors").getChildFile (name);
    }

    // Where the Output of an editor of that size lies in it, as the editor lays itself out.
    juce::Rectangle<int> outputAreaIn (juce::Rectangle<int> editorBounds)
    {
        MethodEditorTest::EditorFixture f;
        f.editor->setBounds (editorBounds.withZeroOrigin());
        auto& output = f.editor->getEditArea()->getOutput();
        return f.editor->getLocalArea (&output, output.getLocalBounds()) + editorBounds.getPosition();
    }

    struct EditorsLuaMethodEditorProgramGui : public VorelTest::ProgramGuiTest
    {
        juce::Image grab (unsigned long window)
        {
            return x.grabScreen().getClippedImage (x.getScreenBounds (window)).createCopy();
        }

        void pressWithControl (unsigned long key)
        {
            x.pressKey (key, true);
            juce::Thread::sleep (400);
        }

        void press (unsigned long key)
        {
            x.pressKey (key, false);
            juce::Thread::sleep (300);
        }

        void doubleClick (unsigned long window, juce::Point<int> at)
        {
            x.click (window, at);
            x.setButton (true);
            x.setButton (false);
            juce::Thread::sleep (600);
        }
    };
}

TEST_F (EditorsLuaMethodEditorProgramGui, ANewMethodIsTypedCompiledAndItsErrorLineFollowed)
{
    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "SmallSavedPanel.panel", "Scripts.panel", "Small Saved Panel", window));
    juce::Thread::sleep (1500);

    // Panel > LUA Editor, walked with the keys: the items before it are the three panel switches,
    // the modulator list and the layer editor.
    unsigned long editor = 0;
    for (int attempt = 0; attempt < 3 && editor == 0; ++attempt)
    {
        x.click (window, menuBarItemCentre (3));
        juce::Thread::sleep (1000);
        for (int i = 0; i < 6; ++i)
            press (XK_Down);
        press (XK_Return);
        x.waitForWindow ("Small Saved Panel/LUA Editor", 6000, editor, program.pid);
    }
    ASSERT_NE (editor, 0u) << "the LUA Editor window did not open";
    x.moveWindow (editor, { 0, 0 });
    juce::Thread::sleep (1000);

    const auto bounds = x.getScreenBounds (editor);
    const juce::Rectangle<int> content (0, menuBarHeight, bounds.getWidth(), bounds.getHeight() - menuBarHeight);

    // The tree's menu on its root: "Add method", a name typed over the proposed one, OK.
    x.rightClick (editor, content.getPosition() + juce::Point<int> (40, 16));
    juce::Thread::sleep (800);
    press (XK_Down);
    press (XK_Return);
    juce::Thread::sleep (800);
    unsigned long dialog = 0;
    ASSERT_TRUE (x.waitForWindow ("Add new method", 6000, dialog, program.pid));
    pressWithControl (XK_a);
    x.typeText ("setSecond");
    press (XK_Return);
    juce::Thread::sleep (800);

    // The new method is the tree's last row, after the built-in group and the panel's five methods:
    // a double click opens its tab.
    doubleClick (editor, content.getPosition() + juce::Point<int> (80, 7 * 32 + 16));
    juce::Thread::sleep (500);

    // Its code typed over the template's, saved (Ctrl+S) and compiled (F7).
    x.click (editor, { content.getWidth() - 100, content.getY() + 120 });
    pressWithControl (XK_a);
    x.typeText ("function setSecond(mod, value)");
    press (XK_Return);
    x.typeText ("panel:getModulatorByName(\"resonance\"):setModulatorValue(value, false, false, false)");
    press (XK_Return);
    x.typeText ("end");
    pressWithControl (XK_s);
    pressWithControl (XK_Delete);   // the Output starts empty for the compile
    press (XK_F7);
    juce::Thread::sleep (800);

    const auto output = outputAreaIn (content);
    const auto compiled = grab (editor);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (compiled.getClippedImage (output).createCopy(),
                                                      expectedPicture ("MethodEditor-compiled-output.png"), 0.97));

    // An error on a line of its own, compiled: the Output names the method and the line.
    pressWithControl (XK_End);
    press (XK_Return);
    x.typeText ("x = = 1");
    pressWithControl (XK_Delete);
    press (XK_F7);
    juce::Thread::sleep (800);

    // Away from the line first, then a double click on the error line (the Output's third line).
    x.click (editor, { content.getWidth() - 100, content.getY() + 60 });
    doubleClick (editor, { output.getX() + 60, output.getY() + 44 });
    juce::Thread::sleep (800);

    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (editor), expectedPicture ("MethodEditor-error-line.png"), 0.97));
    EXPECT_TRUE (program.isRunning());
}
