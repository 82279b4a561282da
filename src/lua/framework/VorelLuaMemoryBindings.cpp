// Script classes of memory blocks, sparse sets of integers and big integers.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LMemoryBlock.h"
#include "lua/framework/LSparseSet.h"
#include "lua/framework/LBigInteger.h"

namespace
{
    using juce::BigInteger;

    // The remainder may not be the number being divided: divide a copy then.
    void divideBy (BigInteger& self, const BigInteger& divisor, BigInteger& remainder)
    {
        if (&remainder == &self)
        {
            BigInteger quotient (self), rest;
            quotient.divideBy (divisor, rest);
            self = rest;
            return;
        }

        self.divideBy (divisor, remainder);
    }

    BigInteger getBitRange (const BigInteger& self, int startBit, int numBits)
    {
        return self.getBitRange (startBit, numBits);
    }
}

void VorelLuaManager::wrapMemoryBlock (lua_State* L)
{
    using namespace luabind;
    using juce::MemoryBlock;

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

void VorelLuaManager::wrapBigInteger (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<BigInteger> ("JUCEBigInteger"),

        class_<LBigInteger, BigInteger> ("BigInteger")
            .def (constructor<>())
            .def (constructor<int>())
            .def (self + other<const BigInteger&>())
            .def (self - other<const BigInteger&>())
            .def (self * other<const BigInteger&>())
            .def (self / other<const BigInteger&>())
            .def (self < other<const BigInteger&>())
            .def (self <= other<const BigInteger&>())
            .def (self == other<const BigInteger&>())
            .def ("swapWith", static_cast<void (BigInteger::*) (BigInteger&)> (&BigInteger::swapWith))
            .def ("isZero", static_cast<bool (BigInteger::*)() const> (&BigInteger::isZero))
            .def ("isOne", static_cast<bool (BigInteger::*)() const> (&BigInteger::isOne))
            .def ("toInteger", static_cast<int (BigInteger::*)() const> (&BigInteger::toInteger))
            .def ("clear", static_cast<BigInteger& (BigInteger::*)()> (&BigInteger::clear), discard_result)
            .def ("clearBit", static_cast<BigInteger& (BigInteger::*) (int)> (&BigInteger::clearBit), discard_result)
            .def ("setBit", static_cast<BigInteger& (BigInteger::*) (int)> (&BigInteger::setBit), discard_result)
            .def ("setBit", static_cast<BigInteger& (BigInteger::*) (int, bool)> (&BigInteger::setBit), discard_result)
            .def ("setRange", &BigInteger::setRange, discard_result)
            .def ("insertBit", &BigInteger::insertBit, discard_result)
            .def ("getBitRange", &getBitRange)
            .def ("getBitRangeAsInt", static_cast<juce::uint32 (BigInteger::*) (int, int) const> (&BigInteger::getBitRangeAsInt))
            .def ("setBitRangeAsInt", &BigInteger::setBitRangeAsInt, discard_result)
            .def ("shiftBits", &BigInteger::shiftBits, discard_result)
            .def ("countNumberOfSetBits", static_cast<int (BigInteger::*)() const> (&BigInteger::countNumberOfSetBits))
            .def ("findNextSetBit", static_cast<int (BigInteger::*) (int) const> (&BigInteger::findNextSetBit))
            .def ("findNextClearBit", static_cast<int (BigInteger::*) (int) const> (&BigInteger::findNextClearBit))
            .def ("getHighestBit", static_cast<int (BigInteger::*)() const> (&BigInteger::getHighestBit))
            .def ("compare", static_cast<int (BigInteger::*) (const BigInteger&) const> (&BigInteger::compare))
            .def ("compareAbsolute", static_cast<int (BigInteger::*) (const BigInteger&) const> (&BigInteger::compareAbsolute))
            .def ("divideBy", &divideBy)
            .def ("findGreatestCommonDivisor", &BigInteger::findGreatestCommonDivisor)
            .def ("exponentModulo", &BigInteger::exponentModulo)
            .def ("inverseModulo", &BigInteger::inverseModulo)
            .def ("isNegative", static_cast<bool (BigInteger::*)() const> (&BigInteger::isNegative))
            .def ("setNegative", static_cast<void (BigInteger::*) (bool)> (&BigInteger::setNegative))
            .def ("negate", static_cast<void (BigInteger::*)()> (&BigInteger::negate))
            .def ("toString", &BigInteger::toString)
            .def ("parseString", &BigInteger::parseString)
            .def ("toMemoryBlock", &BigInteger::toMemoryBlock)
            .def ("loadFromMemoryBlock", &BigInteger::loadFromMemoryBlock)
    ];
}
