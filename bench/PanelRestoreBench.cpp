// Restoring a generated panel of 1,000 modulators, and taking and applying its program.
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include <benchmark/benchmark.h>

namespace
{
    constexpr int numModulators = 1000;

    // A saved panel: a panel editor, and sliders that each send a control change, with a value.
    juce::ValueTree makeSavedPanel()
    {
        juce::ValueTree panel (Ids::panel);
        panel.setProperty (Ids::name, "Generated", nullptr);
        panel.setProperty (Ids::panelFilePath, "/tmp/Generated.panel", nullptr);

        juce::ValueTree editor (Ids::uiPanelEditor);
        editor.setProperty (Ids::uiPanelCanvasRectangle, "0 0 1200 800", nullptr);
        panel.appendChild (editor, nullptr);

        for (int i = 0; i < numModulators; ++i)
        {
            juce::ValueTree modulator (Ids::modulator);
            modulator.setProperty (Ids::name, "knob-" + juce::String (i), nullptr)
                     .setProperty (Ids::vstIndex, i, nullptr)
                     .setProperty (Ids::modulatorValue, i % 128, nullptr)
                     .setProperty (Ids::modulatorMax, 127, nullptr)
                     .setProperty (Ids::modulatorCustomIndex, i, nullptr);

            juce::ValueTree component (Ids::component);
            component.setProperty (Ids::uiType, "uiSlider", nullptr)
                     .setProperty ("componentRectangle", juce::String (i % 40 * 30) + " " + juce::String (i / 40 * 30) + " 28 28", nullptr);
            modulator.appendChild (component, nullptr);

            juce::ValueTree midi (Ids::midi);
            midi.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr)
                .setProperty (Ids::midiMessageChannel, 1 + i % 16, nullptr)
                .setProperty (Ids::midiMessageVorelNumber, i % 128, nullptr);
            modulator.appendChild (midi, nullptr);

            panel.appendChild (modulator, nullptr);
        }

        return panel;
    }

}

static void BM_Panel_Restore1000Modulators (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    const auto saved = makeSavedPanel();

    for (auto _ : state)
    {
        auto* panel = bench.manager->addPanel (saved);

        state.PauseTiming();

        if (panel->getNumModulators() != numModulators)
            state.SkipWithError ("the panel did not get every modulator");

        bench.removePanel (panel);
        state.ResumeTiming();
    }
}
BENCHMARK (BM_Panel_Restore1000Modulators)->Unit (benchmark::kMillisecond);

static void BM_Panel_GetProgram1000Modulators (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    auto* panel = bench.manager->addPanel (makeSavedPanel());

    for (auto _ : state)
        benchmark::DoNotOptimize (panel->getProgram ({}));
}
BENCHMARK (BM_Panel_GetProgram1000Modulators)->Unit (benchmark::kMillisecond);

static void BM_Panel_SetProgram1000Modulators (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    auto* panel = bench.manager->addPanel (makeSavedPanel());

    // Two programs taken in turn, so that every value changes on every iteration.
    const auto first = panel->getProgram ({});
    auto second = first.createCopy();

    for (auto child : second)
        child.setProperty (Ids::value, ((int) child.getProperty (Ids::value) + 1) % 128, nullptr);

    bool useFirst = false;

    for (auto _ : state)
    {
        panel->setProgram (useFirst ? first : second);
        useFirst = ! useFirst;
    }

    if (panel->getModulatorByName ("knob-5")->getProcessor().getValue() != (useFirst ? 6 : 5))
        state.SkipWithError ("the program did not reach the modulators");
}
BENCHMARK (BM_Panel_SetProgram1000Modulators)->Unit (benchmark::kMillisecond);
