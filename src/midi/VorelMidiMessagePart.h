#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelSysexToken.h"

// One framework MIDI message of a message description, with the rules that put a value and a number
// into it: how each is split over the data byte (valueKind, numberKind: the value kinds of SysEx
// formulas) and fixed values that override the message's own. Parts built from a formula also
// carry the formula's tokens. A plain value; used on the thread that owns its message.
class VorelMidiMessagePart
{
public:
    // fixedValue: the part carries the message's number in its value byte instead of the value.
    static constexpr int carriesNumber = -2;

    // The default part: F0 F7, kinds 0, no fixed value or number.
    VorelMidiMessagePart();
    explicit VorelMidiMessagePart (const juce::MidiMessage& message);

    static VorelMidiMessagePart createDefault();

    // The part of a SysEx formula: one byte per piece (its hexadecimal digits, at most FF) and the
    // formula's tokens. An empty formula gives no bytes.
    static VorelMidiMessagePart createFromFormula (const juce::String& formula);

    int getValue() const noexcept;
    int getNumber() const noexcept;
    void setValue (int value);
    void setNumber (int number);

    // Channel 1..16 into a channel status (other values are limited to that range); SysEx and
    // system messages keep their bytes.
    void setChannel (int channel);

    // The part's value / number of x: the fixed one when set, split by the part's kind.
    int valueOf (int x) const noexcept;
    int numberOf (int x) const noexcept;

    const juce::MidiMessage& getMidiMessage() const noexcept    { return midiMessage; }
    juce::MidiMessage& getMidiMessage() noexcept                { return midiMessage; }
    void setMidiMessage (const juce::MidiMessage& message)      { midiMessage = message; }

    const juce::Array<VorelSysexToken>& getTokens() const noexcept  { return tokens; }

    // The status byte, or -1 when the part has no bytes.
    int getStatus() const noexcept;

    int valueKind = 0;
    int numberKind = 0;
    int fixedValue = -1;
    int fixedNumber = -1;

private:
    juce::MidiMessage midiMessage;
    juce::Array<VorelSysexToken> tokens;

    JUCE_LEAK_DETECTOR (VorelMidiMessagePart)
};
