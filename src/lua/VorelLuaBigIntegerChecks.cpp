/*
 * Checks the arguments and the cost of big-integer calls before handing them to juce::BigInteger.
 * Ranges of bits to be stored go through bitsAllowed, which refuses the whole call, or bitsWithin,
 * which clips the range. Costly arithmetic is estimated from the lengths of the numbers and put to
 * workAllowed first. A refusal is logged under the owner's name and leaves the number as it was,
 * or returns a neutral value such as zero, an empty string or -1. Text is converted here on plain
 * 32-bit words or bit groups, and a parsed number is loaded only once it is complete.
 */
#include "lua/VorelLuaBigIntegerChecks.h"
#include "core/VorelLog.h"
#include <algorithm>
#include <string>
#include <vector>

namespace
{
    using juce::int64;
    using juce::uint32;
    using juce::uint64;

    // The highest bit of zero is -1, which makes 0 words here and 0 bits below. Highest bit 31
    // gives 1 word, 32 gives 2.
    int64 wordsOf (const juce::BigInteger& n)      { return ((int64) n.getHighestBit() >> 5) + 1; }
    int64 bitsOf (const juce::BigInteger& n)       { return (int64) n.getHighestBit() + 1; }

    // The framework divides one bit at a time: each step compares, subtracts and shifts the number.
    int64 divisionWork (const juce::BigInteger& n, const juce::BigInteger& divisor)
    {
        if (divisor.isZero() || n.isZero())
            return 0;

        // One step for each bit by which the number is longer, plus one, and three passes over the
        // words in each: 100 bits by 40 bits is 61 * 4 * 3 = 732.
        return juce::jmax ((int64) 0, bitsOf (n) - bitsOf (divisor) + 1) * wordsOf (n) * 3;
    }

    // Turning a number of this many bits into decimal digits, nine at a time, or back.
    int64 decimalWork (int64 bits)
    {
        const auto words = bits / 32 + 1;
        // A bit is worth about 0.30103 decimal digits. 1000 bits make 301 digits, so 34 passes
        // over 32 words, or 1088.
        return (bits * 30103 / 100000 / 9 + 1) * words;
    }

    // Only meaningful for bases 2, 8 and 16, whose digits are whole groups of bits. Base 10 must
    // be kept away from it.
    int bitsPerDigit (int base)     { return base == 2 ? 1 : (base == 8 ? 3 : 4); }

    // The magnitude as 32-bit words, least significant first.
    std::vector<uint32> wordsFrom (const juce::BigInteger& n)
    {
        // Rounds up to whole words: 33 bits take 2, and zero gives an empty vector.
        std::vector<uint32> words ((size_t) juce::jmax ((int64) 0, bitsOf (n) + 31) / 32);

        for (size_t i = 0; i < words.size(); ++i)
            words[i] = n.getBitRangeAsInt ((int) i * 32, 32);

        return words;
    }

    // Clearing also drops the sign, so a caller must set that afterwards. It leaves all bits 0,
    // which is why zero words need no write.
    void loadWords (juce::BigInteger& n, const std::vector<uint32>& words)
    {
        n.clear();

        for (size_t i = words.size(); i-- > 0;)
            if (words[i] != 0)
                n.setBitRangeAsInt ((int) i * 32, 32, words[i]);
    }
}

void VorelLuaBigIntegerChecks::refuse (const juce::String& what) const
{
    VorelLog::log (juce::String (owner) + "::" + what, VorelLogLevel::LuaError);
}

// All or nothing: start + count may equal maxBits but not pass it, and a negative count is taken
// as 0. The 64-bit parameters let callers add two ints without overflow.
bool VorelLuaBigIntegerChecks::bitsAllowed (const char* member, int64 start, int64 count) const
{
    if (start >= 0 && start + juce::jmax ((int64) 0, count) <= maxBits)
        return true;

    refuse (juce::String (member) + " bits " + juce::String (start) + " to " + juce::String (start + count)
              + " reach outside 0 to " + juce::String (maxBits) + ", nothing is changed");
    return false;
}

