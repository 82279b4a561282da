#pragma once

#include "core/VorelFramework.h"

// Small text, hex, version and bit helpers shared by the whole system. Stateless; any thread.

// True when a script-hook property names no method: the empty text or "-- None".
bool isInvalidMethodName (const juce::String& methodName);

// Control characters (below 32, except tab, line feed, vertical tab and carriage return) replaced by
// their names ("[NUL]", "[ESC]" ...) with useNames, by one blank without.
juce::String textToSafeString (const juce::String& text, bool useNames);

// True when the text is not empty and holds only hex digits and blanks.
bool isValidHexString (const juce::String& text);

// "f0 7e 00 f7": lower-case pairs, one blank between bytes.
juce::String memoryBlockToHexString (const juce::MemoryBlock& data);

// The bytes read from hex text (two digits a byte, other characters skipped), unchecked, time stamp 0;
// a message of no bytes when the text holds none.
juce::MidiMessage hexStringToMidiMessage (const juce::String& hexText);

// Byte 0 gives bits 0-7, byte 1 bits 8-15 and so on.
juce::BigInteger memoryBlockToBigInteger (const juce::MemoryBlock& data);

// "a.b.c" gives a * 65536 + b * 256 + c; with a fourth part d the result is shifted by 8 and d added.
int versionStringToInt (const juce::String& version);

// Sets (on) or clears (off) the given bits of the flag word.
void setBits (int& flags, int bits, bool on);

// True when any of the bits is set.
bool testBits (int flags, int bits);

// (value - start) / (end - start); 0 for an empty range (start equal to end).
float valueToProportion (double value, double rangeStart, double rangeEnd);

// start + (end - start) * proportion, rounded to the nearest integer (halves to even).
double proportionToValue (float proportion, double rangeStart, double rangeEnd);

// One plain file-name component made from any text: characters the file system does not allow
// (path separators among them) are dropped, and a name of dots only (".", "..") has them
// replaced, and one beginning with "~" (a home folder to the framework) gets a "_" before it, so
// the name never leads out of its folder. An empty result gives the fallback.
juce::String legaliseFileNameComponent (const juce::String& name, const juce::String& fallback);
