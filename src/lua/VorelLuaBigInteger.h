#pragma once

#include "lua/VorelLuaBigIntegerChecks.h"

// An arbitrary-length bit set and integer that scripts create ("VorelLuaBigInteger"). Bit positions
// and counts a script passes are checked (see VorelLuaBigIntegerChecks): a negative position reads as
// a clear bit and writes nothing, and no position at or above maxBits is stored (each refusal is
// logged), so a script can neither read outside the words nor make the number take gigabytes. Used
// from one script thread.
class VorelLuaBigInteger : public juce::BigInteger
{
public:
    explicit VorelLuaBigInteger (int value) : juce::BigInteger (value) {}

    // The highest bit a script may set, plus one.
    static constexpr int maxBits = VorelLuaBigIntegerChecks::maxBits;

    void clearAll();
    void clearBitAt (int bit);
    void clearBits (int start, int count);
    void setBitAt (int bit, bool value);
    bool getBitAt (int bit) const;
    void setBits (int start, int count);
    int getBitRangeAsInt (int start, int count) const;
    void setBitRangeAsInt (int start, int count, int value);
    void shiftBitsBy (int bits, int startBit);
    juce::String toText (int base, int minimumLength) const;

private:
    JUCE_LEAK_DETECTOR (VorelLuaBigInteger)
};