// Clips where bitsAllowed would refuse: -4 to 8 becomes 0 to 8, with a log entry. An end before
// the start makes an empty range, so callers must test for that before they use the result.
juce::Range<juce::int64> VorelLuaBigIntegerChecks::bitsWithin (const char* member, int64 start, int64 end) const
{
    const juce::Range<int64> asked (start, juce::jmax (start, end));
    const auto allowed = asked.getIntersectionWith ({ 0, (int64) maxBits });

    if (allowed != asked)
        refuse (juce::String (member) + " bits " + juce::String (asked.getStart()) + " to " + juce::String (asked.getEnd())
                  + " reach outside 0 to " + juce::String (maxBits) + ", only the bits inside are used");

    return allowed;
}

bool VorelLuaBigIntegerChecks::workAllowed (const char* member, int64 work) const
{
    if (work <= maxWork)
        return true;

    refuse (juce::String (member) + ": the numbers are too long for one call, nothing is done");
    return false;
}

//==============================================================================
void VorelLuaBigIntegerChecks::clearBitAt (BigInteger& n, int bit) const
{
    // The framework ignores positions below 0 or above the highest set bit, so none needs checking
    // here.
    n.clearBit (bit);
}

void VorelLuaBigIntegerChecks::clearBits (BigInteger& n, int start, int count) const
{
    // Only bits up to the highest set one exist; clearing above it changes nothing.
    const auto bits = juce::Range<int64> ((int64) start, (int64) start + juce::jmax (0, count))
                          .getIntersectionWith ({ 0, (int64) n.getHighestBit() + 1 });

    // The bounds were fixed before the loop, so a huge count costs no more steps than the number
    // has bits.
    for (auto b = bits.getEnd(); --b >= bits.getStart();)
        n.clearBit ((int) b);
}

void VorelLuaBigIntegerChecks::setBitAt (BigInteger& n, int bit, bool value) const
{
    if (bit < 0)
        return;

    // Clearing is handled ahead of the limit, because it stores nothing and so is harmless at any
    // position.
    if (! value)
    {
        n.clearBit (bit);
        return;
    }

    if (bit >= maxBits)
    {
        refuse ("setBit bit: " + juce::String (bit) + " is beyond the limit of " + juce::String (maxBits) + " bits");
        return;
    }

    n.setBit (bit);
}

bool VorelLuaBigIntegerChecks::getBitAt (const BigInteger& n, int bit) const
{
    return n[bit];
}

void VorelLuaBigIntegerChecks::setBits (BigInteger& n, int start, int count, bool value) const
{
    if (! value)
    {
        clearBits (n, start, count);
        return;
    }

    // Bits below 0 do not exist: the part of the range above it is set.
    const auto end = (int64) start + juce::jmax (0, count);
    // Start -3 with count 5 ends at 2 and sets bits 0 and 1. Raising the start beforehand keeps
    // the negative part from being logged; only bits above the limit are.
    const auto bits = bitsWithin ("setRange", juce::jmax ((int64) 0, (int64) start), end);

    if (! bits.isEmpty())
        n.setRange ((int) bits.getStart(), (int) bits.getLength(), true);
}

void VorelLuaBigIntegerChecks::insertBitAt (BigInteger& n, int bit, bool value) const
{
    if (bit < 0)
        return;

    // Inserting moves the higher bits up by one, so the result can be one bit longer than the
    // number, or reach the new bit itself: bit 10 in a 4-bit number needs 11 bits.
    if (bitsAllowed ("insertBit", 0, juce::jmax ((int64) bit, bitsOf (n)) + 1))
        n.insertBit (bit, value);
}

juce::uint32 VorelLuaBigIntegerChecks::getBitRangeAsInt (const BigInteger& n, int start, int count) const
{
    // The result is a single 32-bit word, so a larger count is cut to 32.
    count = juce::jmin (count, 32);

    if (start < 0)
    {
        refuse ("getBitRangeAsInt start: " + juce::String (start) + " is negative");
        return 0;
    }

    return count > 0 ? n.getBitRangeAsInt (start, count) : 0;
}

juce::BigInteger VorelLuaBigIntegerChecks::getBitRange (const BigInteger& n, int start, int count) const
{
    if (start < 0)
    {
        refuse ("getBitRange start: " + juce::String (start) + " is negative");
        return {};
    }

    return n.getBitRange (start, juce::jmax (0, count));
}

