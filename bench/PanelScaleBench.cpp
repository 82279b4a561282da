// Panels at scale: creating modulators one by one, and opening and closing a large panel.
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "editors/VorelPanelEditor.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include "Median.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <unistd.h>
#if defined (__GLIBC__)
 #include <malloc.h>
#endif

namespace
{
    // Seconds to create that many sliders one by one in a new panel (each gets a unique name).
    double createModulators (VorelBench::HeadlessManager& bench, int count)
    {
        auto* panel = bench.manager->addPanel ({});
        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < count; ++i)
            panel->createNewModulator (Ids::uiSlider);

        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const bool unique = panel->getModulatorByName ("modulator-" + juce::String (count)) != nullptr;
        bench.removePanel (panel);
        return unique ? elapsed.count() : -1.0;
    }
}

// Creating 10,000 modulators one by one, side by side with creating 1,000 (goal: within 10.5x,
// that is adding one costs the same at 10,000 as at 1,000; under 1 s). Each iteration makes ten
// panels of 1,000 for one of 10,000, so that both sides create as many modulators in the same
// stretch of the run, and a moment's noise in one small panel does not make the ratio. Counters:
// the medians of each and their ratio.
static void BM_Panel_CreateModulatorsOneByOne (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    std::vector<double> small, large;

    for (auto _ : state)
    {
        double smallTotal = 0.0;
        bool named = true;

        for (int i = 0; i < 10; ++i)
        {
            const auto a = createModulators (bench, 1000);
            small.push_back (a);
            smallTotal += a;
            named = named && a >= 0;
        }

        const auto b = createModulators (bench, 10000);
        large.push_back (b);

        if (! named || b < 0)
        {
            state.SkipWithError ("the new modulators were not named one after another");
            break;
        }

        state.SetIterationTime (smallTotal + b);
    }

    if (! small.empty())
    {
        state.counters["1000_ms"] = VorelBench::median (small) * 1000.0;
        state.counters["10000_ms"] = VorelBench::median (large) * 1000.0;
        state.counters["ratio"] = VorelBench::median (large) / VorelBench::median (small);
    }
}
BENCHMARK (BM_Panel_CreateModulatorsOneByOne)->UseManualTime()->Iterations (5)->Unit (benchmark::kMillisecond);

namespace
{
    // Puts the components of a panel of that many sliders on the clipboard, as the canvas copies a
    // selection; false when nothing arrived there.
    bool copyComponents (VorelBench::HeadlessManager& bench, int count)
    {
        juce::SystemClipboard::copyTextToClipboard ({});
        auto* panel = bench.manager->addPanel (VorelBench::makeKnobPanel ("Canvas", count, (int) VorelMidiMessageType::CC));
        auto* editor = dynamic_cast<VorelPanelEditor*> (panel->getEditor (true));

        if (editor == nullptr)
            return false;

        for (int i = 0; i < panel->getNumModulators(); ++i)
            if (auto* component = panel->getModulatorByIndex (i)->getComponent())
                editor->getSelection()->addToSelection (component);

        editor->getCanvas()->copy();
        bench.removePanel (panel);
        return juce::SystemClipboard::getTextFromClipboard().isNotEmpty();
    }

    // Seconds for the canvas of a panel restored from the saved tree to paste the clipboard (each
    // pasted component gets a name of its own, which a full panel has to look further for); negative
    // when not all of them arrived.
    double pasteInto (VorelBench::HeadlessManager& bench, const juce::ValueTree& saved, int pasted)
    {
        auto* panel = bench.manager->addPanel (saved);
        auto* canvas = panel->getEditor (true)->getCanvas();
        const int before = panel->getNumModulators();
       #if defined (__GLIBC__)
        // Each paste starts from a heap that has given its free pages back to the system. Otherwise
        // the paste into the empty panel reuses the pages the last large panel left mapped, and
        // the two sides differ by their page faults (half as many for the empty one), not by the
        // panel they paste into.
        malloc_trim (0);
       #endif
        const auto start = std::chrono::steady_clock::now();
        canvas->paste();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const bool complete = panel->getNumModulators() == before + pasted
                               && panel->getModulatorByName ("knob-" + juce::String (before + pasted - 1)) != nullptr;
        bench.removePanel (panel);
        return complete ? elapsed.count() : -1.0;
    }
}

