// The host's audio callback: one 128-sample block in which the host automates 64 exported
// parameters and sends 100 MIDI events that a panel passes back to it (goal: under 20 µs per block,
// no heap allocation on the audio thread while no panel is being changed).
#include "application/VorelProcessor.h"
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulatorUpdateQueue.h"
#include "core/VorelIds.h"
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <pthread.h>
#include <sched.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int blockSize = 128;
    constexpr int numParameters = 64;
    constexpr int numEvents = 100;

    // A processor with one panel that passes host MIDI back to the host, and 64 exported
    // modulators that send a control change each; its files and settings in a temporary folder.
    struct BenchHost
    {
        BenchHost()
        {
            folder.createDirectory();
            VorelGlobalSettings::setSettingsRootOverride (folder.getChildFile ("settings"));
            VorelProcessor::setApplicationFileOverride (folder.getChildFile ("Mirovo.so"));
            processor = std::make_unique<VorelProcessor>();
            processor->prepareToPlay (44100.0, blockSize);

            auto& panel = *processor->getManager()->addPanel ({});
            panel.setProperty (Ids::panelMidiThruH2H, true, false);
            panel.setProperty (Ids::panelMidiOutputToHost, true, false);

            for (int i = 0; i < numParameters; ++i)
            {
                auto* m = panel.createNewModulator (Ids::uiSlider);
                m->setProperty (Ids::modulatorMin, 0, false);
                m->setProperty (Ids::modulatorMax, 127, false);
                m->setProperty (Ids::vstIndex, i, false);
                auto& tree = m->getMidiMessage()->getMessageTree();
                tree.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
                tree.setProperty (Ids::midiMessageVorelNumber, i, nullptr);
            }

            incoming.ensureSize (8192);
            block.ensureSize (8192);

            for (int i = 0; i < numEvents; ++i)
                incoming.addEvent (juce::MidiMessage::controllerEvent (1 + i % 16, i % 120, i % 128), i);
        }

        ~BenchHost()
        {
            processor.reset();
            VorelProcessor::setApplicationFileOverride ({});
            VorelGlobalSettings::setSettingsRootOverride ({});
            folder.deleteRecursively();
        }

        // One host block: the automation, then the callback with the incoming MIDI.
        void runBlock (float value, bool automate = true)
        {
            if (automate)
                automateParameters (value);

            runCallback();
        }

        void automateParameters (float value)
        {
            for (int i = 0; i < numParameters; ++i)
                processor->setParameter (i, value);
        }

        void runCallback()
        {
            // The host's buffer arrives filled; it is copied whole, as the wrapper's own buffer is.
            block.data.clearQuick();
            block.data.addArray (incoming.data.begin(), incoming.data.size());
            processor->processBlock (audio, block);
        }

        juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                .getNonexistentChildFile ("vorel-processor-bench", "", false);
        std::unique_ptr<VorelProcessor> processor;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer incoming, block;
    };
}

static void BM_Processor_BlockWithAutomationAndMidi (benchmark::State& state)
{
    BenchHost host;
    float value = 0.25f;

    // Warm up: the first blocks size the buffers that later blocks reuse.
    for (int i = 0; i < 4; ++i)
        host.runBlock (i % 2 == 0 ? 0.75f : 0.25f);

    {
        VorelBench::AllocationCounter allocations (state);

        for (auto _ : state)
        {
            host.runBlock (value);
            value = value == 0.25f ? 0.75f : 0.25f;
            benchmark::DoNotOptimize (host.block.data.begin());
        }
    }

    // Outside the counted loop: counting walks the whole buffer, and the counter's own entry is
    // a heap allocation of the benchmark library.
    state.counters["events out"] = host.block.getNumEvents();
}

BENCHMARK (BM_Processor_BlockWithAutomationAndMidi)->Unit (benchmark::kMicrosecond);