void VorelLuaBigIntegerChecks::setBitRangeAsInt (BigInteger& n, int start, int count, juce::uint32 value) const
{
    const auto bits = bitsWithin ("setBitRangeAsInt", start, (int64) start + juce::jlimit (0, 32, count));

    if (bits.isEmpty())
        return;

    // Bits of the value that fall below position 0 are dropped from its low end: start -4, count 8
    // and value 0xab write 0xa to bits 0 to 3. C++ does not define shifting a 32-bit value by 32
    // or more, hence the guard.
    const auto skipped = (int) (bits.getStart() - start);
    n.setBitRangeAsInt ((int) bits.getStart(), (int) bits.getLength(), skipped >= 32 ? 0u : value >> skipped);
}

void VorelLuaBigIntegerChecks::shiftBitsBy (BigInteger& n, int bits, int startBit) const
{
    if (n.getHighestBit() < 0 || bits == 0)
        return;

    // The limit matters for shifts upwards, which move the highest bit by that amount. The
    // smallest int is refused because its negation, the distance of a shift downwards, does not
    // fit an int.
    if (startBit < 0 || (int64) n.getHighestBit() + bits >= maxBits || bits == std::numeric_limits<int>::min())
    {
        refuse ("shiftBits by " + juce::String (bits) + " from bit " + juce::String (startBit)
                  + " reaches outside 0 to " + juce::String (maxBits) + ", nothing is shifted");
        return;
    }

    n.shiftBits (bits, startBit);
}

int VorelLuaBigIntegerChecks::findNextSetBit (const BigInteger& n, int start) const
{
    if (start < 0)
    {
        refuse ("findNextSetBit start: " + juce::String (start) + " is negative");
        return -1;
    }

    // The framework also answers -1 when no set bit follows, so a caller cannot tell that from a
    // refused start.
    return n.findNextSetBit (start);
}

int VorelLuaBigIntegerChecks::findNextClearBit (const BigInteger& n, int start) const
{
    if (start < 0)
    {
        refuse ("findNextClearBit start: " + juce::String (start) + " is negative");
        return -1;
    }

    return n.findNextClearBit (start);
}

//==============================================================================
juce::BigInteger VorelLuaBigIntegerChecks::add (const BigInteger& a, const BigInteger& b) const
{
    // A sum needs at most one bit more than the longer number: 7 + 1 = 8 goes from 3 bits to 4. A
    // refusal gives zero.
    if (! bitsAllowed ("operator+", 0, juce::jmax (bitsOf (a), bitsOf (b)) + 1))
        return {};

    return a + b;
}

juce::BigInteger VorelLuaBigIntegerChecks::subtract (const BigInteger& a, const BigInteger& b) const
{
    // The same bound as for a sum, since subtracting a number of opposite sign adds the
    // magnitudes.
    if (! bitsAllowed ("operator-", 0, juce::jmax (bitsOf (a), bitsOf (b)) + 1))
        return {};

    return a - b;
}

juce::BigInteger VorelLuaBigIntegerChecks::multiply (const BigInteger& a, const BigInteger& b) const
{
    if (a.isZero() || b.isZero())
        return {};

    // A product has at most as many bits as both factors together: 15 * 15 = 225 takes 8. The
    // length is tested first, so a call logs one refusal at most.
    if (! bitsAllowed ("operator*", 0, bitsOf (a) + bitsOf (b)) || ! workAllowed ("operator*", wordsOf (a) * wordsOf (b)))
        return {};

    return a * b;
}

juce::BigInteger VorelLuaBigIntegerChecks::divide (const BigInteger& a, const BigInteger& b) const
{
    // A zero divisor counts as no work and is passed on to the framework.
    if (! workAllowed ("operator/", divisionWork (a, b)))
        return {};

    return a / b;
}

void VorelLuaBigIntegerChecks::divideBy (BigInteger& n, const BigInteger& divisor, BigInteger& remainder) const
{
    if (! workAllowed ("divideBy", divisionWork (n, divisor)))
        return;

    // The framework cannot give the remainder in the number divided: a copy is divided then.
    if (&remainder == &n)
    {
        // The quotient is thrown away here, since the caller asked for the remainder in the same
        // object.
        BigInteger quotient (n), rest;
        quotient.divideBy (divisor, rest);
        n = rest;
        return;
    }

    n.divideBy (divisor, remainder);
}

