/*
 * Fills the placeholder bytes of an outgoing SysEx message in place and reads a value back from
 * received ones. sysExProcess drives the fill: setByteValue takes each token with the byte at the
 * same index, then program codes are written, then checksums, which must come last because they
 * sum what the earlier steps wrote. The steps are virtual, so a subclass can replace one and keep
 * the order.
 */
#include "midi/VorelSysexProcessor.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelSysexValueKinds.h"

void VorelSysexProcessor::processChecksums (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes)
{
    const int numBytes = bytes.getRawDataSize();

    // Token positions index the bytes, so both must match one to one; otherwise the message stays
    // as it came.
    if (numBytes != tokens.size())
        return;

    auto* data = VorelMidiBytes::writableData (bytes);

    for (const auto& token : tokens)
        token.writeChecksum (data, numBytes);
}

void VorelSysexProcessor::processProgramTokens (const juce::Array<VorelSysexToken>&, juce::MidiMessage&)
{
}

void VorelSysexProcessor::sysExProcess (const juce::Array<VorelSysexToken>& tokens, juce::MidiMessage& bytes,
                                        int value, int channel)
{
    const int numBytes = bytes.getRawDataSize();

    // A formula whose pieces and bytes disagree (single quotes split differently) is sent as written.
    if (numBytes != tokens.size())
        return;

    auto* data = VorelMidiBytes::writableData (bytes);

    for (int i = 0; i < numBytes; ++i)
        setByteValue (tokens.getReference (i), data[i], value, channel);

    processProgramTokens (tokens, bytes);
    processChecksums (tokens, bytes);
}

VorelGlobalVariables& VorelSysexProcessor::getGlobalVariables()
{
    return globalVariables;
}

void VorelSysexProcessor::setByteValue (const VorelSysexToken& token, juce::uint8& out, int value, int channel)
{
    // Channels come in as 1 to 16 and go out as 0 to 15: 10 becomes 9, while 0 gives 0 and 20
    // gives 15.
    const int c = juce::jlimit (0, 15, channel - 1);

    switch (token.getType())
    {
        case VorelSysexTokenType::ByteValue:            out = (juce::uint8) (value & 0xff); break;
        case VorelSysexTokenType::ChannelValue:         out = (juce::uint8) c; break;
        // Masking the prefix to three bits keeps the byte below 0x80: prefix 3 on channel 2 gives
        // 0x31.
        case VorelSysexTokenType::ChannelWithPrefix:    out = (juce::uint8) (((token.getParameter() & 7) << 4) | c); break;
        // Seven-bit split: 300 is 2 * 128 + 44, so LS writes 44 and MS writes 2.
        case VorelSysexTokenType::LSB7bitValue:         out = (juce::uint8) (value & 0x7f); break;
        case VorelSysexTokenType::MSB7bitValue:         out = (juce::uint8) ((value >> 7) & 0xff); break;
        case VorelSysexTokenType::LSB4bitValue:         out = (juce::uint8) (value & 0x0f); break;
        case VorelSysexTokenType::MSB4bitValue:         out = (juce::uint8) ((value >> 4) & 0x0f); break;

        case VorelSysexTokenType::GlobalVariable:
        {
            // The array answers 0 for an index it does not hold; a negative variable means "unset".
            const int variable = getGlobalVariables()[token.getParameter()];

            if (variable >= 0)
                out = (juce::uint8) (variable & 0xff);

            break;
        }

        case VorelSysexTokenType::ValueNibble1:
        case VorelSysexTokenType::ValueNibble2:
        case VorelSysexTokenType::ValueNibble3:
        case VorelSysexTokenType::ValueNibble4:
        {
            // The subtraction needs the four nibble types to be consecutive in the enum, r1 first.
            const int nibble = getNibble (value, static_cast<int> (token.getType()) - static_cast<int> (VorelSysexTokenType::ValueNibble1) + 1);
            out = (juce::uint8) (nibble < 0 ? 127 : nibble);
            break;
        }

        // The byte keeps what the message already holds; sysExProcess leaves checksums and program
        // codes to its later passes.
        case VorelSysexTokenType::ChecksumComplement:
        case VorelSysexTokenType::IgnoreByte:
        case VorelSysexTokenType::Formula:
        case VorelSysexTokenType::LUA:
        case VorelSysexTokenType::ChecksumSum:
        case VorelSysexTokenType::TpToken:
        case VorelSysexTokenType::TbToken:
        case VorelSysexTokenType::Literal:
        default:
            break;
    }
}

double VorelSysexProcessor::getValueFromSysExData (const juce::Array<VorelSysexToken>& tokens, const juce::MidiMessage& bytes)
{
    // Received data may be shorter than the formula: only positions present in both are read.
    const int count = juce::jmin (tokens.size(), bytes.getRawDataSize());
    const auto* data = bytes.getRawData();
    int value = 0;

    for (int i = 0; i < count; ++i)
    {
        const auto& token = tokens.getReference (i);

        // Decoded parts are added up, so with no value token in the shared positions the result is
        // 0.
        if (token.isValueToken())
            value += decodeSysExValue (data[i], static_cast<int> (token.getType()));
    }

    return (double) value;
}

int VorelSysexProcessor::getNibble (int value, int n) noexcept
{
    // For 0x1234, n = 1 shifts by 12 and gives 1, n = 4 shifts by 0 and gives 4; an n outside that
    // range uses the nearest end.
    const int shift = (4 - juce::jlimit (1, 4, n)) * 4;
    return (value >> shift) & 0x0f;
}