// The same block without the automation: what the MIDI routing alone costs.
static void BM_Processor_BlockWithMidiOnly (benchmark::State& state)
{
    BenchHost host;
    host.runBlock (0.5f, false);
    VorelBench::AllocationCounter allocations (state);

    for (auto _ : state)
    {
        host.runBlock (0.5f, false);
        benchmark::DoNotOptimize (host.block.data.begin());
    }
}

BENCHMARK (BM_Processor_BlockWithMidiOnly)->Unit (benchmark::kMicrosecond);

namespace
{
    // A host's audio thread stays on its core, and the message thread runs on another: each is
    // fixed to the core where the scheduler first put it (a free one, on a loaded machine), the
    // audio thread to the next core this process may use when both landed on one, so that every
    // run measures the passing of data between two cores rather than the threads' migrations.
    struct CorePair
    {
        CorePair()
        {
            CPU_ZERO (&allowed);

            if (sched_getaffinity (0, sizeof (allowed), &allowed) == 0)
                messageCore = sched_getcpu();
        }

        // The calling thread's core for the audio thread: where it runs, unless the message
        // thread is there.
        int coreForAudio() const
        {
            const int current = sched_getcpu();

            if (current < 0 || current != messageCore)
                return current;

            for (int step = 1; step < CPU_SETSIZE; ++step)
                if (CPU_ISSET ((current + step) % CPU_SETSIZE, &allowed))
                    return (current + step) % CPU_SETSIZE;

            return current;
        }

        static bool pin (pthread_t thread, int cpu)
        {
            if (cpu < 0)
                return false;

            cpu_set_t one;
            CPU_ZERO (&one);
            CPU_SET (cpu, &one);
            return pthread_setaffinity_np (thread, sizeof (one), &one) == 0;
        }

        cpu_set_t allowed;
        int messageCore = -1;
    };

    // Fixes the calling thread to a core while it lives, then gives it back the cores it had.
    struct ScopedCore
    {
        explicit ScopedCore (int cpu)
        {
            CPU_ZERO (&before);
            saved = pthread_getaffinity_np (pthread_self(), sizeof (before), &before) == 0
                 && CorePair::pin (pthread_self(), cpu);
        }

        ~ScopedCore()
        {
            if (saved)
                pthread_setaffinity_np (pthread_self(), sizeof (before), &before);
        }

        cpu_set_t before;
        bool saved = false;
    };

    // The host's audio thread: runs one block when asked and times it; the heap allocations of the
    // block are counted on this thread. The asking thread waits by spinning, as a host's does not,
    // but so that the wait costs nothing on the audio thread.
    struct AudioThread
    {
        AudioThread (BenchHost& hostToUse, const CorePair& coresToUse)
            : host (hostToUse), cores (coresToUse), thread ([this] { run(); }) {}

        ~AudioThread()
        {
            quit = true;
            request.fetch_add (1);
            thread.join();
        }

        // Runs a block on the audio thread and waits for it; gives its seconds.
        double runBlock (float value)
        {
            nextValue = value;
            const auto asked = request.fetch_add (1) + 1;

            while (done.load() != asked)
                std::this_thread::yield();

            return lastSeconds;
        }

        void run()
        {
            const int core = cores.coreForAudio();
            audioCore = CorePair::pin (pthread_self(), core) ? core : -1;
            int seen = 0;

            while (! quit)
            {
                const int asked = request.load();

                if (asked == seen)
                {
                    std::this_thread::yield();
                    continue;
                }

                seen = asked;

                if (quit)
                    break;

                const auto before = VorelBench::getThreadAllocationCount();
                const auto start = std::chrono::steady_clock::now();
                host.automateParameters (nextValue);
                const auto automated = std::chrono::steady_clock::now();
                host.runCallback();
                const auto end = std::chrono::steady_clock::now();
                allocations += VorelBench::getThreadAllocationCount() - before;
                lastSeconds = std::chrono::duration<double> (end - start).count();
                lastAutomationSeconds = std::chrono::duration<double> (automated - start).count();
                done.store (seen);
            }
        }