juce::BigInteger VorelLuaBigIntegerChecks::greatestCommonDivisor (const BigInteger& a, const BigInteger& b) const
{
    const auto bits = juce::jmax (bitsOf (a), bitsOf (b));

    // Allows one step for each bit of the longer number, each with three passes over its words: 64
    // bits count as 64 * 3 * 3 = 576.
    if (! workAllowed ("findGreatestCommonDivisor", bits * (bits / 32 + 1) * 3))
        return {};

    return a.findGreatestCommonDivisor (b);
}

void VorelLuaBigIntegerChecks::exponentModulo (BigInteger& n, const BigInteger& exponent, const BigInteger& modulus) const
{
    // One squaring, one multiplication and one remainder of twice the modulus' length per bit.
    const auto bits = bitsOf (modulus);
    const auto words = wordsOf (modulus);
    // The first two terms cover reducing the number and the exponent by the modulus, which is why
    // the loop is counted by the modulus' bits. A 64-bit modulus adds 64 * (8 + 1560) = 100352.
    const auto work = divisionWork (n, modulus) + divisionWork (exponent, modulus)
                        + bits * (2 * words * words + 2 * (bits + 1) * 2 * words * 3);

    if (workAllowed ("exponentModulo", work))
        n.exponentModulo (exponent, modulus);
}

void VorelLuaBigIntegerChecks::inverseModulo (BigInteger& n, const BigInteger& modulus) const
{
    // Euclid's steps: about as many as the modulus has bits, each a division and two products.
    const auto bits = bitsOf (modulus);
    const auto work = divisionWork (n, modulus) + bits * (bits / 32 + 1) * 12;

    if (workAllowed ("inverseModulo", work))
        n.inverseModulo (modulus);
}

//==============================================================================
juce::String VorelLuaBigIntegerChecks::toText (const BigInteger& n, int base, int minimumLength) const
{
    if (base != 2 && base != 8 && base != 10 && base != 16)
    {
        refuse ("toString base: " + juce::String (base) + " is not one of 2, 8, 10 and 16");
        return {};
    }

    // Only decimal text is put to the work limit: its cost grows with the square of the length,
    // while the other bases read each digit straight from its bits.
    if (base == 10 && ! workAllowed ("toString", decimalWork (bitsOf (n))))
        return {};

    std::string digits;

    if (base == 10)
    {
        // Nine digits at a time, lowest first: each pass divides the words by 10^9.
        auto words = wordsFrom (n);

        while (! words.empty())
        {
            uint64 rest = 0;

            for (size_t i = words.size(); i-- > 0;)
            {
                // rest stays below 10^9, so the quotient fits 32 bits. For 1234567890 the first
                // pass leaves the word 1 and rest 234567890, the second rest 1.
                const auto current = (rest << 32) | words[i];
                words[i] = (uint32) (current / 1000000000u);
                rest = current % 1000000000u;
            }

            while (! words.empty() && words.back() == 0)
                words.pop_back();

            // While higher words remain, all nine digits are written, zeros included; the last
            // pass stops at its highest digit. Zero therefore yields no digits at all, and only
            // the padding below can make it visible.
            for (int d = 0; d < 9 && (rest != 0 || ! words.empty()); ++d)
            {
                digits.push_back ((char) ('0' + rest % 10));
                rest /= 10;
            }
        }

        std::reverse (digits.begin(), digits.end());
    }
    else
    {
        static const char hexDigits[] = "0123456789abcdef";
        const int step = bitsPerDigit (base);
        // Rounded up, so the top digit may cover fewer bits: 26 has 5 bits and gives two octal
        // digits, "32".
        const auto count = (bitsOf (n) + step - 1) / step;
        digits.reserve ((size_t) count);

        for (auto i = count; --i >= 0;)
            digits.push_back (hexDigits[n.getBitRangeAsInt ((int) (i * step), step)]);
    }

    // Padding beyond the number's own digits is kept to a sane length.
    const auto padding = juce::jlimit (0, maxBits, minimumLength) - (int) digits.size();

    if (padding > 0)
        digits.insert (0, (size_t) padding, '0');

    // The sign goes on after the padding and is not counted in it: -5 with a minimum length of 3
    // becomes "-005".
    if (n.isNegative())
        digits.insert (0, 1, '-');

    return juce::String (digits);
}

