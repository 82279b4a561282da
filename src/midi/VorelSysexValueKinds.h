#pragma once

#include "core/VorelFramework.h"

class VorelMidiMessagePart;

// The ways a value is carried in one byte (a whole byte, the low or high 7-bit half of a 14-bit
// value, the low or high nibble of a byte), shared by SysEx formulas and multi-message lists, and
// the parser of one item of a multi-message list. Stateless; any thread.

// "ByteValue" 0, "LSB7bitValue" 3, "MSB7bitValue" 4, "LSB4bitValue" 5, "MSB4bitValue" 6,
// "GlobalVariable" 7, "Formula" 14, "LUA" 15; any other text 0.
int sysExTokenTypeFromString (const juce::String& kindName);

// What the byte of a kind holds for a value (kind 4 is not masked: the caller keeps 8 bits).
int encodeSysExValue (int value, int kind);

// The share of the value that a received byte of a kind carries.
int decodeSysExValue (int byte, int kind);
juce::BigInteger decodeSysExValueToBigInteger (int byte, int kind);

// One item "type,numberKind,valueKind,number,value[,formula]" of a multi-message list, built with
// the message's channel (limited to 1..16), number and value. An item of fewer than five fields
// gives the default part (F0 F7).
VorelMidiMessagePart parseMultiMessageItem (const juce::String& item, int channel, int number, int value);

// Reads a decimal integer the way C's atoi does (leading blanks, a sign, then digits up to the
// first other character; no digits give 0), saturating at the limits of int instead of overflowing.
int parseLeadingInteger (const juce::String& text) noexcept;
