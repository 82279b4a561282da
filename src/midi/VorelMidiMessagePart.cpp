/*
 * Puts values, numbers and channels into the bytes of one MIDI message and reads them back. The
 * readers and setters first split the message into status, kind, channel and data bytes and leave
 * anything without a channel status alone. They then pass the value and number through valueOf and
 * numberOf, where fixed values and split kinds take effect, so a fixed setting wins in both
 * directions. Parts made from a formula get their raw bytes and their tokens from the same text in
 * one step.
 */
#include "midi/VorelMidiMessagePart.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelSysexValueKinds.h"

namespace
{
    // The hexadecimal digits of a formula piece as one byte: other characters are skipped and
    // anything above FF is FF.
    juce::uint8 formulaPieceToByte (const juce::String& piece) noexcept
    {
        int value = 0;

        for (auto t = piece.getCharPointer(); ! t.isEmpty(); ++t)
        {
            const int digit = juce::CharacterFunctions::getHexDigitValue (*t);

            // A character that is no hexadecimal digit gives -1 and is passed over. The running
            // value stops at 256 so that a long piece cannot overflow: "F0" goes 15, 240, while
            // "1FF" goes 1, 31, then 511 held at 256, and comes out as 255. A piece without digits
            // gives 0.
            if (digit >= 0)
                value = juce::jmin (256, value * 16 + digit);
        }

        return (juce::uint8) juce::jmin (255, value);
    }

    // A message's status split into its kind and channel, and its first two data bytes (0 where the
    // message is shorter).
    struct ChannelBytes
    {
        int status, kind, channel, d1, d2;
    };

    ChannelBytes channelBytesOf (const juce::MidiMessage& message) noexcept
    {
        // An empty message has status -1, whose masked kind is F0, so callers test the status
        // before they trust the kind.
        const int status = VorelMidiBytes::statusOf (message);
        return { status, status & 0xf0, status & 0x0f,
                 VorelMidiBytes::byteAt (message, 1), VorelMidiBytes::byteAt (message, 2) };
    }
}

VorelMidiMessagePart::VorelMidiMessagePart()
{
    midiMessage.setTimeStamp (1.0);
}

VorelMidiMessagePart::VorelMidiMessagePart (const juce::MidiMessage& message)
    : midiMessage (message)
{
}

VorelMidiMessagePart VorelMidiMessagePart::createDefault()
{
    return VorelMidiMessagePart();
}

VorelMidiMessagePart VorelMidiMessagePart::createFromFormula (const juce::String& formula)
{
    // The bytes split only at double quotes; the tokens also at single ones (see VorelSysexToken).
    juce::StringArray pieces;
    // Two separators in a row leave an empty piece between them, and that piece still takes a
    // byte, with the value 0.
    pieces.addTokens (formula, " ;:", "\"");

    // At least one byte is allocated, so the pointer is valid for an empty formula too; the length
    // passed on is still 0.
    juce::HeapBlock<juce::uint8> bytes ((size_t) juce::jmax (1, pieces.size()), true);

    for (int i = 0; i < pieces.size(); ++i)
        bytes[i] = formulaPieceToByte (pieces.getReference (i));

    VorelMidiMessagePart part;
    part.midiMessage = VorelMidiBytes::fromBytes (bytes.get(), pieces.size());
    part.tokens = VorelSysexToken::tokenize (formula);
    return part;
}

int VorelMidiMessagePart::getStatus() const noexcept
{
    return VorelMidiBytes::statusOf (midiMessage);
}

int VorelMidiMessagePart::valueOf (int x) const noexcept
{
    // Both negative settings, -1 and carriesNumber, let x through here. A negative x counts as 0
    // before it is split.
    return encodeSysExValue (fixedValue >= 0 ? fixedValue : juce::jmax (0, x), valueKind);
}

int VorelMidiMessagePart::numberOf (int x) const noexcept
{
    return encodeSysExValue (fixedNumber >= 0 ? fixedNumber : x, numberKind);
}

