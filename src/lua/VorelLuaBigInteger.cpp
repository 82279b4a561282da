#include "lua/VorelLuaBigInteger.h"
#include "core/VorelLog.h"

namespace
{
    void logRefused (const juce::String& text)
    {
        VorelLog::log ("VorelLuaBigInteger::" + text, VorelLogLevel::LuaError);
    }

    // The part of [start, start + count) that lies in 0 .. maxBits; logs what is left out.
    juce::Range<juce::int64> bitsWithin (const char* member, int start, int count)
    {
        const juce::Range<juce::int64> asked ((juce::int64) start, (juce::int64) start + juce::jmax (0, count));
        const auto allowed = asked.getIntersectionWith ({ 0, VorelLuaBigInteger::maxBits });

        if (allowed != asked)
            logRefused (juce::String (member) + " bits " + juce::String (asked.getStart()) + " to " + juce::String (asked.getEnd())
                          + " reach outside 0 to " + juce::String (VorelLuaBigInteger::maxBits) + ", only the bits inside are used");

        return allowed;
    }
}

void VorelLuaBigInteger::clearAll()
{
    clear();
}

void VorelLuaBigInteger::clearBitAt (int bit)
{
    clearBit (bit);
}

void VorelLuaBigInteger::clearBits (int start, int count)
{
    // Only bits up to the highest set one exist; clearing above it changes nothing.
    const auto bits = juce::Range<juce::int64> ((juce::int64) start, (juce::int64) start + juce::jmax (0, count))
                          .getIntersectionWith ({ 0, (juce::int64) getHighestBit() + 1 });

    for (auto b = bits.getEnd(); --b >= bits.getStart();)
        clearBit ((int) b);
}

void VorelLuaBigInteger::setBitAt (int bit, bool value)
{
    if (bit < 0)
        return;

    if (bit >= maxBits)
    {
        logRefused ("setBit bit: " + juce::String (bit) + " is beyond the limit of " + juce::String (maxBits) + " bits");
        return;
    }

    setBit (bit, value);
}

bool VorelLuaBigInteger::getBitAt (int bit) const
{
    return bit >= 0 && bit <= getHighestBit() && (*this)[bit];
}

void VorelLuaBigInteger::setBits (int start, int count)
{
    const auto bits = bitsWithin ("setRange", juce::jmax (0, start), count - (start < 0 ? -start : 0));

    if (! bits.isEmpty())
        setRange ((int) bits.getStart(), (int) bits.getLength(), true);
}

int VorelLuaBigInteger::getBitRangeAsInt (int start, int count) const
{
    count = juce::jmin (count, 32);

    if (count <= 0 || start < 0)
    {
        if (start < 0)
            logRefused ("getBitRangeAsInt start: " + juce::String (start) + " is negative");

        return 0;
    }

    return (int) juce::BigInteger::getBitRangeAsInt (start, count);
}

void VorelLuaBigInteger::setBitRangeAsInt (int start, int count, int value)
{
    count = juce::jmin (count, 32);
    const auto bits = bitsWithin ("setBitRangeAsInt", start, count);

    if (bits.isEmpty())
        return;

    const auto skipped = (int) (bits.getStart() - start);
    juce::BigInteger::setBitRangeAsInt ((int) bits.getStart(), (int) bits.getLength(), (juce::uint32) value >> skipped);
}

void VorelLuaBigInteger::shiftBitsBy (int bits, int startBit)
{
    if (getHighestBit() < 0 || bits == 0)
        return;

    if (startBit < 0 || (juce::int64) getHighestBit() + bits >= maxBits || bits == std::numeric_limits<int>::min())
    {
        logRefused ("shiftBits by " + juce::String (bits) + " from bit " + juce::String (startBit)
                      + " reaches outside 0 to " + juce::String (maxBits) + ", nothing is shifted");
        return;
    }

    shiftBits (bits, startBit);
}

juce::String VorelLuaBigInteger::toText (int base, int minimumLength) const
{
    if (base != 2 && base != 8 && base != 10 && base != 16)
    {
        logRefused ("toString base: " + juce::String (base) + " is not one of 2, 8, 10 and 16");
        return {};
    }

    // Padding beyond the number's own digits is kept to a sane length.
    return toString (base, juce::jlimit (0, maxBits, minimumLength));
}
