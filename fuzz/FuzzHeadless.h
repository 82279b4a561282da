#pragma once

// What the fuzz targets that run the whole system share: no dialog waits for a click, one framework
// and log for the whole run, and settings in a folder of their own.
#include "application/VorelGlobalSettings.h"
#include "core/VorelLog.h"
#include "core/VorelDialogs.h"

namespace VorelFuzz
{
    // Nobody answers: an error line must not wait for a click.
    struct SilentDialogs : public VorelDialogs
    {
        bool canShowWindows() override                                      { return false; }
        void showMessage (Icon, const juce::String&, const juce::String&, const juce::String&) override {}
        bool askOkCancel (Icon, const juce::String&, const juce::String&, const juce::String&, const juce::String&) override { return false; }
        Answer askYesNoCancel (Icon, const juce::String&, const juce::String&, const juce::String&,
                               const juce::String&, const juce::String&) override { return cancel; }
        bool askText (const juce::String&, const juce::String&, juce::String&) override      { return false; }
        juce::File chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
        juce::File chooseFileToSave (const juce::String&, const juce::File&, const juce::String&) override { return {}; }
        juce::File chooseFolder (const juce::String&, const juce::File&) override          { return {}; }
        int showMenu (const juce::PopupMenu&) override                                      { return 0; }
    };

    struct Headless
    {
        Headless()
        {
            VorelDialogs::set (std::make_unique<SilentDialogs>());
            VorelGlobalSettings::setSettingsRootOverride (settings.getFile());
        }

        juce::ScopedJuceInitialiser_GUI framework;
        juce::TemporaryFile settings { juce::String(), juce::TemporaryFile::putNumbersInBrackets };
        VorelLog log { false };
    };
}