int VorelMidiMessagePart::getValue() const noexcept
{
    const auto [status, kind, c, d1, d2] = channelBytesOf (midiMessage);

    if (! VorelMidiBytes::isChannelStatus (status))
        return -1;

    switch (kind)
    {
        case 0xb0: case 0xa0: case 0x80: case 0x90:    return valueOf (d2);
        case 0xd0: case 0xc0:                          return valueOf (d1);
        // Pitch wheel sends the low seven bits first: data bytes 0 and 64 give 64 * 128 + 0 =
        // 8192.
        case 0xe0:                                     return valueOf ((d2 << 7) | d1);
        default:                                       return -1;
    }
}

int VorelMidiMessagePart::getNumber() const noexcept
{
    const auto [status, kind, c, d1, d2] = channelBytesOf (midiMessage);

    if (! VorelMidiBytes::isChannelStatus (status))
        return -1;

    switch (kind)
    {
        case 0x80: case 0x90: case 0xa0: case 0xb0: case 0xc0:
            return numberOf (d1);
        default:
            return -1;
    }
}

void VorelMidiMessagePart::setValue (int value)
{
    const auto [status, kind, c, d1, d2] = channelBytesOf (midiMessage);

    if (! VorelMidiBytes::isChannelStatus (status))
        return;

    const int v = valueOf (value);

    switch (kind)
    {
        case 0xb0:
        case 0xa0:
            // The number goes through numberOf again, so a fixed number also takes hold when only
            // the value changes. The new message has time stamp 0.
            midiMessage = juce::MidiMessage (kind | c, numberOf (d1) & 0x7f, juce::jmin (v, 127) & 0x7f, 0.0);
            break;

        case 0xd0:
        case 0xc0:
            midiMessage = juce::MidiMessage (kind | c, juce::jmin (v, 127) & 0x7f, 0.0);
            break;

        case 0xe0:
        {
            // Fourteen bits are all the two data bytes hold. 8192 is written as 0 and 64, and
            // anything above 16383 as 127 and 127.
            const int w = juce::jmin (v, 16383);
            midiMessage = juce::MidiMessage (0xe0 | c, w & 0x7f, (w >> 7) & 0x7f, 0.0);
            break;
        }

        case 0x80:
        case 0x90:
            // A complete note message is patched in place, which keeps its time stamp; a shorter
            // one is built anew with all three bytes.
            if (midiMessage.getRawDataSize() >= 3)
                VorelMidiBytes::writableData (midiMessage)[2] = (juce::uint8) juce::jmin (v, 127);
            else
                midiMessage = juce::MidiMessage (status, d1, juce::jmin (v, 127), 0.0);
            break;

        default:
            break;
    }
}

void VorelMidiMessagePart::setNumber (int number)
{
    const auto [status, kind, c, d1, d2] = channelBytesOf (midiMessage);

    if (! VorelMidiBytes::isChannelStatus (status))
        return;

    // Channel pressure and pitch wheel have no number byte, so they fall to the default and stay
    // unchanged.
    switch (kind)
    {
        case 0xb0:
        case 0xa0:
            // The stored value byte passes through valueOf again, so a fixed value replaces it
            // here as well.
            midiMessage = juce::MidiMessage (kind | c, numberOf (number) & 0x7f, valueOf (d2) & 0x7f, 0.0);
            break;

        case 0xc0:
            // The program byte is the value: it only passes through the value split again.
            midiMessage = juce::MidiMessage (0xc0 | c, valueOf (d1) & 0x7f, 0.0);
            break;

        case 0x80:
        case 0x90:
            if (midiMessage.getRawDataSize() >= 3)
                VorelMidiBytes::writableData (midiMessage)[1] = (juce::uint8) (numberOf (number) & 0x7f);
            else
                midiMessage = juce::MidiMessage (status, numberOf (number) & 0x7f, d2, 0.0);
            break;

        default:
            break;
    }
}

void VorelMidiMessagePart::setChannel (int channel)
{
    const int status = getStatus();

    // Only a channel status takes the channel, and the channel never spills into the status nibble.
    if (VorelMidiBytes::isChannelStatus (status))
        VorelMidiBytes::writableData (midiMessage)[0] = (juce::uint8) ((status & 0xf0) | (juce::jlimit (1, 16, channel) - 1));
}