        BenchHost& host;
        const CorePair& cores;
        std::atomic<int> audioCore { -1 };
        std::atomic<int> request { 0 }, done { 0 };
        std::atomic<bool> quit { false };
        float nextValue = 0.0f;
        double lastSeconds = 0.0, lastAutomationSeconds = 0.0;
        std::int64_t allocations = 0;
        std::thread thread;
    };

    double percentile (std::vector<double> values, double p)
    {
        std::sort (values.begin(), values.end());
        return values[(size_t) ((double) (values.size() - 1) * p)];
    }
}

// The automated block on a host's audio thread with the message thread draining between blocks (its
// update queue and its messages, as the program's message loop does), side by side with the same
// blocks, as far apart, without a message loop, so that after the first block every update is
// still pending (goal:
// within 1.2x, median under 20 us, p99 under 50 us, no heap allocation on the audio thread).
// Counters: median and p99 of each kind in microseconds, the median of the automation alone (the
// 64 host calls before the callback, where the drain's traffic shows), the ratio of the medians, the audio
// thread's allocations per block (with the loop) and the cores the two threads are fixed to
// (-1: not fixed).
static void BM_Processor_BlockWithMessageLoop (benchmark::State& state)
{
    BenchHost host;
    auto* mm = juce::MessageManager::getInstance();
    auto& queue = VorelModulatorUpdateQueue::getInstance();
    std::vector<double> withLoop, withoutLoop, automationWithLoop, automationWithoutLoop;
    std::int64_t loopAllocations = 0, loopBlocks = 0;
    float value = 0.25f;
    const CorePair cores;
    int audioCore = -1;

    {
        const ScopedCore messageCore (cores.messageCore);
        AudioThread audio (host, cores);

        // Warm up: the first blocks size the buffers that later blocks reuse.
        for (int i = 0; i < 8; ++i)
        {
            audio.runBlock (i % 2 == 0 ? 0.75f : 0.25f);
            queue.drain();
            mm->runDispatchLoopUntil (1);
        }

        for (auto _ : state)
        {
            // Eight blocks with the loop between them, then eight without.
            for (int i = 0; i < 8; ++i)
            {
                const auto before = audio.allocations;
                withLoop.push_back (audio.runBlock (value));
                automationWithLoop.push_back (audio.lastAutomationSeconds);
                loopAllocations += audio.allocations - before;
                ++loopBlocks;
                value = value == 0.25f ? 0.75f : 0.25f;
                queue.drain();
                mm->runDispatchLoopUntil (1);
            }

            // The same gap between blocks, with the message thread idle.
            for (int i = 0; i < 8; ++i)
            {
                withoutLoop.push_back (audio.runBlock (value));
                automationWithoutLoop.push_back (audio.lastAutomationSeconds);
                value = value == 0.25f ? 0.75f : 0.25f;
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
            }

            queue.drain();
            mm->runDispatchLoopUntil (1);
            state.SetIterationTime (withLoop.back());
        }

        audioCore = audio.audioCore.load();
    }

    if (! withLoop.empty())
    {
        state.counters["loop_median_us"] = percentile (withLoop, 0.5) * 1.0e6;
        state.counters["loop_p99_us"] = percentile (withLoop, 0.99) * 1.0e6;
        state.counters["noloop_median_us"] = percentile (withoutLoop, 0.5) * 1.0e6;
        state.counters["noloop_p99_us"] = percentile (withoutLoop, 0.99) * 1.0e6;
        state.counters["loop_automation_median_us"] = percentile (automationWithLoop, 0.5) * 1.0e6;
        state.counters["noloop_automation_median_us"] = percentile (automationWithoutLoop, 0.5) * 1.0e6;
        state.counters["ratio"] = percentile (withLoop, 0.5) / percentile (withoutLoop, 0.5);
        state.counters["audio_allocs/block"] = (double) loopAllocations / (double) loopBlocks;
        state.counters["audio_core"] = audioCore;
        state.counters["message_core"] = cores.messageCore;
    }
}
BENCHMARK (BM_Processor_BlockWithMessageLoop)->UseManualTime()->Iterations (200)->Unit (benchmark::kMicrosecond);

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