void VorelLuaBigIntegerChecks::parseText (BigInteger& n, const juce::String& text, int base) const
{
    if (base != 2 && base != 8 && base != 10 && base != 16)
    {
        refuse ("parseString base: " + juce::String (base) + " is not one of 2, 8, 10 and 16");
        return;
    }

    // As the framework reads it: white space, an optional minus, then the digits, anything else skipped.
    auto t = text.getCharPointer().findEndOfWhitespace();
    // Only a minus directly after the white space counts. It is not stepped over here; the loop
    // drops it like any other character that is no digit.
    const bool negative = *t == (juce::juce_wchar) '-';
    std::vector<juce::uint8> values;

    for (juce::juce_wchar c; (c = t.getAndAdvance()) != 0;)
    {
        const auto digit = juce::CharacterFunctions::getHexDigitValue (c);

        // Digits too large for the base are skipped as well: "1,234" reads as 1234 in base 10, and
        // "19" as 1 in base 8.
        if (digit >= 0 && digit < base)
            values.push_back ((juce::uint8) digit);
    }

    // Leading zeros count for nothing.
    size_t first = 0;

    while (first < values.size() && values[first] == 0)
        ++first;

    const auto length = (int64) (values.size() - first);
    // For decimals this is an upper bound, as a digit holds slightly less than 3.322 bits: 10
    // digits count as 34 bits.
    const auto bits = base == 10 ? length * 33220 / 10000 + 1 : length * bitsPerDigit (base);

    // Both checks run before the number is touched, so refused text leaves its old value in place.
    if (! bitsAllowed ("parseString", 0, bits) || (base == 10 && ! workAllowed ("parseString", decimalWork (bits))))
        return;

    std::vector<uint32> words;

    if (base == 10)
    {
        // Nine digits at a time: each step multiplies the words by 10^k and adds them.
        for (size_t i = first; i < values.size();)
        {
            // The last group may be shorter, and scale follows it: "12345678901" is read as
            // 123456789, then as 1 with scale 100.
            uint32 chunk = 0, scale = 1;

            for (int d = 0; d < 9 && i < values.size(); ++d, ++i)
            {
                chunk = chunk * 10 + values[i];
                scale *= 10;
            }

            // The new digits enter as the first carry. With no words yet, the loop does nothing
            // and the carry becomes the first word.
            uint64 carry = chunk;

            for (auto& w : words)
            {
                const auto product = (uint64) w * scale + carry;
                w = (uint32) product;
                carry = product >> 32;
            }

            if (carry != 0)
                words.push_back ((uint32) carry);
        }
    }
    else
    {
        // Lowest digit first; a digit of base 8 may straddle two words.
        const int step = bitsPerDigit (base);
        // The extra word at the end is needed because the loop below writes to the word after the
        // current one for every digit, even when that part is 0.
        words.assign ((size_t) (bits + 31) / 32 + 1, 0);
        int64 bit = 0;

        for (size_t i = values.size(); i-- > first; bit += step)
        {
            // An octal 7 at bit 30 puts two bits into this word and the third into bit 0 of the
            // next.
            const auto shifted = (uint64) values[i] << (bit & 31);
            words[(size_t) (bit >> 5)] |= (uint32) shifted;
            words[(size_t) (bit >> 5) + 1] |= (uint32) (shifted >> 32);
        }
    }

    loadWords (n, words);
    // This has to follow loadWords, which resets the sign.
    n.setNegative (negative);
}

void VorelLuaBigIntegerChecks::loadFromMemoryBlock (BigInteger& n, const juce::MemoryBlock& data) const
{
    if (bitsAllowed ("loadFromMemoryBlock", 0, (int64) data.getSize() * 8))
        n.loadFromMemoryBlock (data);
}

void VorelLuaBigIntegerChecks::fillBitsRandomly (juce::Random& random, BigInteger& n, int startBit, int count) const
{
    // A count of 0 or less does nothing and is not logged; a range partly outside the limit fills
    // no bits at all.
    if (count > 0 && bitsAllowed ("fillBitsRandomly", startBit, count))
        random.fillBitsRandomly (n, startBit, count);
}