// Pasting 1,000 copied components into a panel of 10,000, side by side with pasting them into an
// empty panel (goal: within 1.05x, adding one costs the same whatever the panel holds). Needs a
// display for the clipboard. Counters: the medians of each and their ratio.
static void BM_Panel_Paste1000ComponentsInto10000 (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    constexpr int pasted = 1000;

    if (! copyComponents (bench, pasted))
    {
        state.SkipWithError ("the copied components did not reach the clipboard (is there a display?)");
        return;
    }

    const auto cc = (int) VorelMidiMessageType::CC;
    const auto empty = VorelBench::makeKnobPanel ("Canvas", 0, cc), full = VorelBench::makeKnobPanel ("Canvas", 10000, cc);
    std::vector<double> intoEmpty, intoFull;

    for (auto _ : state)
    {
        const auto a = pasteInto (bench, empty, pasted);
        const auto b = pasteInto (bench, full, pasted);

        if (a < 0 || b < 0)
        {
            state.SkipWithError ("the pasted components did not all arrive with names of their own");
            break;
        }

        intoEmpty.push_back (a);
        intoFull.push_back (b);
        state.SetIterationTime (b);
    }

    if (! intoEmpty.empty())
    {
        state.counters["empty_ms"] = VorelBench::median (intoEmpty) * 1000.0;
        state.counters["10000_ms"] = VorelBench::median (intoFull) * 1000.0;
        state.counters["ratio"] = VorelBench::median (intoFull) / VorelBench::median (intoEmpty);
    }
}
BENCHMARK (BM_Panel_Paste1000ComponentsInto10000)->UseManualTime()->Iterations (7)->Unit (benchmark::kMillisecond);

namespace
{
    // The process's resident memory in megabytes.
    double residentMegabytes()
    {
        juce::StringArray fields;
        fields.addTokens (juce::File ("/proc/self/statm").loadFileAsString(), " ", {});
        return fields.size() > 1 ? (double) fields[1].getLargeIntValue() * (double) getpagesize() / (1024.0 * 1024.0) : 0.0;
    }

    // One field of /proc/self/status in megabytes ("RssAnon": resident memory of the heaps and
    // stacks; "RssFile": resident pages of mapped files, the program's own code among them).
    double statusMegabytes (const char* field)
    {
        juce::StringArray lines;
        lines.addLines (juce::File ("/proc/self/status").loadFileAsString());

        for (const auto& line : lines)
            if (line.startsWith (juce::String (field) + ":"))
                return (double) line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue() / 1024.0;

        return 0.0;
    }

    // The bytes the C library's heap has handed out and not had back, in megabytes: what the
    // process still owns, as against the resident memory, which also counts freed blocks the
    // heap keeps.
    double heapInUseMegabytes()
    {
       #if defined (__GLIBC__)
        const auto info = mallinfo2();
        return (double) (info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
       #else
        return 0.0;
       #endif
    }

    // A saved panel of that many sliders sending control changes.
    juce::ValueTree makeLargePanel (int count)
    {
        auto panel = VorelBench::makePanel ("Large", 1200, 800);
        panel.setProperty (Ids::panelFilePath, "/tmp/Large.panel", nullptr);

        for (int i = 0; i < count; ++i)
            VorelBench::addModulator (panel, { "knob-" + juce::String (i), i, i % 128, "uiSlider",
                                               { i % 40 * 30, i / 40 % 26 * 30, 28, 28 },
                                               (int) VorelMidiMessageType::CC, i % 128, 1 + i % 16 })
                .setProperty (Ids::modulatorMax, 127, nullptr);

        return panel;
    }
}

// Opening and closing a 10,000-modulator panel ten times (goal: resident memory after the tenth
// close within 1.1x of after the first, the tenth open within 1.1x of the second). Counters: the
// memory after the first and the tenth close, the second and tenth opening times, the ratios, and
// the heap the process still owns before the first open and after the first and the tenth close.
static void BM_Panel_OpenAndClose10000Modulators (benchmark::State& state)
{
    for (auto _ : state)
    {
        VorelBench::HeadlessManager bench;
        const auto saved = makeLargePanel (10000);
        std::vector<double> opens, memory, heap;
        const auto before = residentMegabytes();
        const auto heapBefore = heapInUseMegabytes();
        state.counters["before_open_anon_MB"] = statusMegabytes ("RssAnon");
        state.counters["before_open_file_MB"] = statusMegabytes ("RssFile");

        for (int i = 0; i < 10; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            auto* panel = bench.manager->addPanel (saved);
            opens.push_back (std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());

            if (panel->getNumModulators() != 10000)
            {
                state.SkipWithError (("the panel got " + juce::String (panel->getNumModulators()) + " modulators").toRawUTF8());
                return;
            }

            bench.removePanel (panel);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
            memory.push_back (residentMegabytes());
            heap.push_back (heapInUseMegabytes());

            if (i == 0)
            {
                state.counters["first_close_anon_MB"] = statusMegabytes ("RssAnon");
                state.counters["first_close_file_MB"] = statusMegabytes ("RssFile");
            }
        }

        state.SetIterationTime (opens.back());
        state.counters["before_open_MB"] = before;
        state.counters["first_close_MB"] = memory.front();
        state.counters["tenth_close_MB"] = memory.back();
        state.counters["memory_ratio"] = memory.back() / memory.front();
        state.counters["heap_before_MB"] = heapBefore;
        state.counters["heap_first_close_MB"] = heap.front();
        state.counters["heap_tenth_close_MB"] = heap.back();
        state.counters["second_open_ms"] = opens[1] * 1000.0;
        state.counters["tenth_open_ms"] = opens[9] * 1000.0;
        state.counters["open_ratio"] = opens[9] / opens[1];
    }
}
BENCHMARK (BM_Panel_OpenAndClose10000Modulators)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
