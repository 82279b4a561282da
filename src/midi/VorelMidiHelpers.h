#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMidiMessageOwner.h"
#include "midi/VorelMidiMessageType.h"
#include "midi/VorelMIDIDeviceManager.h"

class VorelMidiMessage;
class VorelMidiMessagePart;
class VorelSysexToken;
class VorelModulator;

// Stateless helpers shared by everything that handles MIDI: classifying and naming messages,
// building and comparing the byte patterns that match received MIDI to modulators, copying bytes
// between descriptions and moving events between buffers. Any thread, on data the caller owns.

// The system's type of a framework message, from its status byte (a message without bytes counts
// as SysEx, like every status the system has no type for).
VorelMidiMessageType getMidiMessageTypeFromMidi (const juce::MidiMessage& message);

// Data byte 1 for CC, Aftertouch, NoteOn and NoteOff (a note on of velocity 0 included); else -1.
int getMidiNumberFromMidi (const juce::MidiMessage& message);

// "CC", "Aftertouch", ... "ActiveSense" for 0 to 14; "None" for every other number.
juce::String midiMessageTypeToString (int type);

// The match pattern of one part: its bytes with 0xFF wherever the value goes (and, for SysEx, the
// current value of each global-variable token whose variable is 0 or more). Empty for pitch wheel
// and system messages.
juce::MemoryBlock getMidiPattern (const VorelMidiMessagePart& part, const juce::Array<VorelSysexToken>& tokens,
                                  VorelGlobalVariables& globalVariables);

// True when data has the pattern's size and every byte equals the pattern's or the pattern has 0xFF.
bool compareMidiPattern (const juce::MemoryBlock& pattern, const juce::MemoryBlock& data);

// Overwrites the first bytes of each part of into with the bytes of the same part of from (never
// more than into's part holds). Descriptions of different part counts are left alone (logged).
void mergeMidiData (const VorelMidiMessage& from, VorelMidiMessage& into);

// With channelize false the buffers exchange their events. With true every event of source is
// added to destination at sample 1, channel messages moved to the channel (limited to 1..16).
void mergeMidiBuffers (juce::MidiBuffer& source, juce::MidiBuffer& destination, int channel, bool channelize);

// Adds the bytes of every part of the message, in order, at sample position 1.
void addMidiMessagePartsToBuffer (juce::MidiBuffer& destination, const VorelMidiMessage& message);

// The type of the modulator's message for that source; None when there is no modulator.
VorelMidiMessageType getMidiTypeOfModulator (VorelModulator* modulator, VorelMIDIDeviceType source);

// Data byte 1 of the only part of the modulator's message for that source; -1 for none or several.
int getMidiNumberOfModulator (VorelModulator* modulator, VorelMIDIDeviceType source);
