// Script classes of memory blocks, sparse sets of integers and big integers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMemoryBlock.h"
#include "lua/framework/LSparseSet.h"
#include "lua/framework/LBigInteger.h"
#include "lua/VorelLuaBigIntegerChecks.h"

namespace
{
    using juce::BigInteger;

    // Every member that takes a bit position, a count or another number goes through the checks that
    // the hardened class has as well.
    const VorelLuaBigIntegerChecks checks ("BigInteger");

    // As the framework's operators were bound: the left operand is a script's own number, the result
    // a plain framework number.
    BigInteger add (const LBigInteger& a, const BigInteger& b)         { return checks.add (a, b); }
    // The order of the operands counts, and the result may be negative: 3 - 5 gives -2.
    BigInteger subtract (const LBigInteger& a, const BigInteger& b)    { return checks.subtract (a, b); }
    // A product can be as long as both operands together: two numbers of 1000 bits can give one of
    // 2000, so repeated multiplying grows fast.
    BigInteger multiply (const LBigInteger& a, const BigInteger& b)    { return checks.multiply (a, b); }
    // Gives the whole quotient and drops the remainder: 7 / 2 is 3. divideBy gives both.
    BigInteger divide (const LBigInteger& a, const BigInteger& b)      { return checks.divide (a, b); }
    // Changes the script's number in place, as the other functions here without a result do. Bit 0
    // is the lowest: clearing it in 5 leaves 4.
    void clearBit (BigInteger& n, int bit)                             { checks.clearBitAt (n, bit); }
    void setBit (BigInteger& n, int bit)                               { checks.setBitAt (n, bit, true); }
    // The second form of the script's setBit. With false it clears the bit: bit 2 of 5 set to
    // false leaves 1.
    void setBitTo (BigInteger& n, int bit, bool value)                 { checks.setBitAt (n, bit, value); }
    // Takes a start and a count, not an end: start 4 and count 3 set bits 4, 5 and 6, which makes
    // 112 out of 0.
    void setRange (BigInteger& n, int start, int count, bool value)    { checks.setBits (n, start, count, value); }
    // The bits from this position upwards move up by one to make room: inserting a set bit at 1
    // turns 5 (binary 101) into 11 (binary 1011).
    void insertBit (BigInteger& n, int bit, bool value)                { checks.insertBitAt (n, bit, value); }
    // The bits come back moved down to position 0: start 2 and count 3 of 52 (binary 110100) give
    // 5 (binary 101).
    BigInteger getBitRange (const BigInteger& n, int start, int count) { return checks.getBitRange (n, start, count); }
    // The result has room for 32 bits; longer ranges need getBitRange.
    juce::uint32 getBitRangeAsInt (const BigInteger& n, int start, int count)  { return checks.getBitRangeAsInt (n, start, count); }
    // Writes the lowest bits of v, as many as the count says: value 3 at start 4 with count 4
    // turns 0 into 48.
    void setBitRangeAsInt (BigInteger& n, int start, int count, juce::uint32 v) { checks.setBitRangeAsInt (n, start, count, v); }
    // A positive number of bits moves up, a negative one down: 5 becomes 10 with 1 and 2 with -1,
    // from start bit 0. Bits below the start bit stay where they are.
    void shiftBits (BigInteger& n, int bits, int startBit)             { checks.shiftBitsBy (n, bits, startBit); }
    // The start position is looked at too. For 8 the answer from 0 is 3, and from 4 it is -1, as
    // no set bit follows.
    int findNextSetBit (const BigInteger& n, int start)                { return checks.findNextSetBit (n, start); }
    // Bits above the highest set one count as clear, so for 7 the answer from 0 is 3.
    int findNextClearBit (const BigInteger& n, int start)              { return checks.findNextClearBit (n, start); }
    // Both results come back through the arguments: n becomes the quotient and r the remainder,
    // whatever it held before. 17 divided by 5 leaves 3 in n and 2 in r.
    void divideBy (BigInteger& n, const BigInteger& d, BigInteger& r)  { checks.divideBy (n, d, r); }
    BigInteger greatestCommonDivisor (const BigInteger& a, const BigInteger& b) { return checks.greatestCommonDivisor (a, b); }
    // Replaces n by its power e, reduced modulo m: 3 with exponent 4 and modulus 5 becomes 1,
    // since 81 is 16 * 5 + 1.
    void exponentModulo (BigInteger& n, const BigInteger& e, const BigInteger& m) { checks.exponentModulo (n, e, m); }
    // Replaces n by the number that multiplied by it leaves 1 modulo m: 3 becomes 5 for modulus 7,
    // as 15 is 2 * 7 + 1. Such a number exists only if n and m have no common factor.
    void inverseModulo (BigInteger& n, const BigInteger& m)            { checks.inverseModulo (n, m); }
    // Shorter results are filled up with zeros on the left: 10 in base 16 with minimum length 4
    // gives 000a.
    juce::String toText (const BigInteger& n, int base, int minimumLength)     { return checks.toText (n, base, minimumLength); }
    void parseText (BigInteger& n, const juce::String& text, int base) { checks.parseText (n, text, base); }
    // The first byte holds the lowest bits: the bytes 1 and 2 give 513, which is 1 + 2 * 256.
    void loadFromMemoryBlock (BigInteger& n, const juce::MemoryBlock& data)   { checks.loadFromMemoryBlock (n, data); }
}

