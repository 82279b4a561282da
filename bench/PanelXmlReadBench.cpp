// Reading the XML text of a 300-slider panel (the one the start-up benchmark opens) into its tree:
// the framework's parser and tree conversion with our checks, against the panel's own reader, both
// on the same text in every iteration.
#include "SliderPanelFile.h"
#include "core/VorelPanelFileFormat.h"
#include <benchmark/benchmark.h>
#include <chrono>

namespace
{
    // The start-up benchmark's panel file, as opened and saved by the program.
    const juce::String& sliderPanelText()
    {
        static const auto text = VorelBench::sliderPanelFile().loadFileAsString();
        return text;
    }
}

// The time reported is the reader's; "ratio" is the reader's over the framework path's (lower is
// better), "framework_ms" the framework path's time. The two take turns at going first.
static void BM_Panel_ReadXmlPanel300Sliders (benchmark::State& state)
{
    const auto& text = sliderPanelText();
    double reader = 0.0, framework = 0.0;
    bool readerFirst = true;

    for (auto _ : state)
    {
        juce::ValueTree tree, reference;
        double readerSeconds = 0.0, frameworkSeconds = 0.0;

        const auto runReader = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            tree = VorelPanelFileFormat::parseXmlText (text);
            readerSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        };

        const auto runFramework = [&]
        {
            const auto start = std::chrono::steady_clock::now();
            reference = VorelPanelFileFormat::parseXmlTextThroughFramework (text);
            frameworkSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        };

        if (readerFirst)  { runReader(); runFramework(); }
        else              { runFramework(); runReader(); }

        readerFirst = ! readerFirst;
        benchmark::DoNotOptimize (tree);
        benchmark::DoNotOptimize (reference);

        if (! tree.isValid() || ! tree.isEquivalentTo (reference))
            state.SkipWithError ("the two readings differ");

        reader += readerSeconds;
        framework += frameworkSeconds;
        state.SetIterationTime (readerSeconds);
    }

    state.counters["ratio"] = framework > 0.0 ? reader / framework : 0.0;
    state.counters["framework_ms"] = benchmark::Counter (framework * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = (double) text.getNumBytesAsUTF8();
}
BENCHMARK (BM_Panel_ReadXmlPanel300Sliders)->UseManualTime()->Unit (benchmark::kMillisecond);
