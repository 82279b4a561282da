#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaObjectWrapper.h"

// A byte buffer that scripts create ("VorelLuaMemoryBlock"). Every position and count a script
// passes is checked against the blocks involved: a byte outside the block reads as 0 and writes
// nothing, counts are cut to what the other block holds, each with a LUA ERR line in the log, so a
// script never reads or writes outside a buffer. No member hands out the data pointer. Used from one
// script thread at a time.
class VorelLuaMemoryBlock : public juce::MemoryBlock
{
public:
    VorelLuaMemoryBlock() = default;
    // A negative size raises a script error and makes no block.
    VorelLuaMemoryBlock (int size, bool initialiseToZero);
    // One byte per value of the table (see luaTableToMemoryBlock).
    explicit VorelLuaMemoryBlock (const luabind::object& luaTable);
    VorelLuaMemoryBlock (const VorelLuaMemoryBlock&) = default;
    VorelLuaMemoryBlock& operator= (const VorelLuaMemoryBlock&) = default;

    int getByte (int position) const;
    void setByte (int position, int value);
    void appendByte (juce::uint8 byte);
    void appendTable (const VorelLuaObjectWrapper& table);
    VorelLuaMemoryBlock getRange (int start, int size) const;
    juce::String toHexString (int groupSize) const;
    juce::String toString() const;
    int getSize() const;
    void loadFromHexString (const juce::String& text);
    juce::String toSafeString() const;
    void copyFrom (const VorelLuaMemoryBlock& source, int destinationOffset, int count);
    void copyTo (VorelLuaMemoryBlock& destination, int sourceOffset, int count) const;
    void insert (const VorelLuaMemoryBlock& source, int count, int position);
    void removeSection (int start, int count);

private:
    JUCE_LEAK_DETECTOR (VorelLuaMemoryBlock)
};
