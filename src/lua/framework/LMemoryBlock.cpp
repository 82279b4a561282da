/*
 * Gives scripts bounds-checked editing of raw bytes on top of the framework's memory block, and
 * keeps a process-wide set of the blocks alive. Each constructor enters the object in that set and
 * the destructor takes it out, under one lock, so a raw pointer coming back from a script can be
 * tested against the storage of live blocks. Positions and counts arrive as signed ints and are
 * tested or clamped before they become sizes; a bad one gives an empty or zero result, a shortened
 * copy or no change, not an error.
 */
#include "lua/framework/LMemoryBlock.h"
#include "lua/VorelLuaTableHelpers.h"
#include <set>
#include <string>

namespace
{
    // Every script memory block alive in the process, so that raw pointers scripts pass back can be
    // checked. Blocks are made and freed on the message thread and on script threads.
    struct LiveBlocks
    {
        juce::CriticalSection lock;
        std::set<const LMemoryBlock*> blocks;
    };

    LiveBlocks& getLiveBlocks()
    {
        // Made on first use, which the language guarantees happens once even when threads race to
        // it.
        static LiveBlocks live;
        return live;
    }

    // position and count describe a range inside size.
    bool isRangeInside (int position, int count, size_t blockSize)
    {
        // The sign tests come first so that the casts keep the values, and two ints cannot
        // overflow a 64-bit sum. In a block of 10, position 6 with count 4 passes and position 7
        // with count 4 fails; count 0 at position 10 passes.
        return position >= 0 && count >= 0 && (juce::uint64) position + (juce::uint64) count <= (juce::uint64) blockSize;
    }
}

LMemoryBlock::LMemoryBlock()                                        { registerLive(); }
LMemoryBlock::LMemoryBlock (size_t initialSize, bool zero)          : juce::MemoryBlock (initialSize, zero) { registerLive(); }
LMemoryBlock::LMemoryBlock (const juce::MemoryBlock& other)         : juce::MemoryBlock (other) { registerLive(); }
// A copy lives at its own address and needs its own entry, which a defaulted copy constructor
// would not make.
LMemoryBlock::LMemoryBlock (const LMemoryBlock& other)              : juce::MemoryBlock (other) { registerLive(); }
LMemoryBlock::LMemoryBlock (const void* bytes, size_t numBytes)     : juce::MemoryBlock (bytes, numBytes) { registerLive(); }

LMemoryBlock::LMemoryBlock (const luabind::object& luaTable)
{
    registerLive();
    appendLuaTableToMemoryBlock (luaTable, *this);
}

LMemoryBlock::LMemoryBlock (const juce::String& hexText)
{
    registerLive();
    loadFromHexString (hexText);
}

LMemoryBlock::~LMemoryBlock()
{
    // Runs before the base destructor frees the bytes, so the set never leads a search to a block
    // whose storage is gone.
    unregisterLive();
}

LMemoryBlock& LMemoryBlock::operator= (const LMemoryBlock& other)
{
    // Only the bytes change; the object keeps its address, so its entry in the set stays right.
    juce::MemoryBlock::operator= (other);
    return *this;
}

void LMemoryBlock::registerLive()
{
    auto& live = getLiveBlocks();
    const juce::ScopedLock sl (live.lock);
    live.blocks.insert (this);
}

void LMemoryBlock::unregisterLive()
{
    auto& live = getLiveBlocks();
    const juce::ScopedLock sl (live.lock);
    live.blocks.erase (this);
}

bool LMemoryBlock::isInsideLiveBlock (const void* bytes, size_t numBytes)
{
    if (bytes == nullptr)
        return false;

    const auto start = reinterpret_cast<juce::pointer_sized_uint> (bytes);
    auto& live = getLiveBlocks();
    const juce::ScopedLock sl (live.lock);

    for (auto* block : live.blocks)
    {
        // The base class's accessors are named outright because this class hides them, getSize
        // with a version that returns a double.
        const auto blockStart = reinterpret_cast<juce::pointer_sized_uint> (block->juce::MemoryBlock::getData());
        const auto blockSize = block->juce::MemoryBlock::getSize();

        // Compares against the room left instead of adding to the address, which could wrap. For a
        // block of 10 bytes at 1000, a start of 1004 leaves 6, so 6 bytes pass and 7 fail.
        if (start >= blockStart && start - blockStart <= blockSize && numBytes <= blockSize - (start - blockStart))
            return true;
    }

    return false;
}

//==============================================================================
LMemoryBlock LMemoryBlock::fromLuaTable (const luabind::object& luaTable)
{
    return LMemoryBlock (luaTable);
}

