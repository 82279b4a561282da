// A modulator's value change without scripts: from the processor's setter to the bytes handed to the
// panel's output, with the heap allocations per change counted.
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulatorUpdateQueue.h"
#include "core/VorelIds.h"
#include "AllocationCounter.h"
#include "HeadlessManager.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>

namespace
{
    // Keeps the last bytes handed to the output in a fixed buffer, so that watching costs no allocation.
    struct LastSent : public VorelModulatorProcessor::OutputMonitor
    {
        LastSent()             { VorelModulatorProcessor::outputMonitor = this; }
        ~LastSent() override   { VorelModulatorProcessor::outputMonitor = nullptr; }

        void modulatorMidiSent (const VorelModulator&, const juce::MidiBuffer& buffer) override
        {
            for (const auto metadata : buffer)
            {
                size = juce::jmin ((int) sizeof (bytes), metadata.numBytes);
                std::memcpy (bytes, metadata.data, (size_t) size);
                ++messages;
            }
        }

        juce::uint8 bytes[16] {};
        int size = 0;
        int64_t messages = 0;
    };

    // One slider of a headless panel that sends control change 7.
    struct BenchModulator : public VorelBench::HeadlessManager
    {
        BenchModulator()
        {
            panel = manager->addPanel ({});
            modulator = panel->createNewModulator (Ids::uiSlider);
            modulator->setProperty (Ids::modulatorMax, 127, false);
            modulator->setProperty (Ids::modulatorMin, 0, false);
            auto& midi = modulator->getMidiMessage()->getMessageTree();
            midi.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            midi.setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
        }

        VorelPanel* panel = nullptr;
        VorelModulator* modulator = nullptr;
    };
}

static void BM_Midi_ModulatorValueChange (benchmark::State& state)
{
    BenchModulator bench;
    LastSent sent;
    auto& processor = bench.modulator->getProcessor();
    int value = 0;

    // The first change posts the update that the loop's changes then share.
    processor.setValue (127, changedByGUI);
    const auto messagesBefore = sent.messages;

    {
        VorelBench::AllocationCounter allocations (state);

        for (auto _ : state)
        {
            value = (value + 1) & 127;
            processor.setValue (value, changedByGUI);
        }
    }

    if (sent.size != 3 || sent.bytes[0] != 0xb0 || sent.bytes[1] != 7 || sent.bytes[2] != (juce::uint8) value)
        state.SkipWithError ("the last change did not reach the output as a control change");

    state.counters["sent/iter"] = benchmark::Counter ((double) (sent.messages - messagesBefore), benchmark::Counter::kAvgIterations);
    bench.modulator->getProcessor().cancelPendingUpdate();
}
BENCHMARK (BM_Midi_ModulatorValueChange);

// The same change with its update handled after each change, as the message thread's drain does
// it between changes, side by side with changes whose update is left pending (goal: within 2x,
// under 1 us). Counters: nanoseconds per change of each kind and their ratio.
static void BM_Midi_ModulatorValueChangeWithUpdate (benchmark::State& state)
{
    BenchModulator bench;
    LastSent sent;
    auto& processor = bench.modulator->getProcessor();
    auto& queue = VorelModulatorUpdateQueue::getInstance();
    constexpr int batch = 1000;
    double handledSeconds = 0.0, pendingSeconds = 0.0;
    std::int64_t batches = 0;
    int value = 0;

    processor.setValue (127, changedByGUI);
    queue.drain();

    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < batch; ++i)
        {
            value = (value + 1) & 127;
            processor.setValue (value, changedByGUI);
            queue.drain();
        }

        auto middle = std::chrono::steady_clock::now();

        for (int i = 0; i < batch; ++i)
        {
            value = (value + 1) & 127;
            processor.setValue (value, changedByGUI);
        }

        const auto end = std::chrono::steady_clock::now();
        queue.drain();

        handledSeconds += std::chrono::duration<double> (middle - start).count();
        pendingSeconds += std::chrono::duration<double> (end - middle).count();
        ++batches;
        state.SetIterationTime (std::chrono::duration<double> (end - start).count());
    }

    if ((int) bench.modulator->getProperty (Ids::modulatorValue) != value)
        state.SkipWithError ("the update did not reach the modulator");

    if (batches > 0)
    {
        state.counters["handled_ns"] = handledSeconds / (double) (batches * batch) * 1.0e9;
        state.counters["pending_ns"] = pendingSeconds / (double) (batches * batch) * 1.0e9;
        state.counters["ratio"] = handledSeconds / pendingSeconds;
    }
}
BENCHMARK (BM_Midi_ModulatorValueChangeWithUpdate)->UseManualTime();
