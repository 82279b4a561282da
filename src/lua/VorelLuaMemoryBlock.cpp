/*
 * Gives scripts a resizable byte block on top of juce::MemoryBlock, with int positions and counts
 * checked before raw memory is touched. Single-byte access outside the block is logged and has no
 * effect, while a negative size throws. The three members that copy between blocks first pass
 * their count through one shared helper, then fit the offset to the block in their own way. The
 * int getSize hides the base class's, so size arithmetic here names juce::MemoryBlock::getSize
 * explicitly.
 */
#include "lua/VorelLuaMemoryBlock.h"
#include "lua/VorelLuaTableHelpers.h"
#include "core/VorelLog.h"
#include "core/VorelTextHelpers.h"
#include <cstring>

namespace
{
    void logBounds (const juce::String& text)
    {
        VorelLog::log ("VorelLuaMemoryBlock::" + text, VorelLogLevel::LuaError);
    }

    // The count of bytes that may be taken from (or given to) a block of that size; logs a cut.
    int countWithin (const char* member, int count, size_t otherSize)
    {
        // Must come before the cast below, where -1 would turn into a huge size_t and be cut to
        // the whole other block instead of to nothing.
        if (count < 0)
        {
            logBounds (juce::String (member) + " count: " + juce::String (count) + " is negative, nothing is copied");
            return 0;
        }

        if ((size_t) count > otherSize)
        {
            logBounds (juce::String (member) + " count: " + juce::String (count) + " is beyond the size of the other memory block: "
                         + juce::String ((juce::int64) otherSize) + ", the copy is cut to that size");
            return (int) otherSize;
        }

        return count;
    }
}

VorelLuaMemoryBlock::VorelLuaMemoryBlock (int size, bool initialiseToZero)
{
    // Checked before the cast to size_t, which would turn -1 into an enormous allocation. getRange
    // relies on this check for its own size argument.
    if (size < 0)
        throw std::runtime_error ("VorelLuaMemoryBlock: a block of a negative size (" + std::to_string (size) + ") can't be made");

    setSize ((size_t) size, initialiseToZero);
}

VorelLuaMemoryBlock::VorelLuaMemoryBlock (const luabind::object& luaTable)
    : juce::MemoryBlock (luaTableToMemoryBlock (luaTable))
{
}

int VorelLuaMemoryBlock::getByte (int position) const
{
    // The unsigned cast covers both ends in one comparison: -1 becomes 4294967295, which is beyond
    // any size getSize can return.
    if ((unsigned int) position >= (unsigned int) getSize())
    {
        logBounds ("getByte position: " + juce::String (position) + " is beyond bounds of this memory block with size: "
                     + juce::String (getSize()));
        return 0;
    }

    return (int) static_cast<const juce::uint8*> (getData())[position];
}

void VorelLuaMemoryBlock::setByte (int position, int value)
{
    if ((unsigned int) position >= (unsigned int) getSize())
    {
        logBounds ("setByte position: " + juce::String (position) + " is beyond bounds of this memory block with size: "
                     + juce::String (getSize()));
        return;
    }

    // Only the low eight bits are kept, so 256 stores 0 and -1 stores 255.
    static_cast<juce::uint8*> (getData())[position] = (juce::uint8) (value & 0xff);
}

void VorelLuaMemoryBlock::appendByte (juce::uint8 byte)
{
    append (&byte, 1);
}

void VorelLuaMemoryBlock::appendTable (const VorelLuaObjectWrapper& table)
{
    appendLuaTableToMemoryBlock (table.getObject(), *this);
}

// The result has the requested size even where this block has no bytes for it: start 2 and size 5
// on a 4-byte block give bytes 2 and 3, then three zeros. A negative size throws from the
// constructor.
VorelLuaMemoryBlock VorelLuaMemoryBlock::getRange (int start, int size) const
{
    VorelLuaMemoryBlock range (size, true);

    // A negative start copies nothing; the copy stops at this block's end.
    for (juce::int64 i = 0; start >= 0 && i < size && start + i < (juce::int64) juce::MemoryBlock::getSize(); ++i)
        range[(size_t) i] = (*this)[(size_t) (start + i)];

    return range;
}

juce::String VorelLuaMemoryBlock::toHexString (int groupSize) const
{
    // A negative group size becomes 0, which writes the digits without spaces.
    return juce::String::toHexString (getData(), (int) juce::MemoryBlock::getSize(), juce::jmax (0, groupSize));
}

