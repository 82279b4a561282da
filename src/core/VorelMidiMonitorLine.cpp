/*
 * Turns one MIDI message into the text pieces of a monitor line. formatMidiMessageLine calls a
 * function for each piece that is switched on and appends the results; those functions read the
 * raw bytes through byteAt and mostly build fixed-width fields with printed. They classify a
 * message by its full first byte or by its upper four bits. Nothing is kept between calls.
 */
#include "core/VorelMidiMonitorLine.h"
#include <cstdio>
#include <string>
#include <vector>

namespace
{
    // Byte i of the message, 0 past its end: short or malformed messages must never be read beyond.
    int byteAt (const juce::MidiMessage& message, int index)
    {
        return index >= 0 && index < message.getRawDataSize() ? (int) message.getRawData()[index] : 0;
    }

    int statusOf (const juce::MidiMessage& message)   { return byteAt (message, 0); }
    // The upper four bits give the kind of a channel message whatever its channel: 0x93 becomes
    // 0x90. First bytes from 0xf0 up all become 0xf0, so they are told apart by statusOf.
    int kindOf (const juce::MidiMessage& message)     { return byteAt (message, 0) & 0xf0; }

    template <typename... Args>
    juce::String printed (const char* format, Args... args)
    {
        // A first pass without a buffer only measures the text; an error gives a negative length
        // and so an empty string.
        const int length = std::snprintf (nullptr, 0, format, args...);

        if (length <= 0)
            return {};

        // One byte more than the text, for the closing zero that snprintf writes; the string is
        // then built without it.
        std::vector<char> buffer ((size_t) length + 1);
        std::snprintf (buffer.data(), buffer.size(), format, args...);
        return juce::String (buffer.data(), (size_t) length);
    }
}

juce::String midiMessageTypeName (const juce::MidiMessage& message)
{
    // The first match wins, so special cases must stay above the general ones: controllers 123 and
    // 120 before "Controller", the full frame before "System exclusive".
    const int status = statusOf (message);
    const int kind = kindOf (message);

    if (status == 0xfe)                                 return " [Active Sense]";
    if (kind == 0xa0)                                   return " [Aftertouch]";
    if (kind == 0xb0 && byteAt (message, 1) == 123)     return " [All notes off]";
    if (kind == 0xb0 && byteAt (message, 1) == 120)     return " [All sound off]";
    if (kind == 0xd0)                                   return " [Channel pressure]";
    if (kind == 0xb0)                                   return " [Controller]";

    if (status == 0xf0 && byteAt (message, 1) == 0x7f && message.getRawDataSize() >= 10
         && byteAt (message, 3) == 1 && byteAt (message, 4) == 1)
        return " [Full frame]";

    if (status == 0xff)                                 return " [Meta event]";
    if (status == 0xf8)                                 return " [MIDI Clock]";
    if (status == 0xfb)                                 return " [MIDI Continue]";
    if (status == 0xfa)                                 return " [MIDI Start]";
    if (status == 0xfc)                                 return " [MIDI Stop]";
    // A note-on with velocity 0 counts as a note-off, so this test must come before the plain
    // note-on.
    if (kind == 0x80 || (kind == 0x90 && byteAt (message, 2) == 0))
        return " [Note off]";
    if (kind == 0x90)                                   return " [Note on]";
    if (kind == 0xe0)                                   return " [Pitch wheel]";
    if (kind == 0xc0)                                   return " [Program change]";
    if (status == 0xf1)                                 return " [Quarter frame]";
    if (status == 0xf0)                                 return " [System exclusive]";

    return " [Yet unknown]";
}

juce::String midiMessageChannelText (const juce::MidiMessage& message)
{
    const int status = statusOf (message);

    // The lower four bits count channels from 0, the text from 1: 0x93 shows as channel 4.
    if (status < 0xf0)
        return printed (" Ch:[%2d]", (status & 0x0f) + 1);

    return " Ch:[--]";
}

juce::String midiMessageNumberText (const juce::MidiMessage& message)
{
    switch (kindOf (message))
    {
        case 0x80: case 0x90: case 0xa0: case 0xb0: case 0xc0:
            return printed (" No:[%4d]", byteAt (message, 1));
        default:
            return " No:[----]";
    }
}

juce::String midiMessageValueText (const juce::MidiMessage& message)
{
    switch (kindOf (message))
    {
        case 0x80: case 0x90: case 0xa0: case 0xb0:
            return printed (" Val:[%4d]", byteAt (message, 2));
        case 0xe0:
            // The low seven bits come first in the message: e0 00 40 gives 64 * 128 + 0 = 8192,
            // the wheel's centre.
            return printed (" Val:[%4d]", byteAt (message, 2) * 128 + byteAt (message, 1));
        // Channel pressure has a single data byte, so its value is where other kinds hold their
        // number.
        case 0xd0:
            return printed (" Val:[%4d]", byteAt (message, 1));
        default:
            return " Val:[----]";
    }
}

juce::String midiMessageSizeText (const juce::MidiMessage& message)
{
    return printed (" Size:[%6d]", message.getRawDataSize());
}

juce::String midiMessageTimeText (const juce::MidiMessage& message, double time)
{
    if (time >= 0.0)
    {
        // The whole-number part; clamped so that absurd times cannot overflow the conversion.
        const double whole = juce::jmin (time, 9.0e18);
        // The precision pads with zeros to six digits and the cast drops the fraction: 12.7 gives
        // "000012".
        return printed (" Time(%.6lld)", (long long) whole);
    }

    return printed (" Time(%.6f)", message.getTimeStamp());
}

juce::String midiMessageRawText (const juce::MidiMessage& message, bool rawInDecimal)
{
    // Built as plain bytes in one buffer: a SysEx message may hold a megabyte, and appending to the
    // framework's string measures it first, each time.
    static const char hexDigits[] = "0123456789abcdef";
    const int size = message.getRawDataSize();
    std::string text (" RAW:[");
    // At most three digits and a blank for each byte, plus seven characters for the opening and
    // the bracket, so the buffer need not grow.
    text.reserve ((size_t) size * 4 + 8);

    for (int i = 0; i < size; ++i)
    {
        const int byte = byteAt (message, i);

        if (i > 0)
            text.push_back (' ');

        // Decimal bytes take three digits, 7 becoming "007"; hexadecimal ones take two, so this
        // digit is left out.
        if (rawInDecimal)
            text.push_back ((char) ('0' + byte / 100));

        text.push_back (rawInDecimal ? (char) ('0' + byte / 10 % 10) : hexDigits[byte >> 4]);
        text.push_back (rawInDecimal ? (char) ('0' + byte % 10) : hexDigits[byte & 15]);
    }

    text.push_back (']');
    return juce::String (text);
}

juce::String formatMidiMessageLine (const juce::MidiMessage& message, double time,
                                    bool showName, bool showChannel, bool showNumber, bool showValue,
                                    bool showTime, bool showRaw, bool rawInDecimal, bool showSize)
{
    juce::String line;

    // The order of these lines sets the order of the pieces; with every switch off the line is
    // empty.
    if (showTime)       line << midiMessageTimeText (message, time);
    if (showSize)       line << midiMessageSizeText (message);
    if (showName)       line << midiMessageTypeName (message);
    if (showChannel)    line << midiMessageChannelText (message);
    if (showNumber)     line << midiMessageNumberText (message);
    if (showValue)      line << midiMessageValueText (message);
    if (showRaw)        line << midiMessageRawText (message, rawInDecimal);

    return line;
}
