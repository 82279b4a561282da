// Opening panels whose components carry no rectangle (as a script or another tool may write one):
// each is placed at the first free corner among those already there.
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include "Median.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace
{
    // A saved panel of that many sliders; without rectangles unless asked for.
    juce::ValueTree makeSliderPanel (int count, bool withRectangles)
    {
        auto panel = VorelBench::makePanel ("Unplaced", 1200, 800);

        for (int i = 0; i < count; ++i)
        {
            auto modulator = VorelBench::addModulator (panel, { "knob-" + juce::String (i), i, i % 128, "uiSlider",
                                                                { i % 18 * 64, i / 18 * 64, 64, 64 }, 0, i % 128 });

            if (! withRectangles)
                modulator.getChildWithName (Ids::component).removeProperty (Ids::componentRectangle, nullptr);
        }

        return panel;
    }

    // Seconds to open the panel (restore with its editor and canvas); negative when a slider is missing.
    double openPanel (VorelBench::HeadlessManager& bench, const juce::ValueTree& saved, int count)
    {
        const auto start = std::chrono::steady_clock::now();
        auto* panel = bench.manager->addPanel (saved);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const bool whole = panel != nullptr && panel->getNumModulators() == count;

        if (panel != nullptr)
            bench.removePanel (panel);

        return whole ? elapsed.count() : -1.0;
    }
}

// Opening 10,000 sliders without rectangles, side by side with 1,000 of them (goal: within 12x, as
// for creating modulators) and with 10,000 that carry rectangles. Counters: the medians and ratios.
static void BM_Panel_OpenSlidersWithoutRectangles (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    const auto small = makeSliderPanel (1000, false);
    const auto large = makeSliderPanel (10000, false);
    const auto placed = makeSliderPanel (10000, true);
    std::vector<double> smallTimes, largeTimes, placedTimes;

    for (auto _ : state)
    {
        const auto a = openPanel (bench, small, 1000);
        const auto b = openPanel (bench, large, 10000);
        const auto c = openPanel (bench, placed, 10000);

        if (a < 0 || b < 0 || c < 0)
        {
            state.SkipWithError ("a panel did not get every slider");
            break;
        }

        smallTimes.push_back (a);
        largeTimes.push_back (b);
        placedTimes.push_back (c);
        state.SetIterationTime (a + b);
    }

    if (! smallTimes.empty())
    {
        state.counters["1000_ms"] = VorelBench::median (smallTimes) * 1000.0;
        state.counters["10000_ms"] = VorelBench::median (largeTimes) * 1000.0;
        state.counters["10000_with_rectangles_ms"] = VorelBench::median (placedTimes) * 1000.0;
        state.counters["ratio"] = VorelBench::median (largeTimes) / VorelBench::median (smallTimes);
        state.counters["ratio_to_rectangles"] = VorelBench::median (largeTimes) / VorelBench::median (placedTimes);
    }
}
BENCHMARK (BM_Panel_OpenSlidersWithoutRectangles)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
