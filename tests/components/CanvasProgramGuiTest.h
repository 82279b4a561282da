#pragma once

#include "components/ComponentTestSupport.h"
#include "support/RunningProgram.h"
#include "support/XWindowDriver.h"
#include "support/ProgramGuiTest.h"
#include "support/PanelProgram.h"
#include "support/ExpectedPicture.h"
#include <X11/keysym.h>
#include <functional>

namespace CanvasTest
{
    // A panel edited in the real program (MirovoEditor) through real mouse and key events on the test
    // display: the panel's place on the screen, waits for what the screen shows, menus walked with the
    // keyboard. Every step waits for what it must show, not for a fixed time, since a busy machine
    // may take seconds. The panels these tests open have a plain background of this colour.
    struct CanvasProgramGuiTest : public VorelTest::ProgramGuiTest
    {
        static constexpr juce::uint32 panelBackgroundArgb = 0xffc0d0e0;
        static constexpr int menuBarHeight = 24;
        static constexpr int stepTimeoutMs = 15000;

        juce::Colour panelBackground { panelBackgroundArgb };
        juce::Point<int> panelSize { 480, 320 };
        std::unique_ptr<VorelTest::PanelProgram> program;

        int pid() const     { return program->running.pid; }

        // The centre of a menu bar's item: each as wide as its text in a font 0.7 times the bar's
        // height, plus the bar's height, as the framework lays them out.
        static juce::Point<int> menuBarItem (const juce::StringArray& names, int index)
        {
            const juce::Font font ((float) menuBarHeight * 0.7f);
            int left = 0;
            for (int i = 0; i < index; ++i)
                left += font.getStringWidth (names[i]) + menuBarHeight;
            return { left + (font.getStringWidth (names[index]) + menuBarHeight) / 2, menuBarHeight / 2 };
        }

        static juce::StringArray mainMenus()
        {
            return { "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" };
        }

        // Waits until the screen shows what the condition looks for.
        bool waitForScreen (const std::function<bool (const juce::Image&)>& condition, int timeoutMs = stepTimeoutMs) const
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            do
            {
                if (condition (x.grabScreen()))
                    return true;
                juce::Thread::sleep (50);
            }
            while (juce::Time::getMillisecondCounter() < end);

            return false;
        }

        // Whether an area of the panel is all background: nothing is shown there.
        bool isEmpty (const juce::Image& screen, juce::Rectangle<int> inPanel) const
        {
            const auto area = program->screenArea (inPanel).getIntersection (screen.getBounds());

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int px = area.getX(); px < area.getRight(); ++px)
                    if (! near (screen.getPixelAt (px, y), panelBackground, 3))
                        return false;

