#pragma once

#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "core/VorelLog.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

namespace VorelTest
{
    // A headless manager with its defaults set and listening to its tree, whose settings folder lies
    // in a temporary folder instead of the user's configuration folder.
    struct ManagerFixture
    {
        ManagerFixture()
        {
            VorelGlobalSettings::setSettingsRootOverride (settingsRoot.folder);
            manager = std::make_unique<VorelManager> (nullptr, nullptr);
            manager->setDefaults();
            manager->attachSubTrees();
        }

        ~ManagerFixture()
        {
            manager.reset();
            VorelGlobalSettings::setSettingsRootOverride ({});
        }

        TemporaryFolder settingsRoot;
        std::unique_ptr<VorelManager> manager;
    };

    // The process log while it lives, with every line it delivers to its listeners.
    struct LogCapture : public VorelLog::Listener
    {
        LogCapture() : log (std::make_unique<VorelLog> (false))   { log->addListener (this); }
        ~LogCapture() override                                    { log->removeListener (this); }

        void messageLogged (const VorelLogMessage& message) override
        {
            lines.add (message.message);
        }

        // Every line logged so far, after the message loop delivered them.
        juce::StringArray deliveredLines()
        {
            runMessageLoopUntilIdle();
            return lines;
        }

        std::unique_ptr<VorelLog> log;
        juce::StringArray lines;
    };
}
