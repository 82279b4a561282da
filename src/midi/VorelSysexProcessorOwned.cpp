/*
 * Ties the base class's fill to a panel: sysExProcess reaches these overrides by virtual dispatch,
 * so global-variable bytes come from the owner, and tp and tb bytes are set before the checksums
 * sum them.
 */
#include "midi/VorelSysexProcessorOwned.h"
#include "midi/VorelMidiBytes.h"

VorelSysexProcessorOwned::VorelSysexProcessorOwned (VorelMidiMessageOwner& owner_)
    : owner (owner_)
{
}

void VorelSysexProcessorOwned::processProgramTokens (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes)
{
    const int numBytes = bytes.getRawDataSize();

    if (numBytes == 0 || numBytes != tokens.size())
        return;

    auto* data = VorelMidiBytes::writableData (bytes);

    for (const auto& token : tokens)
    {
        // Bytes are addressed by the token's own position, not by loop order, so one outside the
        // message is skipped.
        if (! juce::isPositiveAndBelow (token.getPosition(), numBytes))
            continue;

        if (token.getType() == VorelSysexTokenType::TpToken)
            data[token.getPosition()] = 3;
        else if (token.getType() == VorelSysexTokenType::TbToken)
            data[token.getPosition()] = 4;
    }
}

VorelGlobalVariables& VorelSysexProcessorOwned::getGlobalVariables()
{
    return owner.getGlobalVariables();
}
