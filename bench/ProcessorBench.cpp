// The host's audio callback: one 128-sample block in which the host automates 64 exported
// parameters and sends 100 MIDI events that a panel passes back to it (goal: under 20 µs per block,
// no heap allocation on the audio thread while no panel is being changed).
#include "application/VorelProcessor.h"
#include "application/VorelManager.h"
#include "application/VorelGlobalSettings.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "AllocationCounter.h"
#include <benchmark/benchmark.h>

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
            for (int i = 0; automate && i < numParameters; ++i)
                processor->setParameter (i, value);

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

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
