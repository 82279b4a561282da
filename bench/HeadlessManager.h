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
            dispatchPendingMessages();
            VorelGlobalSettings::setSettingsRootOverride ({});
            settingsRoot.deleteRecursively();
        }

        // Removes the panel, then delivers the messages that it and its components left, as the
        // program's message loop would by now.
        void removePanel (VorelPanel* panel)
        {
            manager->removePanel (panel->getEditor (true));
            dispatchPendingMessages();
        }

        // The framework's message queue on this system gives up its messages from the front of one
        // array, so a backlog of many thousands, left by benchmarks that run no loop, makes the
        // next loop that runs quadratic in it.
        static void dispatchPendingMessages()
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        juce::File settingsRoot = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getNonexistentChildFile ("vorel-bench", "", false);
        std::unique_ptr<VorelManager> manager;
    };
}
