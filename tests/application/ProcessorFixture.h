#pragma once

#include "application/VorelProcessor.h"
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"

namespace VorelTest
{
    // A headless processor whose module file (and with it the overrides file) and settings folder lie
    // in a temporary folder. The overrides text, when given, is written beside the module first.
    struct ProcessorFixture
    {
        explicit ProcessorFixture (const juce::String& overridesText = {}, bool writeOverrides = false)
        {
            VorelGlobalSettings::setSettingsRootOverride (folder.folder.getChildFile ("settings"));
            const auto module = folder.folder.getChildFile ("Mirovo.so");
            VorelProcessor::setApplicationFileOverride (module);

            if (writeOverrides || overridesText.isNotEmpty())
                module.withFileExtension ("overrides").replaceWithText (overridesText);

            processor = std::make_unique<VorelProcessor>();
            processor->prepareToPlay (44100.0, 128);
        }

        ~ProcessorFixture()
        {
            processor.reset();
            VorelProcessor::setApplicationFileOverride ({});
            VorelGlobalSettings::setSettingsRootOverride ({});
        }

        VorelManager& manager()                 { return *processor->getManager(); }

        // A new panel of the manager (multi-panel mode), its tree taken from the saved state.
        VorelPanel& addPanel (const juce::ValueTree& saved = {})
        {
            return *manager().addPanel (saved);
        }

        // A slider modulator exported under the VST index, with its range.
        static VorelModulator& addExported (VorelPanel& panel, int vstIndex, int minimum = 0, int maximum = 127)
        {
            auto* m = panel.createNewModulator (Ids::uiSlider);
            m->setProperty (Ids::modulatorMin, minimum, false);
            m->setProperty (Ids::modulatorMax, maximum, false);
            m->setProperty (Ids::vstIndex, vstIndex, false);
            return *m;
        }

        LogCapture log;
        TemporaryFolder folder;
        std::unique_ptr<VorelProcessor> processor;
    };
}
