#pragma once

#include "core/VorelFramework.h"

// The one-line text form of a MIDI message, as the log and the MIDI monitor show it. Each piece
// starts with its own blank, so pieces join without separators. Stateless; any thread.

// The whole line: time, size, name, channel, number, value and raw pieces, those switched on.
// A negative time stands for the message's own time stamp.
juce::String formatMidiMessageLine (const juce::MidiMessage& message, double time,
                                    bool showName, bool showChannel, bool showNumber, bool showValue,
                                    bool showTime, bool showRaw, bool rawInDecimal, bool showSize);

// " [Controller]", " [Note on]", ... " [Yet unknown]"
juce::String midiMessageTypeName (const juce::MidiMessage& message);

// " Ch:[ 1]" or " Ch:[--]"
juce::String midiMessageChannelText (const juce::MidiMessage& message);

// " No:[   7]" or " No:[----]"
juce::String midiMessageNumberText (const juce::MidiMessage& message);

// " Val:[ 100]" or " Val:[----]"
juce::String midiMessageValueText (const juce::MidiMessage& message);

// " Size:[     3]"
juce::String midiMessageSizeText (const juce::MidiMessage& message);

// " Time(000012)" for a given time of 0 or more, " Time(0.000000)" (the message's own stamp) otherwise.
juce::String midiMessageTimeText (const juce::MidiMessage& message, double time);

// " RAW:[b0 07 64]" or, in decimal, " RAW:[176 007 100]"
juce::String midiMessageRawText (const juce::MidiMessage& message, bool rawInDecimal);