// The framework's class is registered without members, as the base that lets a script's block be
// passed wherever a plain MemoryBlock is expected.
void VorelLuaManager::wrapMemoryBlock (lua_State* L)
{
    using namespace luabind;
    using juce::MemoryBlock;

    // The base stands first in the list because the derived class refers to it. fromLuaTable is in
    // the scope part: it is called on the class, without a block.
    module (L)
    [
        class_<MemoryBlock> ("JMemoryBlock"),

        class_<LMemoryBlock, MemoryBlock> ("MemoryBlock")
            .def (constructor<>())
            .def (constructor<size_t, bool>())
            .def (constructor<const MemoryBlock&>())
            .def (constructor<const luabind::object&>())
            .def (constructor<const juce::String&>())
            .scope
            [
                def ("fromLuaTable", &LMemoryBlock::fromLuaTable)
            ]
            .def ("insertIntoTable", &LMemoryBlock::insertIntoTable)
            .def ("createFromTable", &LMemoryBlock::createFromTable)
            .def ("getByte", &LMemoryBlock::getByte)
            .def ("setByte", &LMemoryBlock::setByte)
            .def ("getRange", &LMemoryBlock::getRange)
            .def ("toHexString", &LMemoryBlock::toHexString)
            .def ("getData", &LMemoryBlock::getData)
            .def ("getSize", &LMemoryBlock::getSize)
            .def ("setSize", &MemoryBlock::setSize)
            .def ("ensureSize", &MemoryBlock::ensureSize)
            .def ("fillWith", static_cast<void (MemoryBlock::*) (juce::uint8)> (&MemoryBlock::fillWith))
            .def ("append", &LMemoryBlock::append)
            .def ("replaceWith", &LMemoryBlock::replaceWith)
            .def ("insert", static_cast<void (LMemoryBlock::*) (const MemoryBlock&, int)> (&LMemoryBlock::insert))
            .def ("insert", static_cast<void (LMemoryBlock::*) (const MemoryBlock&, int, int)> (&LMemoryBlock::insert))
            .def ("removeSection", &LMemoryBlock::removeSection)
            .def ("copyFrom", &LMemoryBlock::copyFrom)
            .def ("copyTo", &LMemoryBlock::copyTo)
            .def ("swapWith", static_cast<void (MemoryBlock::*) (MemoryBlock&)> (&MemoryBlock::swapWith))
            .def ("toString", &MemoryBlock::toString)
            .def ("loadFromHexString", &MemoryBlock::loadFromHexString)
            .def ("setBitRange", &LMemoryBlock::setBitRange)
            .def ("getBitRange", &LMemoryBlock::getBitRange)
            .def ("toBase64Encoding", &MemoryBlock::toBase64Encoding)
            .def ("fromBase64Encoding", &LMemoryBlock::fromBase64Encoding)
            .def ("toLuaTable", &LMemoryBlock::toLuaTable)
    ];
}

