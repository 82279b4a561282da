#pragma once

#include "lua/VorelLuaBinding.h"

// The byte container of the script interface ("MemoryBlock"): the framework's memory block with the
// operations scripts use to build and read SysEx and other raw data. Every position and count a
// script passes is checked against the blocks involved, so a script never reads or writes outside
// a block. Runs on the thread that runs the script.
class LMemoryBlock : public juce::MemoryBlock
{
public:
    LMemoryBlock();
    LMemoryBlock (size_t initialSize, bool initialiseToZero);
    LMemoryBlock (const juce::MemoryBlock& other);
    LMemoryBlock (const LMemoryBlock& other);
    explicit LMemoryBlock (const luabind::object& luaTable);
    explicit LMemoryBlock (const juce::String& hexText);
    LMemoryBlock (const void* bytes, size_t numBytes);
    ~LMemoryBlock();

    LMemoryBlock& operator= (const LMemoryBlock& other);

    static LMemoryBlock fromLuaTable (const luabind::object& luaTable);

    void insertIntoTable (const luabind::object& luaTable) const;
    void createFromTable (const luabind::object& luaTable);
    juce::uint8 getByte (int position) const;
    void setByte (int position, juce::uint8 value);
    LMemoryBlock getRange (int position, int count) const;
    juce::String toHexString (int groupSize) const;
    void* getData() const;
    double getSize() const;
    void append (const juce::MemoryBlock& other);
    void replaceWith (const juce::MemoryBlock& other);
    void insert (const juce::MemoryBlock& other, int position);
    void insert (const juce::MemoryBlock& other, int count, int position);
    void removeSection (int start, int count);
    void copyFrom (const juce::MemoryBlock& source, int offset, int count);
    void copyTo (juce::MemoryBlock& destination, int offset, int count) const;
    void setBitRange (int firstBit, int numBits, int bits);
    int getBitRange (int firstBit, int numBits) const;
    void toLuaTable (const luabind::object& luaTable) const;

    // The framework's base-64 form read back; false (and the block unchanged) for malformed text,
    // including a stated size that the text cannot hold.
    bool fromBase64Encoding (juce::StringRef text);

    // True when the bytes lie wholly inside the data of one live script memory block: the check
    // behind the bound operations that take a raw data pointer (which scripts only get from getData).
    static bool isInsideLiveBlock (const void* bytes, size_t numBytes);

private:
    void registerLive();
    void unregisterLive();

    JUCE_LEAK_DETECTOR (LMemoryBlock)
};
