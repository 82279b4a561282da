#include "AllocationCounter.h"
#include "core/VorelIds.h"
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelOwnedMidiMessage.h"
#include "midi/VorelSysexProcessorOwned.h"
#include "midi/VorelSysexToken.h"

namespace
{
    // 20 tokens: literals, a 14-bit value, the channel, a global variable and a checksum.
    const char* const twentyTokenFormula = "F0 7D 01 40 00 7F 10 20 30 40 50 60 70 LS MS 1y k0 00 z9 F7";

    // What a panel offers its messages: a channel, global variables and its SysEx processor.
    struct BenchOwner : public VorelMidiMessageOwner
    {
        BenchOwner()                                            { variables.add (0x21); }

        int getOwnerMidiChannel() override                      { return 3; }
        VorelSysexProcessor* getOwnedSysexProcessor() override  { return &processor; }
        VorelGlobalVariables& getGlobalVariables() override     { return variables; }

        VorelGlobalVariables variables;
        VorelSysexProcessorOwned processor { *this };
    };

    void describe (VorelMidiMessage& message, int type, const juce::String& formula)
    {
        auto& tree = message.getMessageTree();
        tree.setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
        tree.setProperty (Ids::midiMessageType, type, nullptr);
        tree.setProperty (Ids::midiMessageSysExFormula, formula, nullptr);
    }
}

// Value processing filling a modulator's SysEx message: every variable byte, then the checksum.
static void BM_Midi_SysExFormulaBuild (benchmark::State& state)
{
    BenchOwner owner;
    VorelOwnedMidiMessage message (owner);
    describe (message, static_cast<int> (VorelMidiMessageType::SysEx), twentyTokenFormula);
    int value = 0;

    VorelBench::AllocationCounter allocations (state);

    for (auto _ : state)
    {
        message.setValue (value);
        value = (value + 37) & 0x3fff;
        benchmark::DoNotOptimize (message.getPart (0).getMidiMessage().getRawData());
    }
}
BENCHMARK (BM_Midi_SysExFormulaBuild);

// Value processing filling a modulator's control change.
static void BM_Midi_ControlChangeFill (benchmark::State& state)
{
    BenchOwner owner;
    VorelOwnedMidiMessage message (owner);
    describe (message, static_cast<int> (VorelMidiMessageType::CC), {});
    int value = 0;

    VorelBench::AllocationCounter allocations (state);

    for (auto _ : state)
    {
        message.setValue (value);
        value = (value + 1) & 0x7f;
        benchmark::DoNotOptimize (message.getPart (0).getMidiMessage().getRawData());
    }
}
BENCHMARK (BM_Midi_ControlChangeFill);

// Reading a formula from a panel file: its bytes and its tokens.
static void BM_Midi_SysExFormulaParse (benchmark::State& state)
{
    const juce::String formula (twentyTokenFormula);

    VorelBench::AllocationCounter allocations (state);

    for (auto _ : state)
    {
        auto part = VorelMidiMessagePart::createFromFormula (formula);
        benchmark::DoNotOptimize (part.getTokens().size());
    }
}
BENCHMARK (BM_Midi_SysExFormulaParse);
