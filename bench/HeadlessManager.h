#pragma once

#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "panel/VorelPanel.h"

namespace VorelBench
{
    // A manager with its defaults and sub-trees and no window, whose settings live in a temporary
    // folder for the benchmark's run.
    struct HeadlessManager
    {
        HeadlessManager()
        {
            settingsRoot.createDirectory();
            VorelGlobalSettings::setSettingsRootOverride (settingsRoot);
            manager = std::make_unique<VorelManager> (nullptr, nullptr);
            manager->setDefaults();
            manager->attachSubTrees();
        }

        ~HeadlessManager()
        {
            manager.reset();
            VorelGlobalSettings::setSettingsRootOverride ({});
            settingsRoot.deleteRecursively();
        }

        void removePanel (VorelPanel* panel)
        {
            manager->removePanel (panel->getEditor (true));
        }

        juce::File settingsRoot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("vorel-bench", "", false);
        std::unique_ptr<VorelManager> manager;
    };
}
