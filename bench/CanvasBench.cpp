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
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace
{
    // A saved panel: a canvas of the size with one layer and that many sliders in a grid.
    juce::ValueTree makePanelTree (int sliders, int width, int height, bool editMode)
    {
        juce::ValueTree panel (Ids::panel);
        juce::ValueTree editor (Ids::uiPanelEditor);
        editor.setProperty (Ids::uiPanelCanvasRectangle, juce::Rectangle<int> (0, 0, width, height).toString(), nullptr);
        editor.setProperty (Ids::uiPanelEditMode, editMode, nullptr);
        editor.setProperty (Ids::uiPanelBackgroundGradientType, 1, nullptr);
        editor.setProperty (Ids::uiPanelBackgroundColour1, "0xff303840", nullptr);
        editor.setProperty (Ids::uiPanelBackgroundColour2, "0xff101418", nullptr);

        juce::ValueTree layer (Ids::uiPanelCanvasLayer);
        layer.setProperty (Ids::uiPanelCanvasLayerName, "Controls", nullptr);
        layer.setProperty (Ids::uiPanelCanvasLayerUid, "0000000000000000000000000000000a", nullptr);
        layer.setProperty (Ids::uiPanelCanvasLayerIndex, 0, nullptr);
        editor.appendChild (layer, nullptr);
        panel.appendChild (editor, nullptr);

        const int columns = juce::jmax (1, width / 60);

        for (int i = 0; i < sliders; ++i)
        {
            juce::ValueTree modulator (Ids::modulator);
            modulator.setProperty (Ids::name, "slider-" + juce::String (i), nullptr);
            modulator.setProperty (Ids::vstIndex, i, nullptr);
            modulator.setProperty (Ids::modulatorValue, i % 128, nullptr);

            juce::ValueTree component (Ids::component);
            component.setProperty (Ids::uiType, "uiSlider", nullptr);
            component.setProperty (Ids::componentLayerUid, "0000000000000000000000000000000a", nullptr);
            component.setProperty (Ids::componentRectangle,
                                   juce::Rectangle<int> ((i % columns) * 60, ((i / columns) % (height / 60)) * 60, 56, 56).toString(),
                                   nullptr);
            modulator.appendChild (component, nullptr);

            juce::ValueTree midi (Ids::midi);
            midi.setProperty (Ids::midiMessageType, 0, nullptr);
            midi.setProperty (Ids::midiMessageVorelNumber, i % 128, nullptr);
            modulator.appendChild (midi, nullptr);
            panel.appendChild (modulator, nullptr);
        }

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
