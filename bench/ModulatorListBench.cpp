// Opening the panel modulator list on large panels.
#include "editors/VorelPanelModulatorList.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include "Median.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    // Seconds to open the list as its window does: made, sized and laid out, its visible cells made
    // and painted once. Negative when the list does not hold every modulator.
    double openList (VorelPanel& panel, VorelPropertyDefinitions& definitions, juce::Image& canvas)
    {
        const auto start = std::chrono::steady_clock::now();
        auto list = std::make_unique<VorelPanelModulatorList> (panel, definitions);
        list->setSize (600, 400);
        {
            juce::Graphics g (canvas);
            list->paintEntireComponent (g, true);
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        return list->getNumRows() == panel.getNumModulators() ? elapsed.count() : -1.0;
    }
}

// Opening the modulator list on a 1,000-modulator and on a 10,000-modulator panel, side by side
// (goals: under 200 ms and under 2 s, the larger within 10x of the smaller). Counters: the medians
// of each and their ratio.
static void BM_ModulatorList_Open (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    auto& definitions = bench.manager->getPropertyDefinitions();
    auto* small = bench.manager->addPanel (VorelBench::makeKnobPanel ("Listed", 1000, 1));
    auto* large = bench.manager->addPanel (VorelBench::makeKnobPanel ("Listed", 10000, 1));
    juce::Image canvas (juce::Image::ARGB, 600, 400, true);
    std::vector<double> smallTimes, largeTimes;

    if (small->getNumModulators() != 1000 || large->getNumModulators() != 10000)
        state.SkipWithError ("the generated panels did not load every modulator");

    for (auto _ : state)
    {
        if (state.error_occurred())
            break;

        const auto a = openList (*small, definitions, canvas);
        const auto b = openList (*large, definitions, canvas);

        if (a < 0 || b < 0)
        {
            state.SkipWithError ("the list did not hold every modulator");
            break;
        }

        smallTimes.push_back (a);
        largeTimes.push_back (b);
        state.SetIterationTime (a + b);
    }

    if (! smallTimes.empty())
    {
        state.counters["1000_ms"] = VorelBench::median (smallTimes) * 1000.0;
        state.counters["10000_ms"] = VorelBench::median (largeTimes) * 1000.0;
        state.counters["ratio"] = VorelBench::median (largeTimes) / VorelBench::median (smallTimes);
    }

    bench.removePanel (large);
    bench.removePanel (small);
}
BENCHMARK (BM_ModulatorList_Open)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);