juce::String VorelLuaMemoryBlock::toString() const
{
    const auto* bytes = static_cast<const char*> (getData());
    const auto size = juce::MemoryBlock::getSize();
    size_t length = 0;

    // The size is tested first because the block need not end in a zero byte; text stops at the
    // first zero or at the end.
    while (length < size && bytes[length] != 0)
        ++length;

    return juce::String::fromUTF8 (bytes, (int) length);
}

int VorelLuaMemoryBlock::getSize() const
{
    // Sizes beyond the int range are reported as the largest int, so that they never appear
    // negative to scripts.
    return (int) juce::jmin (juce::MemoryBlock::getSize(), (size_t) std::numeric_limits<int>::max());
}

void VorelLuaMemoryBlock::loadFromHexString (const juce::String& text)
{
    juce::MemoryBlock::loadFromHexString (text);
}

juce::String VorelLuaMemoryBlock::toSafeString() const
{
    return textToSafeString (toString(), false);
}

void VorelLuaMemoryBlock::copyFrom (const VorelLuaMemoryBlock& source, int destinationOffset, int count)
{
    // A negative offset skips that many bytes of the source and adds them to the count; the bytes
    // read stay inside the source and the bytes written inside this block.
    juce::int64 sourceStart = 0, destination = destinationOffset;
    juce::int64 n = countWithin ("copyFrom", count, source.juce::MemoryBlock::getSize());

    if (n == 0)
        return;

    if (destination < 0)
    {
        // With offset -2 and count 4, reading starts at source byte 2, n becomes 6 and writing
        // starts at 0. The 64-bit values keep the negation and the sum from overflowing.
        sourceStart = -destination;
        n += sourceStart;
        destination = 0;
    }

    n = juce::jmin (n, (juce::int64) source.juce::MemoryBlock::getSize() - sourceStart,
                    (juce::int64) juce::MemoryBlock::getSize() - destination);

    // n is negative when the destination lies past the end, so it is tested before the cast.
    // memmove allows the source to be this same block with overlapping ranges.
    if (n > 0)
        std::memmove (static_cast<char*> (getData()) + destination,
                      static_cast<const char*> (source.getData()) + sourceStart, (size_t) n);
}

void VorelLuaMemoryBlock::copyTo (VorelLuaMemoryBlock& destination, int sourceOffset, int count) const
{
    // Positions before this block's start or past its end give zero bytes.
    const int n = countWithin ("copyTo", count, destination.juce::MemoryBlock::getSize());
    // Bytes are gathered in a zeroed buffer first, so the destination may be this block itself.
    // Offset -1 with count 3 writes a zero, then bytes 0 and 1, at the destination's start.
    juce::MemoryBlock bytes ((size_t) n, true);
    const auto size = (juce::int64) juce::MemoryBlock::getSize();

    for (int i = 0; i < n; ++i)
    {
        const auto position = (juce::int64) sourceOffset + i;

        if (position >= 0 && position < size)
            bytes[(size_t) i] = (*this)[(size_t) position];
    }

    if (n > 0)
        std::memcpy (destination.getData(), bytes.getData(), (size_t) n);
}

void VorelLuaMemoryBlock::insert (const VorelLuaMemoryBlock& source, int count, int position)
{
    const int n = countWithin ("insert", count, source.juce::MemoryBlock::getSize());

    if (n == 0)
        return;

    // Copied before the insertion, which resizes this block and would move the bytes away if
    // source is the same block.
    const juce::MemoryBlock bytes (source.getData(), (size_t) n);
    const auto at = position < 0 ? (size_t) 0 : (size_t) position;
    // Positions outside the block are clamped: a negative one inserts at the front, one past the
    // end appends.
    juce::MemoryBlock::insert (bytes.getData(), (size_t) n, juce::jmin (at, juce::MemoryBlock::getSize()));
}

void VorelLuaMemoryBlock::removeSection (int start, int count)
{
    if (start < 0 || count < 0)
    {
        logBounds ("removeSection start: " + juce::String (start) + " count: " + juce::String (count)
                     + " is not a section of this memory block with size: " + juce::String (getSize()));
        return;
    }

    // The base class shortens the block to start when the section reaches the end, so a start past
    // the end would make it grow instead.
    if ((size_t) start >= juce::MemoryBlock::getSize())
        return;

    juce::MemoryBlock::removeSection ((size_t) start, (size_t) count);
}
