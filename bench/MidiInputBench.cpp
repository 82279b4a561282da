#include "AllocationCounter.h"
#include "SharedFixture.h"
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelModulator.h"
#include "midi/VorelPanelMIDIInputThread.h"
#include "midi/VorelModulatorUpdateQueue.h"
#include "core/VorelIds.h"
#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
    using T = VorelMidiMessageType;

    // A manager on loopback ports with one generated panel of 1,000 modulators: 800 CC across the
    // 16 channels, 50 program change, 50 pitch wheel and 100 SysEx with 10- to 20-byte patterns.
    // The large panel adds 9,000 more that the benchmarks' control changes do not address: CC 50
    // to 127 on every channel (several for each), note on and off, and SysEx.
    struct BenchPanel
    {
        explicit BenchPanel (bool large = false)
        {
            VorelGlobalSettings::setSettingsRootOverride (settingsRoot);
            manager = std::make_unique<VorelManager> (nullptr, nullptr);
            manager->setDefaults();
            manager->attachSubTrees();
            loopback->addPort ("Bench In");
            manager->getMidiDeviceManager().setBackend (loopback);
            panel = manager->addPanel ({});

            for (int i = 0; i < 800; ++i)
                add (T::CC, i % 50, 1 + i / 50);

            for (int i = 0; i < 50; ++i)
                add (T::ProgramChange, 0, 1 + i % 16);

            for (int i = 0; i < 50; ++i)
                add (T::PitchWheel, 0, 1 + i % 16);

            for (int i = 0; i < 100; ++i)
            {
                juce::String formula ("F0 7D ");
                formula << juce::String::toHexString (i).paddedLeft ('0', 2);

                for (int b = 0; b < 6 + i % 11; ++b)
                    formula << " " << juce::String::toHexString ((i * 7 + b) & 0x7f).paddedLeft ('0', 2);

                add (T::SysEx, 0, 1, formula + " xx F7");
            }

            for (int i = 0; large && i < 9000; ++i)
            {
                if (i < 6000)
                    add (T::CC, 50 + i % 78, 1 + (i / 78) % 16);
                else if (i < 8000)
                    add (i % 2 == 0 ? T::NoteOn : T::NoteOff, (i / 2) % 128, 1 + (i / 256) % 16);
                else
                    add (T::SysEx, 0, 1, "F0 7E " + juce::String::toHexString (i % 128).paddedLeft ('0', 2) + " "
                                             + juce::String::toHexString ((i / 128) % 128).paddedLeft ('0', 2) + " xx F7");
            }

            panel->setProperty (Ids::panelMidiInputDevice, "Bench In", false);
            panel->editModeChanged (false);
        }

        ~BenchPanel()
        {
            manager.reset();
            VorelGlobalSettings::setSettingsRootOverride ({});
            settingsRoot.deleteRecursively();
        }

        VorelModulator& add (T type, int number, int channel, const juce::String& formula = {})
        {
            auto* m = panel->createNewModulator (Ids::uiSlider);
            m->setProperty (Ids::modulatorMax, type == T::PitchWheel ? 16383 : 127, false);
            m->setProperty (Ids::modulatorMin, 0, false);
            auto& tree = m->getMidiMessage()->getMessageTree();
            tree.setProperty (Ids::midiMessageChannelOverride, true, nullptr);
            tree.setProperty (Ids::midiMessageChannel, channel, nullptr);
            tree.setProperty (Ids::midiMessageType, (int) type, nullptr);

            if (type == T::SysEx)
                tree.setProperty (Ids::midiMessageSysExFormula, formula, nullptr);
            else
                tree.setProperty (Ids::midiMessageVorelNumber, number, nullptr);

            return *m;
        }

        VorelPanelMIDIInputThread& thread()             { return panel->getMidiInputThread(); }
        VorelMidiInputComparator& comparator()          { return thread().getInputComparator(); }

        juce::File settingsRoot { juce::File::getSpecialLocation (juce::File::tempDirectory)
                                      .getChildFile ("vorel-bench-" + juce::String (juce::Random::getSystemRandom().nextInt64())) };
        std::shared_ptr<VorelLoopbackMidiBackend> loopback = std::make_shared<VorelLoopbackMidiBackend>();
        std::unique_ptr<VorelManager> manager;
        VorelPanel* panel = nullptr;
    };

    BenchPanel& benchPanel()
    {
        static auto& shared = VorelBench::keepUntilEnd (std::make_unique<BenchPanel>());
        return shared;
    }

    BenchPanel& largeBenchPanel()
    {
        static auto& shared = VorelBench::keepUntilEnd (std::make_unique<BenchPanel> (true));
        return shared;
    }

    std::vector<juce::MidiMessage> makeControlChanges (int count, int firstNumber = 0)
    {
        juce::Random random (42);
        std::vector<juce::MidiMessage> messages;

        for (int i = 0; i < count; ++i)
            messages.push_back (juce::MidiMessage::controllerEvent (1 + random.nextInt (16), firstNumber + random.nextInt (50 - firstNumber), random.nextInt (128)));

        return messages;
    }
}

