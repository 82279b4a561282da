// The Lua console as a user meets it in the program: opened from the Panel menu on a panel with a
// slider, code typed with the keys moves the slider, and what the code logs shows in the console.
#include "support/EditorMenuBar.h"
#include "support/ExpectedPicture.h"
#include "support/PanelProgram.h"
#include "support/ProgramGuiTest.h"
#include <X11/keysym.h>

namespace
{
    const juce::Colour panelBackground (0xffd0d0d0);
    const juce::Rectangle<int> panelArea (0, 0, 320, 100);

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("editors/console").getChildFile (name);
    }

    struct EditorsLuaConsoleProgramGui : public VorelTest::ProgramGuiTest
    {
        juce::Image grab (juce::Rectangle<int> screenArea)
        {
            return x.grabScreen().getClippedImage (screenArea).createCopy().convertedToFormat (juce::Image::ARGB);
        }

        void press (unsigned long key)
        {
            x.pressKey (key, false);
            juce::Thread::sleep (300);
        }
    };
}

TEST_F (EditorsLuaConsoleProgramGui, TypedCodeMovesTheSliderAndItsLogLineShows)
{
    const auto panelFile = temp.folder.getChildFile ("Console Panel.panel");
    ASSERT_TRUE (panelFile.replaceWithText (VorelTest::withSentRecorder (VorelTest::getFixture ("editors/console/ConsolePanel.panel"))
                                                ->toString()));

    VorelTest::PanelProgram program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Console Panel", program.window));
    x.moveWindow (program.window, { 0, 0 });
    ASSERT_TRUE (program.waitForPanel (panelBackground, panelArea.getBottomRight())) << "the panel never showed";
    juce::Thread::sleep (500);
    const auto before = grab (program.screenArea (panelArea));

    // Panel > LUA Console, walked with the keys: after the three panel switches, the modulator list,
    // the layer editor and the LUA Editor.
    unsigned long console = 0;
    for (int attempt = 0; attempt < 3 && console == 0; ++attempt)
    {
        x.click (program.window, VorelTest::EditorMenuBar::itemCentre (3));
        juce::Thread::sleep (1000);
        for (int i = 0; i < 7; ++i)
            press (XK_Down);
        press (XK_Return);
        x.waitForWindow ("Console Panel/LUA Console", 6000, console, program.running.pid);
    }
    ASSERT_NE (console, 0u) << "the LUA Console window did not open";
    x.moveWindow (console, { 700, 0 });
    juce::Thread::sleep (1000);

    // Into the input (the lowest part of the window), the code typed key by key and run with Return.
    const auto bounds = x.getScreenBounds (console);
    x.click (console, { bounds.getWidth() / 2, bounds.getHeight() - 30 });
    juce::Thread::sleep (300);
    x.typeText ("panel:getModulatorByName(\"cutoff\"):setValue(100, false)");
    press (XK_Return);
    EXPECT_TRUE (program.waitForSent ("cutoff", "b04a64")) << "the modulator did not take the value";

    x.typeText ("console(\"cutoff is \" .. panel:getModulatorByName(\"cutoff\"):getValue())");
    press (XK_Return);
    x.moveMouse (program.window, { 5, program.panelInWindow.y + panelArea.getBottom() + 40 });
    juce::Thread::sleep (1000);

    // The slider shows its new value, and the console what ran and what it logged.
    const auto after = grab (program.screenArea (panelArea));
    EXPECT_LT (VorelTest::matchingShare (after, before, 24), 0.99) << "the slider did not move";
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (after, expectedPicture ("Console-slider-moved.png"), 0.97));
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (grab (x.getScreenBounds (console)),
                                                      expectedPicture ("Console-window.png"), 0.97));
    EXPECT_TRUE (program.running.isRunning());
}
