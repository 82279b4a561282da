// Canvas costs: one full repaint of a 1,200 by 800 canvas holding 300 sliders, in run and in edit
// mode (goal: under 16 ms, one frame at 60 Hz), the same after every slider changed its value, and
// restoring a saved panel of 1,000 components onto
// the canvas (goal: under 500 ms, no repaint while restoring).
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "editors/VorelPanelEditor.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace
{
    // A saved panel: a canvas of the size with one layer and that many sliders in a grid.
    juce::ValueTree makePanelTree (int sliders, int width, int height, bool editMode)
    {
        auto panel = VorelBench::makePanel ({}, width, height);
        panel.getChildWithName (Ids::uiPanelEditor)
             .setProperty (Ids::uiPanelEditMode, editMode, nullptr)
             .setProperty (Ids::uiPanelBackgroundGradientType, 1, nullptr)
             .setProperty (Ids::uiPanelBackgroundColour1, "0xff303840", nullptr)
             .setProperty (Ids::uiPanelBackgroundColour2, "0xff101418", nullptr);
        VorelBench::addControlsLayer (panel);

        const int columns = juce::jmax (1, width / 60);

        for (int i = 0; i < sliders; ++i)
            VorelBench::addModulator (panel, { "slider-" + juce::String (i), i, i % 128, "uiSlider",
                                               { (i % columns) * 60, ((i / columns) % (height / 60)) * 60, 56, 56 },
                                               0, i % 128 })
                .getChildWithName (Ids::component)
                .setProperty (Ids::componentLayerUid, VorelBench::controlsLayerUid, nullptr);

        return panel;
    }

    // With everyChanged, every slider has a new value before each repaint (nothing is left to reuse).
    void paintCanvas (benchmark::State& state, bool editMode, bool everyChanged)
    {
        VorelBench::HeadlessManager bench;
        auto* panel = bench.manager->addPanel (makePanelTree (300, 1200, 800, editMode));
        auto& canvas = *panel->getEditor (true)->getCanvas();
        juce::Image image (juce::Image::ARGB, 1200, 800, true);
        int round = 0;

        for (auto _ : state)
        {
            if (everyChanged)
            {
                state.PauseTiming();
                ++round;

                for (int i = 0; i < panel->getNumModulators(); ++i)
                    if (auto* component = panel->getModulatorByIndex (i)->getComponent())
                        component->setComponentValue ((double) ((i + round) % 128), false);

                state.ResumeTiming();
            }

            juce::Graphics g (image);
            canvas.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (600, 400));
        }
    }
}

static void BM_Canvas_FullRepaintRunMode (benchmark::State& state)    { paintCanvas (state, false, false); }
static void BM_Canvas_FullRepaintEditMode (benchmark::State& state)   { paintCanvas (state, true, false); }
static void BM_Canvas_FullRepaintEverySliderChanged (benchmark::State& state) { paintCanvas (state, false, true); }

// The repaint of 300 sliders whose values all changed, side by side with the same repaint with no
// value changed (goal: within 2x, under 8 ms). Counters: the medians of each in milliseconds and
// their ratio.
static void BM_Canvas_RepaintChangedAgainstUnchanged (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    auto* panel = bench.manager->addPanel (makePanelTree (300, 1200, 800, false));
    auto& canvas = *panel->getEditor (true)->getCanvas();
    juce::Image image (juce::Image::ARGB, 1200, 800, true);
    std::vector<double> changed, unchanged;
    int round = 0;

    const auto repaint = [&]
    {
        const auto start = std::chrono::steady_clock::now();
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
        benchmark::DoNotOptimize (image.getPixelAt (600, 400));
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };

    repaint();

    for (auto _ : state)
    {
        ++round;

        for (int i = 0; i < panel->getNumModulators(); ++i)
            if (auto* component = panel->getModulatorByIndex (i)->getComponent())
                component->setComponentValue ((double) ((i + round) % 128), false);

        const auto a = repaint();
        const auto b = repaint();
        changed.push_back (a);
        unchanged.push_back (b);
        state.SetIterationTime (a + b);
    }

    std::sort (changed.begin(), changed.end());
    std::sort (unchanged.begin(), unchanged.end());
    const auto a = changed[changed.size() / 2], b = unchanged[unchanged.size() / 2];
    state.counters["changed_ms"] = a * 1000.0;
    state.counters["unchanged_ms"] = b * 1000.0;
    state.counters["ratio"] = a / b;
}

static void BM_Canvas_Restore1000Components (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    const auto saved = makePanelTree (1000, 1200, 800, false);

    for (auto _ : state)
    {
        auto* panel = bench.manager->addPanel (saved);
        benchmark::DoNotOptimize (panel);

        state.PauseTiming();
        bench.removePanel (panel);
        state.ResumeTiming();
    }
}

BENCHMARK (BM_Canvas_FullRepaintRunMode)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Canvas_FullRepaintEditMode)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Canvas_FullRepaintEverySliderChanged)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Canvas_RepaintChangedAgainstUnchanged)->UseManualTime()->Iterations (50)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_Canvas_Restore1000Components)->Unit (benchmark::kMillisecond)->Iterations (5);
