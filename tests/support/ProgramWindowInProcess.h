#pragma once

#include "application/VorelStandaloneWindow.h"
#include "application/VorelGlobalSettings.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"
#include "support/VorelTestHelpers.h"

namespace VorelTest
{
    // The program's main window in the test's own process, with its settings in a folder of the
    // test's own, for display tests that drive the window through the display server or its peer.
    // The settings folder is given back to the program's own when the window has gone. Message thread.
    struct ProgramWindowInProcess
    {
        ProgramWindowInProcess() : ProgramWindowInProcess (juce::File()) {}

        // With the settings in the given folder instead, as a program started again finds the
        // settings and panel data it left there.
        explicit ProgramWindowInProcess (const juce::File& settingsFolder)
        {
            VorelGlobalSettings::setSettingsRootOverride (settingsFolder == juce::File() ? settings.folder : settingsFolder);
            window = std::make_unique<VorelStandaloneWindow> ("Mirovo/1.633");
        }

        ~ProgramWindowInProcess()
        {
            window.reset();
            VorelGlobalSettings::setSettingsRootOverride ({});
        }

        VorelManager* getManager() const    { return window->getManager(); }

        // The size the program gives its window when it starts with that panel as its instance.
        void fitToPanel (const juce::ValueTree& panelTree)
        {
            const auto size = VorelStandaloneWindow::getFirstSize (panelTree, (int) getManager()->getProperty (Ids::vorelMenuBarHeight));
            window->centreWithSize (size.getWidth(), size.getHeight());
        }

        TemporaryFolder settings;
        std::unique_ptr<VorelStandaloneWindow> window;
    };
}