void LMemoryBlock::insertIntoTable (const luabind::object& luaTable) const
{
    // Any other value is skipped silently; toLuaTable makes no such test before handing its
    // argument on.
    if (luabind::type (luaTable) == LUA_TTABLE)
        VorelLuaBinding::bytesToTable (luaTable, juce::MemoryBlock::getData(), juce::MemoryBlock::getSize());
}

void LMemoryBlock::toLuaTable (const luabind::object& luaTable) const
{
    VorelLuaBinding::bytesToTable (luaTable, juce::MemoryBlock::getData(), juce::MemoryBlock::getSize());
}

void LMemoryBlock::createFromTable (const luabind::object& luaTable)
{
    appendLuaTableToMemoryBlock (luaTable, *this);
}

juce::uint8 LMemoryBlock::getByte (int position) const
{
    // Outside the block the answer is 0, which a caller cannot tell from a stored zero byte.
    if (! isRangeInside (position, 1, juce::MemoryBlock::getSize()))
        return 0;

    return (juce::uint8) (*this)[(size_t) position];
}

void LMemoryBlock::setByte (int position, juce::uint8 value)
{
    // A write outside the block is dropped; it never grows the block.
    if (isRangeInside (position, 1, juce::MemoryBlock::getSize()))
        (*this)[(size_t) position] = (char) value;
}

LMemoryBlock LMemoryBlock::getRange (int position, int count) const
{
    // A range that is only partly inside is not shortened: position 8 with count 4 in a block of
    // 10 gives an empty block, not two bytes.
    if (! isRangeInside (position, count, juce::MemoryBlock::getSize()))
        return {};

    return LMemoryBlock (static_cast<const char*> (juce::MemoryBlock::getData()) + position, (size_t) count);
}

juce::String LMemoryBlock::toHexString (int groupSize) const
{
    static const char digits[] = "0123456789abcdef";
    const auto numBytesHeld = juce::MemoryBlock::getSize();
    const auto* bytes = static_cast<const juce::uint8*> (juce::MemoryBlock::getData());

    // Built as plain bytes: appending to the framework's string measures it first, each time.
    std::string text;
    text.reserve (numBytesHeld * 3);

    for (size_t i = 0; i < numBytesHeld; ++i)
    {
        text.push_back (digits[bytes[i] >> 4]);
        text.push_back (digits[bytes[i] & 15]);

        // Puts a space after each full group except at the very end, so three bytes f0 43 10 give
        // "f043 10" for a group size of 2 and "f0 43 10" for 1. Zero or less means no spaces.
        if (groupSize > 0 && (i + 1) % (size_t) groupSize == 0 && i + 1 < numBytesHeld)
            text.push_back (' ');
    }

    return juce::String (text);
}

void* LMemoryBlock::getData() const
{
    return const_cast<void*> (juce::MemoryBlock::getData());
}

double LMemoryBlock::getSize() const
{
    return (double) juce::MemoryBlock::getSize();
}

void LMemoryBlock::append (const juce::MemoryBlock& other)
{
    if (&other == this)
    {
        // Appending resizes this block's storage, which may move the very bytes being read, so
        // they are copied first.
        const juce::MemoryBlock copy (other);
        juce::MemoryBlock::append (copy.getData(), copy.getSize());
        return;
    }

    juce::MemoryBlock::append (other.getData(), other.getSize());
}

void LMemoryBlock::replaceWith (const juce::MemoryBlock& other)
{
    // An empty source leaves the present bytes in place instead of clearing them.
    if (other.getSize() > 0 && &other != this)
        juce::MemoryBlock::replaceAll (other.getData(), other.getSize());
}

void LMemoryBlock::insert (const juce::MemoryBlock& other, int position)
{
    insert (other, (int) juce::jmin (other.getSize(), (size_t) std::numeric_limits<int>::max()), position);
}

void LMemoryBlock::insert (const juce::MemoryBlock& other, int count, int position)
{
    // Never more than the other block holds; a position outside this block appends.
    const auto numBytes = (size_t) juce::jlimit (0, (int) juce::jmin (other.getSize(), (size_t) std::numeric_limits<int>::max()), count);

    if (numBytes == 0)
        return;

    const auto numBytesHeld = juce::MemoryBlock::getSize();
    // With 3 bytes held, position 3 is a valid insertion point at the end, while 5 or -1 falls
    // back to it.
    const auto insertAt = (position < 0 || (size_t) position > numBytesHeld) ? numBytesHeld : (size_t) position;
    const juce::MemoryBlock source (other.getData(), numBytes);   // other may be this block
    juce::MemoryBlock::insert (source.getData(), numBytes, insertAt);
}