void VorelLuaManager::wrapSparseSet (lua_State* L)
{
    using namespace luabind;
    using IntSet = juce::SparseSet<int>;
    using IntRange = juce::Range<int>;

    // Ranges exclude their end, and ranges that touch are joined: adding 0 to 5 and then 5 to 8
    // leaves one range, while size counts the 8 values in it.
    module (L)
    [
        class_<IntSet> ("JSparseSet"),

        class_<LSparseSet, IntSet> ("SparseSet")
            .def (constructor<>())
            .def (constructor<const IntSet&>())
            .def ("clear", &IntSet::clear)
            .def ("isEmpty", static_cast<bool (IntSet::*)() const> (&IntSet::isEmpty))
            .def ("size", static_cast<int (IntSet::*)() const> (&IntSet::size))
            .def ("contains", static_cast<bool (IntSet::*) (int) const> (&IntSet::contains))
            .def ("getNumRanges", static_cast<int (IntSet::*)() const> (&IntSet::getNumRanges))
            .def ("getRange", static_cast<IntRange (IntSet::*) (int) const> (&IntSet::getRange))
            .def ("getTotalRange", static_cast<IntRange (IntSet::*)() const> (&IntSet::getTotalRange))
            .def ("addRange", &IntSet::addRange)
            .def ("removeRange", &IntSet::removeRange)
            .def ("invertRange", &IntSet::invertRange)
            .def ("overlapsRange", static_cast<bool (IntSet::*) (IntRange) const> (&IntSet::overlapsRange))
            .def ("containsRange", static_cast<bool (IntSet::*) (IntRange) const> (&IntSet::containsRange))
            .def ("get", &LSparseSet::get)
    ];
}

// The plain class has to be registered although it has no members: luabind needs it to hand the
// results of the arithmetic functions to Lua.
void VorelLuaManager::wrapBigInteger (lua_State* L)
{
    using namespace luabind;

    // Three comparisons are enough, since Lua makes > and >= by swapping the operands and ~= by
    // negating ==. clear returns a reference to the number itself, which discard_result keeps from
    // being passed on to the script.
    module (L)
    [
        class_<BigInteger> ("JUCEBigInteger"),

        class_<LBigInteger, BigInteger> ("BigInteger")
            .def (constructor<>())
            .def (constructor<int>())
            .def ("__add", &add)
            .def ("__sub", &subtract)
            .def ("__mul", &multiply)
            .def ("__div", &divide)
            .def (self < other<const BigInteger&>())
            .def (self <= other<const BigInteger&>())
            .def (self == other<const BigInteger&>())
            .def ("swapWith", static_cast<void (BigInteger::*) (BigInteger&)> (&BigInteger::swapWith))
            .def ("isZero", static_cast<bool (BigInteger::*)() const> (&BigInteger::isZero))
            .def ("isOne", static_cast<bool (BigInteger::*)() const> (&BigInteger::isOne))
            .def ("toInteger", static_cast<int (BigInteger::*)() const> (&BigInteger::toInteger))
            .def ("clear", static_cast<BigInteger& (BigInteger::*)()> (&BigInteger::clear), discard_result)
            .def ("clearBit", &clearBit)
            .def ("setBit", &setBit)
            .def ("setBit", &setBitTo)
            .def ("setRange", &setRange)
            .def ("insertBit", &insertBit)
            .def ("getBitRange", &getBitRange)
            .def ("getBitRangeAsInt", &getBitRangeAsInt)
            .def ("setBitRangeAsInt", &setBitRangeAsInt)
            .def ("shiftBits", &shiftBits)
            .def ("countNumberOfSetBits", static_cast<int (BigInteger::*)() const> (&BigInteger::countNumberOfSetBits))
            .def ("findNextSetBit", &findNextSetBit)
            .def ("findNextClearBit", &findNextClearBit)
            .def ("getHighestBit", static_cast<int (BigInteger::*)() const> (&BigInteger::getHighestBit))
            .def ("compare", static_cast<int (BigInteger::*) (const BigInteger&) const> (&BigInteger::compare))
            .def ("compareAbsolute", static_cast<int (BigInteger::*) (const BigInteger&) const> (&BigInteger::compareAbsolute))
            .def ("divideBy", &divideBy)
            .def ("findGreatestCommonDivisor", &greatestCommonDivisor)
            .def ("exponentModulo", &exponentModulo)
            .def ("inverseModulo", &inverseModulo)
            .def ("isNegative", static_cast<bool (BigInteger::*)() const> (&BigInteger::isNegative))
            .def ("setNegative", static_cast<void (BigInteger::*) (bool)> (&BigInteger::setNegative))
            .def ("negate", static_cast<void (BigInteger::*)()> (&BigInteger::negate))
            .def ("toString", &toText)
            .def ("parseString", &parseText)
            .def ("toMemoryBlock", &BigInteger::toMemoryBlock)
            .def ("loadFromMemoryBlock", &loadFromMemoryBlock)
    ];
}
