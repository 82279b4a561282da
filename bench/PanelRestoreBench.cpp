// Restoring a generated panel of 1,000 modulators, and taking and applying its program.
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "editors/VorelPanelEditor.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "HeadlessManager.h"
#include "GeneratedPanel.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>

namespace
{
    // Both the default size of makeSavedPanel and the count that the 1,000-modulator restore
    // checks against; the 10,000-modulator benchmark passes and checks its own number.
    constexpr int numModulators = 1000;

    // A saved panel: a panel editor, and sliders that each send a control change, with a value;
    // with methods, every tenth slider's value change calls one of them.
    juce::ValueTree makeSavedPanel (int modulatorCount = numModulators, int methodCount = 0)
    {
        auto panel = VorelBench::makePanel ("Generated", 1200, 800);
        panel.setProperty (Ids::panelFilePath, "/tmp/Generated.panel", nullptr);

        if (methodCount > 0)
        {
            // Methods nest as panel, luaManager, luaManagerMethods, luaMethod. With a method count
            // of zero none of these nodes is added here, which gives the plain panel of the
            // comparison.
            juce::ValueTree lua (Ids::luaManager);
            juce::ValueTree methods (Ids::luaManagerMethods);

            for (int i = 0; i < methodCount; ++i)
            {
                // The same name serves as the method's name property, as the function defined in
                // its code and, rebuilt further down, as the slider's reference to it, so all
                // three must change together.
                const auto name = "changed" + juce::String (i);
                juce::ValueTree method (Ids::luaMethod);
                method.setProperty (Ids::luaMethodName, name, nullptr)
                      .setProperty (Ids::luaMethodCode, name + " = function (mod, value) end", nullptr)
                      .setProperty (Ids::uuid, juce::Uuid().toString(), nullptr);
                methods.appendChild (method, nullptr);
            }

            lua.appendChild (methods, nullptr);
            panel.appendChild (lua, nullptr);
        }

        for (int i = 0; i < modulatorCount; ++i)
        {
            // Sliders fill rows of 40 at a pitch of 30, leaving a gap of 2 between squares of 28:
            // slider 41 lands at 30, 30. The value i % 128 stays within the maximum of 127 set
            // below.
            auto modulator = VorelBench::addModulator (panel, { "knob-" + juce::String (i), i, i % 128, "uiSlider",
                                                                { i % 40 * 30, i / 40 * 30, 28, 28 },
                                                                (int) VorelMidiMessageType::CC, i % 128, 1 + i % 16 });
            modulator.setProperty (Ids::modulatorMax, 127, nullptr)
                     .setProperty (Ids::modulatorCustomIndex, i, nullptr);

            // Callers are spread over the methods in turn, wrapping when there are fewer methods
            // than callers. With 10,000 sliders and 1,000 methods, slider 9990 calls changed999
            // and each method has exactly one caller.
            if (methodCount > 0 && i % 10 == 0)
                modulator.setProperty (Ids::luaModulatorValueChange, "changed" + juce::String (i / 10 % methodCount), nullptr);
        }

        return panel;
    }

}

// Times addPanel alone; the count check and the removal run with the clock paused.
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

        // Removed in every iteration, so that restored panels do not pile up in the manager while
        // later ones are timed.
        bench.removePanel (panel);
        state.ResumeTiming();
    }
}
BENCHMARK (BM_Panel_Restore1000Modulators)->Unit (benchmark::kMillisecond);

// Restoring 10,000 modulators with 1,000 script methods, side by side with the same panel without
// methods (goal: within 1.2x, under 1.5 s): the script properties of every modulator and component
// find their methods by name. Counters: the medians of each kind and their ratio.
static void BM_Panel_Restore10000ModulatorsWithMethods (benchmark::State& state)
{
    VorelBench::HeadlessManager bench;
    const auto plain = makeSavedPanel (10000, 0);
    const auto withMethods = makeSavedPanel (10000, 1000);
    std::vector<double> plainTimes, methodTimes;

    // The clock stops before the count and the removal, so neither is in the result. An incomplete
    // panel gives -1.0, which no real duration can be.
    const auto restore = [&bench] (const juce::ValueTree& saved)
    {
        const auto start = std::chrono::steady_clock::now();
        auto* panel = bench.manager->addPanel (saved);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const bool complete = panel->getNumModulators() == 10000;
        bench.removePanel (panel);
        return complete ? elapsed.count() : -1.0;
    };

    for (auto _ : state)
    {
        const auto a = restore (plain);
        const auto b = restore (withMethods);

        if (a < 0 || b < 0)
        {
            state.SkipWithError ("a restored panel is not complete");
            break;
        }

        plainTimes.push_back (a);
        methodTimes.push_back (b);
        // The reported time is the sum of both restores; the separate figures appear only in the
        // counters.
        state.SetIterationTime (a + b);
    }

    // Empty when the first iteration failed, in which case there is no middle element to read.
    if (! plainTimes.empty())
    {
        std::sort (plainTimes.begin(), plainTimes.end());
        std::sort (methodTimes.begin(), methodTimes.end());
        // The middle of the sorted times: index 1 of three. Each list is sorted on its own, so the
        // ratio compares two medians, not two restores of one iteration.
        const auto a = plainTimes[plainTimes.size() / 2], b = methodTimes[methodTimes.size() / 2];
        state.counters["none_ms"] = a * 1000.0;
        state.counters["methods_ms"] = b * 1000.0;
        state.counters["ratio"] = b / a;
    }
}
BENCHMARK (BM_Panel_Restore10000ModulatorsWithMethods)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);

// The panel is restored once, before the loop, so only taking the program is timed.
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
    // A ValueTree is a handle to shared data, so a plain assignment would make the edits below
    // change the first program too.
    auto second = first.createCopy();

    // The loop variable is also a handle, so setting its property changes the second program
    // itself. Values wrap, 127 becoming 0, so each stays in range yet differs from the first
    // program's.
    for (auto child : second)
        child.setProperty (Ids::value, ((int) child.getProperty (Ids::value) + 1) % 128, nullptr);

    // The panel already holds the first program's values, so starting with the second makes even
    // the first iteration a real change.
    bool useFirst = false;

    for (auto _ : state)
    {
        panel->setProgram (useFirst ? first : second);
        useFirst = ! useFirst;
    }

    // The flag has flipped since the last call: true means the second program was applied last.
    // Slider 5 was saved with value 5, so it then holds 6, and otherwise 5.
    if (panel->getModulatorByName ("knob-5")->getProcessor().getValue() != (useFirst ? 6 : 5))
        state.SkipWithError ("the program did not reach the modulators");
}
BENCHMARK (BM_Panel_SetProgram1000Modulators)->Unit (benchmark::kMillisecond);
