// The script debugger as a user meets it in the program: a breakpoint set with F9 in a method tab,
// the panel's slider moved so that its value-change method runs, the pause shown in the Debugger
// output tab with the line selected and the stack and variables filled, "step" typed to go one line
// on and "run" to let the method end; the slider's control change then reaches the loopback port and
// comes back to the follower.
#include "editors/lua/MethodEditorSupport.h"
#include "editors/lua/VorelLuaMethodDebuggerPrompt.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramGuiTest.h"
#include "support/StoredProgramState.h"
#include <X11/keysym.h>

namespace
{
    const juce::StringArray menuNames { "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" };
    constexpr int menuBarHeight = 24;

    juce::Point<int> menuBarItemCentre (int index)
    {
        const juce::Font font ((float) menuBarHeight * 0.7f);
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += font.getStringWidth (menuNames[i]) + menuBarHeight;
        return { x + (font.getStringWidth (menuNames[index]) + menuBarHeight) / 2, menuBarHeight / 2 };
    }

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("editors").getChildFile (name);
    }

    // Where the debugger tab's input line lies in an editor of that size, as the editor lays out.
    juce::Rectangle<int> debuggerInputIn (juce::Rectangle<int> editorBounds)
    {
        MethodEditorTest::EditorFixture f;
        f.editor->setBounds (editorBounds.withZeroOrigin());
        auto& input = f.editor->getEditArea()->getDebuggerPrompt (true)->getInput();
        return f.editor->getLocalArea (&input, input.getLocalBounds()) + editorBounds.getPosition();
    }

    using VorelTest::LoopbackPorts;

    struct EditorsLuaMethodDebuggerProgramGui : public VorelTest::ProgramGuiTest
    {
        juce::Image grab (unsigned long window)
        {
            return x.grabScreen().getClippedImage (x.getScreenBounds (window)).createCopy();
        }

        void press (unsigned long key, bool withControl = false)
        {
            x.pressKey (key, withControl);
            juce::Thread::sleep (300);
        }

        void doubleClick (unsigned long window, juce::Point<int> at)
        {
            x.click (window, at);
            x.setButton (true);
            x.setButton (false);
            juce::Thread::sleep (600);
        }

        void typeCommand (unsigned long editor, juce::Rectangle<int> input, const juce::String& command)
        {
            x.click (editor, input.getCentre());
            juce::Thread::sleep (300);
            x.typeText (command);
            press (XK_Return);
            juce::Thread::sleep (1200);
        }
    };
}

TEST_F (EditorsLuaMethodDebuggerProgramGui, ABreakpointPausesTheSlidersMethodWhichStepsAndRuns)
{
    const LoopbackPorts ports ("Loop");
    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "editors/DebuggerPanel.panel", "Debugger Panel.panel", "Debugger Panel", window));
    juce::Thread::sleep (1500);
    x.moveWindow (window, { 0, 0 });
    juce::Thread::sleep (500);

    // Panel > LUA Editor, walked with the keys past the three panel switches, the modulator list and
    // the layer editor.
    unsigned long editor = 0;
    for (int attempt = 0; attempt < 3 && editor == 0; ++attempt)
    {
        x.click (window, menuBarItemCentre (3));
        juce::Thread::sleep (1000);
        for (int i = 0; i < 6; ++i)
            press (XK_Down);
        press (XK_Return);
        x.waitForWindow ("Debugger Panel/LUA Editor", 6000, editor, program.pid);
    }
    ASSERT_NE (editor, 0u) << "the LUA Editor window did not open";
    x.moveWindow (editor, { 720, 0 });
    juce::Thread::sleep (1000);

    const auto bounds = x.getScreenBounds (editor);
    const juce::Rectangle<int> content (0, menuBarHeight, bounds.getWidth(), bounds.getHeight() - menuBarHeight);

    // The method is the tree's row after the root and the built-in group: its tab opens; line 3
    // gets the breakpoint (F9 with the caret on it).
    doubleClick (editor, content.getPosition() + juce::Point<int> (80, 2 * 32 + 16));
    juce::Thread::sleep (500);
    x.click (editor, { content.getWidth() - 100, content.getY() + 120 });
    press (XK_Home, true);
    press (XK_Down);
    press (XK_Down);
    press (XK_F9);
    juce::Thread::sleep (500);

    // The sender, a horizontal slider along the top of the canvas, is moved: its method pauses.
    x.click (window, { 300, 48 + 40 });
    juce::Thread::sleep (2500);

    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (editor), expectedPicture ("Debugger-paused.png"), 0.97));

    const auto input = debuggerInputIn (content);
    typeCommand (editor, input, "step");
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (editor), expectedPicture ("Debugger-stepped.png"), 0.97));

    typeCommand (editor, input, "run");
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (editor), expectedPicture ("Debugger-ran.png"), 0.97));
    ASSERT_TRUE (program.isRunning());

    // The method ended: the program closes, and the follower took the sender's value from the port.
    for (int attempt = 0; attempt < 6 && program.isRunning(); ++attempt)
    {
        x.requestClose (window);
        program.waitForExit (5000);
    }

    ASSERT_FALSE (program.isRunning());
    const auto panel = VorelTest::findStoredPanel (VorelTest::storedProgramState (home), "Debugger Panel");
    ASSERT_TRUE (panel.isValid()) << VorelTest::storedProgramState (home).toXmlString();
    const int sender = VorelTest::storedModulatorValue (panel, "sender"), follower = VorelTest::storedModulatorValue (panel, "follower");
    EXPECT_GT (sender, 60) << "the click moved the sender";
    EXPECT_EQ (follower, sender) << "its control change reached Loop and came back";
}
