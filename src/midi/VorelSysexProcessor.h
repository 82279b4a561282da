#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMidiMessageOwner.h"
#include "midi/VorelSysexToken.h"

// Fills the variable bytes of a SysEx formula part (value, channel, global variables, program
// codes, checksums) and reads a value back out of received bytes. It writes only the bytes passed
// in, which belong to the caller's message; one processor may serve many messages on any thread.
class VorelSysexProcessor
{
public:
    VorelSysexProcessor() = default;
    virtual ~VorelSysexProcessor() = default;

    // Writes every checksum byte, in token order (so a later checksum covers earlier ones).
    virtual void processChecksums (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes);

    // Program codes (tp, tb); a plain processor has none.
    virtual void processProgramTokens (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes);

    // Fills one formula part: its variable bytes, then program codes, then checksums. Nothing is
    // written when the byte count differs from the token count.
    virtual void sysExProcess (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes,
                               int value, int channel);

    virtual VorelGlobalVariables& getGlobalVariables();

    // Writes the byte of one token.
    virtual void setByteValue (const VorelSysexToken& token, juce::uint8& out, int value, int channel);

    // The value that received bytes carry in the value tokens' places. Only positions that exist in
    // both the tokens and the bytes count.
    virtual double getValueFromSysExData (const juce::Array<VorelSysexToken>& tokens, const juce::MidiMessage& bytes);

    // Nibble n (1 to 4, most significant first) of a 16-bit value.
    static int getNibble (int value, int n) noexcept;

private:
    VorelGlobalVariables globalVariables;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSysexProcessor)
};