void LMemoryBlock::removeSection (int start, int count)
{
    if (start < 0 || count < 0)
        return;

    const auto numBytesHeld = juce::MemoryBlock::getSize();

    // The section reaches or passes the end, so only the bytes before start remain: start 8 with
    // count 5 in a block of 10 leaves 8. The sum is made in 64 bits so that large arguments cannot
    // overflow.
    if ((juce::uint64) start + (juce::uint64) count >= numBytesHeld)
    {
        // Cut to start bytes; a start past the end grows the block, with zeros rather than stale memory.
        setSize ((size_t) start, true);
        return;
    }

    juce::MemoryBlock::removeSection ((size_t) start, (size_t) count);
}

// The offset is a position in this block, which keeps its size; whatever would fall past its end
// is dropped.
void LMemoryBlock::copyFrom (const juce::MemoryBlock& source, int offset, int count)
{
    if (count <= 0)
        return;

    // A negative offset skips that many bytes of the source, as the framework's copy does.
    juce::int64 sourceStart = 0, destStart = offset, numBytes = count;

    if (destStart < 0)
    {
        // Offset -2 with count 5 skips source bytes 0 and 1 and puts bytes 2 to 4 at the start of
        // this block.
        sourceStart = -destStart;
        numBytes -= sourceStart;
        destStart = 0;
    }

    // Either remainder can be negative when a start lies past its block's end; the test below then
    // copies nothing. The copy is a memmove because source may be this block.
    numBytes = juce::jmin (numBytes, (juce::int64) source.getSize() - sourceStart,
                           (juce::int64) juce::MemoryBlock::getSize() - destStart);

    if (numBytes > 0)
        std::memmove (static_cast<char*> (juce::MemoryBlock::getData()) + destStart,
                      static_cast<const char*> (source.getData()) + sourceStart, (size_t) numBytes);
}

// Here the offset is a position in this block, the one read from, and writing begins at the
// destination's first byte. Offset -1 with count 3 writes 0, then bytes 0 and 1.
void LMemoryBlock::copyTo (juce::MemoryBlock& destination, int offset, int count) const
{
    if (count <= 0)
        return;

    // Destination byte i gets this block's byte offset + i, or 0 where that lies outside this block;
    // never more bytes than the destination holds.
    const auto numBytes = (juce::int64) juce::jmin ((size_t) count, destination.getSize());
    const auto numBytesHeld = (juce::int64) juce::MemoryBlock::getSize();
    auto* dest = static_cast<char*> (destination.getData());
    const auto* src = static_cast<const char*> (juce::MemoryBlock::getData());

    if (&destination == this)
    {
        // Writing in place could overwrite bytes still to be read. The temporary is a different
        // object from the destination, so the nested call skips this branch and goes to the loop.
        const juce::MemoryBlock copy (*this);
        LMemoryBlock (copy).copyTo (destination, offset, count);
        return;
    }

    for (juce::int64 i = 0; i < numBytes; ++i)
    {
        const auto from = (juce::int64) offset + i;
        dest[i] = (from >= 0 && from < numBytesHeld) ? src[from] : 0;
    }
}

void LMemoryBlock::setBitRange (int firstBit, int numBits, int bits)
{
    if (firstBit < 0 || numBits <= 0)
        return;

    // The bits travel in one int, hence the cap of 32.
    juce::MemoryBlock::setBitRange ((size_t) firstBit, (size_t) juce::jmin (numBits, 32), bits);
}

int LMemoryBlock::getBitRange (int firstBit, int numBits) const
{
    if (firstBit < 0 || numBits <= 0)
        return 0;

    return juce::MemoryBlock::getBitRange ((size_t) firstBit, (size_t) juce::jmin (numBits, 32));
}

bool LMemoryBlock::fromBase64Encoding (juce::StringRef text)
{
    const juce::String encoded (text);
    const int dot = encoded.indexOfChar ('.');

    // Requires a decimal size before the first dot; a missing dot gives -1 and a leading one 0,
    // and both are refused.
    if (dot <= 0 || ! encoded.substring (0, dot).containsOnly ("0123456789"))
        return false;

    // The stated size must fit in the characters that follow (six bits each).
    const auto statedSize = encoded.substring (0, dot).getLargeIntValue();
    const auto numCharacters = (juce::int64) encoded.length() - dot - 1;

    // The extra 1 allows for the division rounding down: 6 characters carry 36 bits, so a stated
    // size of 5 passes and 6 is refused before the framework's decoder touches this block.
    if (statedSize > (numCharacters * 6) / 8 + 1)
        return false;

    return juce::MemoryBlock::fromBase64Encoding (text);
}
