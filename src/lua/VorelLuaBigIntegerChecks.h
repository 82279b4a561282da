#pragma once

#include "core/VorelFramework.h"

// The checks every big integer that scripts reach goes through ("BigInteger" and "VorelLuaBigInteger"):
// bit positions and counts are checked, so that a script can neither read outside the words nor make
// a number take gigabytes (no bit at or above maxBits is stored), and the members whose work grows
// faster than the number's length (multiplying, dividing, the modular ones and the decimal text) refuse
// numbers that would keep the script's thread busy for seconds in one call, which the runaway limit
// cannot end. Each refusal is logged as a script error line naming the class and member; the member
// then changes nothing and gives zero, an empty text, or -1 for a bit search. Stateless; the thread
// that runs the script.
struct VorelLuaBigIntegerChecks
{
    using BigInteger = juce::BigInteger;

    // The highest bit a script may set, plus one.
    static constexpr int maxBits = 1 << 20;

    // Word operations (one 32-bit multiply-add or compare step) that one call may cost.
    static constexpr juce::int64 maxWork = (juce::int64) 1 << 27;

    // The class name that refusals are logged under ("BigInteger::setBit ...").
    explicit VorelLuaBigIntegerChecks (const char* className) : owner (className) {}

    void clearBitAt (BigInteger& n, int bit) const;
    void clearBits (BigInteger& n, int start, int count) const;
    void setBitAt (BigInteger& n, int bit, bool value) const;
    bool getBitAt (const BigInteger& n, int bit) const;
    void setBits (BigInteger& n, int start, int count, bool value) const;
    void insertBitAt (BigInteger& n, int bit, bool value) const;
    juce::uint32 getBitRangeAsInt (const BigInteger& n, int start, int count) const;
    BigInteger getBitRange (const BigInteger& n, int start, int count) const;
    void setBitRangeAsInt (BigInteger& n, int start, int count, juce::uint32 value) const;
    void shiftBitsBy (BigInteger& n, int bits, int startBit) const;
    int findNextSetBit (const BigInteger& n, int start) const;
    int findNextClearBit (const BigInteger& n, int start) const;

    BigInteger add (const BigInteger& a, const BigInteger& b) const;
    BigInteger subtract (const BigInteger& a, const BigInteger& b) const;
    BigInteger multiply (const BigInteger& a, const BigInteger& b) const;
    BigInteger divide (const BigInteger& a, const BigInteger& b) const;
    // The remainder may be the number divided.
    void divideBy (BigInteger& n, const BigInteger& divisor, BigInteger& remainder) const;
    BigInteger greatestCommonDivisor (const BigInteger& a, const BigInteger& b) const;
    void exponentModulo (BigInteger& n, const BigInteger& exponent, const BigInteger& modulus) const;
    void inverseModulo (BigInteger& n, const BigInteger& modulus) const;

    // The framework's text forms (bases 2, 8, 10 and 16, no digits for zero, padding with zeros, a
    // leading minus), made in time linear in the length for the bases of powers of two.
    juce::String toText (const BigInteger& n, int base, int minimumLength) const;
    void parseText (BigInteger& n, const juce::String& text, int base) const;
    void loadFromMemoryBlock (BigInteger& n, const juce::MemoryBlock& data) const;
    // Random bits from startBit on, as the framework's Random sets them.
    void fillBitsRandomly (juce::Random& random, BigInteger& n, int startBit, int count) const;

private:
    void refuse (const juce::String& what) const;
    // Whether bits [start, start + count) lie in 0 .. maxBits; logs a refusal naming the member otherwise.
    bool bitsAllowed (const char* member, juce::int64 start, juce::int64 count) const;
    // The part of [start, end) that lies in 0 .. maxBits; logs what is left out.
    juce::Range<juce::int64> bitsWithin (const char* member, juce::int64 start, juce::int64 end) const;
    bool workAllowed (const char* member, juce::int64 work) const;

    const char* owner;
};
