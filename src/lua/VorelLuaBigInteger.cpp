/*
 * Forwards the calls that scripts make on a big integer to one shared checks object, passing the
 * number itself along. clearAll alone goes straight to the framework, as it takes no position to
 * check.
 */
#include "lua/VorelLuaBigInteger.h"
#include "lua/VorelLuaBigIntegerChecks.h"

namespace
{
    // Constant and shared by all numbers; the name given here is the one put before logged
    // refusals.
    const VorelLuaBigIntegerChecks checks ("VorelLuaBigInteger");
}

void VorelLuaBigInteger::clearAll()                                     { clear(); }
void VorelLuaBigInteger::clearBitAt (int bit)                           { checks.clearBitAt (*this, bit); }
void VorelLuaBigInteger::clearBits (int start, int count)               { checks.clearBits (*this, start, count); }
void VorelLuaBigInteger::setBitAt (int bit, bool value)                 { checks.setBitAt (*this, bit, value); }
bool VorelLuaBigInteger::getBitAt (int bit) const                       { return checks.getBitAt (*this, bit); }
void VorelLuaBigInteger::setBits (int start, int count)                 { checks.setBits (*this, start, count, true); }
// The cast keeps the bit pattern: 32 set bits read as -1.
int VorelLuaBigInteger::getBitRangeAsInt (int start, int count) const   { return (int) checks.getBitRangeAsInt (*this, start, count); }
void VorelLuaBigInteger::shiftBitsBy (int bits, int startBit)           { checks.shiftBitsBy (*this, bits, startBit); }
juce::String VorelLuaBigInteger::toText (int base, int minimumLength) const { return checks.toText (*this, base, minimumLength); }

void VorelLuaBigInteger::setBitRangeAsInt (int start, int count, int value)
{
    // Likewise, -1 is written as 32 set bits.
    checks.setBitRangeAsInt (*this, start, count, (juce::uint32) value);
}
