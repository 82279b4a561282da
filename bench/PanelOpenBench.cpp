// Opening the start-up benchmark's 300-slider panel without a window: its saved tree restored into a
// panel with its editor and canvas, and the first paint of that editor into an image. The parts of
// BM_Application_StartupWith300SlidersToFirstPaint that are the panel's own, measured headless.
// Counters: heap allocations per iteration of the measured part.
#include "panel/VorelPanelEditorView.h"
#include "panel/VorelPanel.h"
#include "AllocationCounter.h"
#include "SliderPanelFile.h"
#include <benchmark/benchmark.h>

namespace
{
    // The tree the program reads from the panel file, as its read-ahead hands it to the manager.
    juce::ValueTree readSliderPanel()
    {
        const auto file = VorelBench::sliderPanelFile();
        auto tree = VorelPanel::readXmlPanel (file);
        tree.setProperty (Ids::panelFilePath, file.getFullPathName(), nullptr);
        return tree;
    }

    constexpr int numSliders = 300;
}

static void BM_Panel_Open300SliderPanel (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    const auto saved = readSliderPanel();
    std::int64_t allocations = 0;

    for (auto _ : state)
    {
        const auto before = VorelBench::getThreadAllocationCount();
        auto* panel = bench.manager->addPanel (saved);
        allocations += VorelBench::getThreadAllocationCount() - before;

        state.PauseTiming();

        if (panel == nullptr || panel->getNumModulators() != numSliders)
            state.SkipWithError ("the panel did not get every slider");
        else
            bench.removePanel (panel);

        state.ResumeTiming();
    }

    state.counters["allocs/iter"] = (double) allocations / (double) juce::jmax ((benchmark::IterationCount) 1, state.iterations());
}
BENCHMARK (BM_Panel_Open300SliderPanel)->Unit (benchmark::kMillisecond);

// Each iteration opens the panel afresh (not measured) and paints its editor once, at the size of
// the program's window, so that nothing a first paint makes is there from before.
static void BM_Canvas_FirstPaint300SliderPanel (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    const auto saved = readSliderPanel();
    juce::Image image (juce::Image::ARGB, 800, 600, true);
    std::int64_t allocations = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        auto* panel = bench.manager->addPanel (saved);
        auto* editor = panel != nullptr ? panel->getEditor (true) : nullptr;

        if (editor == nullptr || panel->getNumModulators() != numSliders)
        {
            state.SkipWithError ("the panel did not get every slider");
            break;
        }

        auto& component = editor->getEditorComponent();
        component.setBounds (0, 0, 800, 600);
        state.ResumeTiming();

        const auto before = VorelBench::getThreadAllocationCount();
        {
            juce::Graphics g (image);
            component.paintEntireComponent (g, false);
        }
        allocations += VorelBench::getThreadAllocationCount() - before;
        benchmark::DoNotOptimize (image.getPixelAt (400, 300));

        state.PauseTiming();
        bench.removePanel (panel);
        state.ResumeTiming();
    }

    state.counters["allocs/iter"] = (double) allocations / (double) juce::jmax ((benchmark::IterationCount) 1, state.iterations());
}
BENCHMARK (BM_Canvas_FirstPaint300SliderPanel)->Unit (benchmark::kMillisecond);
