#pragma once

#include "editors/VorelPanelEditor.h"
#include "application/VorelManager.h"
#include "panel/VorelPanel.h"
#include "support/AnsweringDialogs.h"
#include "support/ProgramWindowInProcess.h"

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
}
