#pragma once

#include "midi/VorelSysexProcessor.h"

// The SysEx processor a panel owns: its program codes are written and its global variables are the
// panel's. The owner outlives the processor.
class VorelSysexProcessorOwned : public VorelSysexProcessor
{
public:
    explicit VorelSysexProcessorOwned (VorelMidiMessageOwner& owner);

    void processProgramTokens (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes) override;
    VorelGlobalVariables& getGlobalVariables() override;

private:
    VorelMidiMessageOwner& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSysexProcessorOwned)
};