// One control change looked up and merged into the modulators it addresses (goal: under 1 us,
// no allocation per message). The panel's input thread is idle meanwhile (no device sends).
static void BM_MidiInput_MatchAndMergeControlChange (benchmark::State& state)
{
    auto& single = benchPanel().comparator().getSingle();
    const auto messages = makeControlChanges (4096);
    size_t i = 0;
    VorelBench::AllocationCounter allocations (state);

    for (auto _ : state)
    {
        single.match (messages[i]);
        i = (i + 1) & 4095;
    }
}
BENCHMARK (BM_MidiInput_MatchAndMergeControlChange)->Repetitions (5)->ReportAggregatesOnly (true);

// A control change matched and merged with its update handled before the next message, as the
// message thread's drain does between messages arriving at cable rate, at 10,000 modulators side
// by side with 1,000 (goal: within 1.1x, under 1 us). Counters: nanoseconds per message of each
// and their ratio.
static void BM_MidiInput_MatchWithUpdateAtScale (benchmark::State& state)
{
    auto& small = benchPanel().comparator().getSingle();
    auto& large = largeBenchPanel().comparator().getSingle();
    auto& queue = VorelModulatorUpdateQueue::getInstance();
    const auto messages = makeControlChanges (4096);
    double smallSeconds = 0.0, largeSeconds = 0.0;
    std::int64_t rounds = 0;

    const auto run = [&] (VorelMidiInputComparatorSingle& single)
    {
        const auto start = std::chrono::steady_clock::now();

        for (const auto& m : messages)
        {
            single.match (m);
            queue.drain();
        }

        return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    };

    for (auto _ : state)
    {
        // In turn, so that both meet the same state of the machine.
        const auto a = run (small);
        const auto b = run (large);
        smallSeconds += a;
        largeSeconds += b;
        ++rounds;
        state.SetIterationTime (a + b);
    }

    if (rounds > 0)
    {
        const auto count = (double) rounds * (double) messages.size();
        state.counters["1000_ns"] = smallSeconds / count * 1.0e9;
        state.counters["10000_ns"] = largeSeconds / count * 1.0e9;
        state.counters["ratio"] = largeSeconds / smallSeconds;
    }
}
BENCHMARK (BM_MidiInput_MatchWithUpdateAtScale)->UseManualTime()->Repetitions (5)->ReportAggregatesOnly (true);

// A 2,567-byte SysEx dump that no modulator's pattern takes, through both halves (goal: under 2 us).
static void BM_MidiInput_RejectSysexDump (benchmark::State& state)
{
    auto& comparator = benchPanel().comparator();
    juce::HeapBlock<juce::uint8> bytes (2567, true);
    bytes[0] = 0xf0;
    bytes[1] = 0x7d;
    bytes[2566] = 0xf7;
    const juce::MidiMessage dump (bytes.get(), 2567);

    for (auto _ : state)
    {
        comparator.getSingle().match (dump);
        comparator.getMulti().match (dump);
    }
}
BENCHMARK (BM_MidiInput_RejectSysexDump)->Repetitions (5)->ReportAggregatesOnly (true);

// Sustained throughput from the device callback through the input thread to the modulators, in
// messages per second (items_per_second; goal: at least 100,000). Each iteration hands over 1,000
// control changes and waits until the last has reached its modulator.
static void BM_MidiInput_ThreadThroughput (benchmark::State& state)
{
    auto& bench = benchPanel();
    auto& thread = bench.thread();
    auto* last = bench.panel->getModulatorByIndex (0);     // CC 0 on channel 1
    const auto messages = makeControlChanges (999, 2);   // never the two modulators that are watched
    int round = 0;

    for (auto _ : state)
    {
        const int expected = (++round % 2) == 0 ? 11 : 22;

        for (const auto& m : messages)
            thread.handleMidiMessageFromDevice (m);

        thread.handleMidiMessageFromDevice (juce::MidiMessage::controllerEvent (1, 0, expected));

        while (last->getProcessor().getValue() != expected)
            std::this_thread::yield();
    }

    state.SetItemsProcessed ((int64_t) state.iterations() * 1000);
}
BENCHMARK (BM_MidiInput_ThreadThroughput)->UseRealTime()->Unit (benchmark::kMillisecond);

// From the device's input callback (the loopback port's driver side) to the modulator's new
// value, one message at a time; the counter p99_us is the 99th percentile (goal: under 1 ms).
static void BM_MidiInput_CallbackToValueLatency (benchmark::State& state)
{
    auto& bench = benchPanel();
    auto* target = bench.panel->getModulatorByIndex (1);   // CC 1 on channel 1
    std::vector<double> latencies;
    int value = 0;

    for (auto _ : state)
    {
        value = (value + 1) % 128;
        const auto start = std::chrono::steady_clock::now();
        bench.loopback->deliverNow ("Bench In", juce::MidiMessage::controllerEvent (1, 1, value));

        while (target->getProcessor().getValue() != value)
            std::this_thread::yield();

        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime (elapsed.count());
        latencies.push_back (elapsed.count() * 1.0e6);
    }

    if (! latencies.empty())
    {
        std::sort (latencies.begin(), latencies.end());
        state.counters["p99_us"] = latencies[(size_t) ((double) (latencies.size() - 1) * 0.99)];
        state.counters["median_us"] = latencies[latencies.size() / 2];
    }
}
BENCHMARK (BM_MidiInput_CallbackToValueLatency)->UseManualTime()->Iterations (2000)->Unit (benchmark::kMicrosecond);
