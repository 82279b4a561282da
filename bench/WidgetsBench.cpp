// Value widget costs: one full repaint of a 1,200 by 800 canvas holding 300 widgets of the value
// kinds mixed (buttons, toggles, image buttons, labels, LCD labels, combos, fixed, image and fixed
// image sliders), goal under 16 ms and within 1.5 times the same count of plain sliders, which the
// same run paints side by side (counter "ratio_to_sliders").
#include "application/VorelManager.h"
#include "components/VorelPanelCanvas.h"
#include "editors/VorelPanelEditor.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    // Picked by i % 9, so of 300 widgets the first three kinds appear 34 times and the other six
    // 33 times.
    const char* const mixedTypes[] = { "uiButton", "uiToggleButton", "uiImageButton", "uiLabel", "uiLCDLabel",
                                       "uiCombo", "uiFixedSlider", "uiImageSlider", "uiFixedImageSlider" };

    // Both benchmark panels come from here and differ only in their widget types and the contents
    // set for them; count, bounds and values match, so the ratio compares the kinds alone.
    juce::ValueTree makePanelTree (int count, bool mixed)
    {
        auto panel = VorelBench::makePanel ({}, 1200, 800);
        panel.getChildWithName (Ids::uiPanelEditor)
             .setProperty (Ids::uiPanelEditMode, false, nullptr)
             .setProperty (Ids::uiPanelBackgroundColour1, "0xff303840", nullptr);
        VorelBench::addControlsLayer (panel);

        const int columns = 1200 / 60;

        for (int i = 0; i < count; ++i)
        {
            const juce::String type (mixed ? mixedTypes[i % juce::numElementsInArray (mixedTypes)] : "uiSlider");
            // Cells are 60 pixels and widgets 56, which leaves a gap of 4. Only 13 whole rows of
            // 20 fit, so from widget 260 on the rows start again at the top, over earlier widgets:
            // 299 falls in column 19, row 14 % 13 = 1, at (1140, 60).
            auto component = VorelBench::addModulator (panel, { "widget-" + juce::String (i), i, i % 2, type,
                                                                { (i % columns) * 60, ((i / columns) % (800 / 60)) * 60, 56, 56 },
                                                                0, i % 128 })
                                 .getChildWithName (Ids::component);
            // A ValueTree is a handle to shared data, so properties set on this local one land in
            // the panel's tree.
            component.setProperty (Ids::componentLayerUid, VorelBench::controlsLayerUid, nullptr);

            if (type == "uiCombo")
                component.setProperty (Ids::uiComboContent, "One\nTwo\nThree", nullptr);
            else if (type == "uiFixedSlider" || type == "uiFixedImageSlider")
                component.setProperty (Ids::uiFixedSliderContent, "Off=0\nOn=127", nullptr);
        }

        return panel;
    }
}

static void BM_Widgets_FullRepaintMixed300 (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    auto& mixedCanvas = *bench.manager->addPanel (makePanelTree (300, true))->getEditor (true)->getCanvas();
    auto& sliderCanvas = *bench.manager->addPanel (makePanelTree (300, false))->getEditor (true)->getCanvas();
    juce::Image image (juce::Image::ARGB, 1200, 800, true);
    double mixedSeconds = 0.0, sliderSeconds = 0.0;

    // Times one repaint with its own clock, as the slider paint runs while the benchmark's timer
    // is paused. Both canvases draw into the same image, which is not cleared in between.
    const auto paint = [&image] (juce::Component& canvas)
    {
        const auto start = std::chrono::steady_clock::now();
        juce::Graphics g (image);
        canvas.paintEntireComponent (g, false);
        // Using a pixel of the result keeps the compiler from dropping the drawing.
        benchmark::DoNotOptimize (image.getPixelAt (600, 400));
        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };

    for (auto _ : state)
    {
        mixedSeconds += paint (mixedCanvas);

        // Keeps the slider paint out of the reported time, while both paints still meet the same
        // machine load.
        state.PauseTiming();
        sliderSeconds += paint (sliderCanvas);
        state.ResumeTiming();
    }

    // Both totals cover the same iterations, so no division by their count is needed: 1.2 s
    // against 0.8 s gives 1.5.
    state.counters["ratio_to_sliders"] = sliderSeconds > 0.0 ? mixedSeconds / sliderSeconds : 0.0;
    state.counters["sliders_ms"] = 1000.0 * sliderSeconds / (double) juce::jmax ((juce::int64) 1, (juce::int64) state.iterations());
}

BENCHMARK (BM_Widgets_FullRepaintMixed300)->Unit (benchmark::kMillisecond);
