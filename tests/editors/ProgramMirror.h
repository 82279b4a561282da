#pragma once

#include "editors/VorelPanelEditor.h"
#include "application/VorelManager.h"
#include "panel/VorelPanel.h"
#include "support/AnsweringDialogs.h"
#include "support/ProgramWindowInProcess.h"
#include "support/ScreenWaits.h"
#include <gtest/gtest.h>

namespace EditorsTest
{
    // The program's window in this process with the same panel file open at the program window's
    // size, for measuring where the program shows things; dialogs answer while it lives. Message thread.
    struct ProgramMirror
    {
        ProgramMirror (const juce::File& panelFile, juce::Point<int> windowSize)
        {
            VorelTest::installAnsweringDialogs();
            auto* manager = mirror.getManager();
            mirror.window->openFile (panelFile);

            if (manager == nullptr || ! VorelTest::runMessageLoopUntil ([manager] { return manager->getActivePanel() != nullptr; }))
                return;

            panel = manager->getActivePanel();
            editor = dynamic_cast<VorelPanelEditor*> (panel->getEditor (false));
            VorelTest::runMessageLoopUntilIdle();
            mirror.window->setSize (windowSize.x, windowSize.y);
            VorelTest::runMessageLoopUntilIdle();
        }

        ~ProgramMirror()        { VorelDialogs::set (nullptr); }

        // A component's area in the window's coordinates.
        juce::Rectangle<int> in (juce::Component& c) const
        {
            return mirror.window->getLocalArea (&c, c.getLocalBounds());
        }

        VorelTest::ProgramWindowInProcess mirror;
        VorelPanel* panel = nullptr;            // null when the panel did not open
        VorelPanelEditor* editor = nullptr;
    };

    // Moves the program's window to the screen's top-left corner and waits until it stays there at
    // one size (its placement settled), which bounds receives.
    inline ::testing::AssertionResult settleAtTopLeft (const VorelTest::XWindowDriver& x, unsigned long window,
                                                       juce::Rectangle<int>& bounds, int timeoutMs)
    {
        x.moveWindow (window, { 0, 0 });

        if (VorelTest::waitFor ([&]
            {
                juce::Thread::sleep (300);
                const auto now = x.getScreenBounds (window);
                const bool settled = now == bounds && now.getPosition() == juce::Point<int>() && ! now.isEmpty();
                bounds = now;
                return settled;
            }, timeoutMs))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the window did not settle at the top left: " << bounds.toString();
    }
}