            return true;
        }

        bool waitForEmpty (juce::Rectangle<int> inPanel, bool empty) const
        {
            return waitForScreen ([&] (const juce::Image& screen) { return isEmpty (screen, inPanel) == empty; });
        }

        // The keys go to the window that has the keyboard: wait until one of the program's has it.
        bool waitForProgramKeyboard() const
        {
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) stepTimeoutMs;

            do
            {
                if (x.getProcessId (x.getFocusedWindow()) == pid())
                    return true;
                juce::Thread::sleep (30);
            }
            while (juce::Time::getMillisecondCounter() < end);

            return false;
        }

        // Walks an open menu with the keyboard: Down to the item (headers and disabled items are
        // skipped), Right into a sub-menu and Down there, then Return; waits for the menus to close.
        ::testing::AssertionResult choose (int downs, int subMenuDowns = -1)
        {
            if (! x.waitForPopup (pid(), true, stepTimeoutMs))
                return ::testing::AssertionFailure() << "no menu opened";

            if (! waitForProgramKeyboard())
                return ::testing::AssertionFailure() << "the program has no keyboard focus";

            for (int i = 0; i < downs; ++i)
                x.pressKey (XK_Down, false);

            if (subMenuDowns >= 0)
            {
                const auto menu = x.findPopup (pid());
                x.pressKey (XK_Right, false);

                // The sub-menu is a window of its own above the menu.
                const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) stepTimeoutMs;
                while (x.findPopup (pid()) == menu && juce::Time::getMillisecondCounter() < end)
                    juce::Thread::sleep (30);

                if (x.findPopup (pid()) == menu)
                    return ::testing::AssertionFailure() << "the sub-menu did not open";

                for (int i = 0; i < subMenuDowns; ++i)
                    x.pressKey (XK_Down, false);
            }

            x.pressKey (XK_Return, false);

            if (! x.waitForPopup (pid(), false, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the menu stayed open";

            return ::testing::AssertionSuccess();
        }

        // A click on a point of the panel where nothing is, until the panel's window has the keyboard
        // (a click made while a closing dialog still holds the program modal is lost).
        ::testing::AssertionResult focusPanelAt (juce::Point<int> emptyPoint)
        {
            for (int attempt = 0; attempt < 3; ++attempt)
            {
                program->click (emptyPoint.x, emptyPoint.y);

                if (x.waitForKeyboardFocus (program->window, stepTimeoutMs / 3))
                    return ::testing::AssertionSuccess();
            }

            return ::testing::AssertionFailure() << "the panel window did not take the keyboard";
        }

        // Presses keys with Control at the program once it has the keyboard.
        ::testing::AssertionResult controlKey (unsigned long keySymbol)
        {
            if (! waitForProgramKeyboard())
                return ::testing::AssertionFailure() << "the program has no keyboard focus";

            x.pressKey (keySymbol, true);
            return ::testing::AssertionSuccess();
        }

        // Starts the program with the panel file and waits until the panel shows, at a known place.
        ::testing::AssertionResult openInProgram (const juce::File& panelFile, const juce::String& title)
        {
            program = std::make_unique<VorelTest::PanelProgram> (VorelTest::PanelProgram { x, home });
            auto started = startAndWaitForWindow (program->running, { panelFile.getFullPathName() }, title, program->window);

            if (! started)
                return started;

            x.moveWindow (program->window, { 0, 0 });

            if (! program->waitForPanel (panelBackground, panelSize))
                return ::testing::AssertionFailure() << "the panel never showed";

            findPanelCorner();
            return ::testing::AssertionSuccess();
        }

        // The panel's exact corner: the first point with room for the panel may lie inside it.
        void findPanelCorner() const
        {
            const auto screen = x.grabScreen();
            auto corner = program->screenArea ({ 0, 0, 1, 1 }).getPosition();
            const auto isBackground = [&] (int px, int py) { return near (screen.getPixelAt (px, py), panelBackground, 3); };

            while (corner.x > 0 && isBackground (corner.x - 1, corner.y))   --corner.x;
            while (corner.y > 0 && isBackground (corner.x, corner.y - 1))   --corner.y;

            program->panelInWindow = corner - x.getScreenBounds (program->window).getPosition();
        }

        juce::Image shotOf (juce::Rectangle<int> screenArea) const
        {
            return x.grabScreen().getClippedImage (screenArea).createCopy().convertedToFormat (juce::Image::ARGB);
        }

        // Ctrl + S, then a wait until the file holds something else than before.
        ::testing::AssertionResult saveWithKeys (const juce::File& panelFile)
        {
            const auto before = panelFile.loadFileAsString();
            auto pressed = controlKey (XK_s);

            if (! pressed)
                return pressed;

            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) stepTimeoutMs;
            while (panelFile.loadFileAsString() == before && juce::Time::getMillisecondCounter() < end)
                juce::Thread::sleep (50);

            if (panelFile.loadFileAsString() == before)
                return ::testing::AssertionFailure() << "the panel was not saved";

            return ::testing::AssertionSuccess();
        }

        // Asks the program's window to close and waits for the program to end.
        ::testing::AssertionResult closeProgram()
        {
            if (! x.requestClose (program->window))
                return ::testing::AssertionFailure() << "the window could not be asked to close";

            const int code = program->running.waitForExit (30000);

            if (code != 0)
                return ::testing::AssertionFailure() << "the program ended with " << code;

            return ::testing::AssertionSuccess();
        }
    };
}
