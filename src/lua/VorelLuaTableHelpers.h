#pragma once

#include "lua/VorelLuaBinding.h"
#include <functional>

// Helpers between Lua tables and the framework's containers. They run on the thread that runs the
// script and raise script errors as exceptions, which the binding layer turns into Lua errors.

// One byte for every value of a table, in Lua's traversal order: each value must be a number, is
// truncated toward zero and keeps its low eight bits (a value that is not a number raises the
// binding layer's cast error). Empty for a value that is not a table.
juce::MemoryBlock luaTableToMemoryBlock (const luabind::object& table);

// Appends the bytes of luaTableToMemoryBlock to the block; the bytes appended before a bad value stay.
void appendLuaTableToMemoryBlock (const luabind::object& table, juce::MemoryBlock& block);

// Every value of a table as a float, in traversal order; empty when the value is not a table.
juce::Array<float> luaTableToArray (const luabind::object& table);

namespace VorelLuaBinding
{
    // table[key] = value through Lua's ordinary assignment (metamethods apply), inside a protected
    // call so that a failing metamethod becomes a C++ exception instead of a jump through C++ frames.
    // pushValue pushes the one value to assign onto the state's stack.
    void setTableEntry (const luabind::object& table, int key, const std::function<void (lua_State*)>& pushValue);

    // Entries 1 to size of the table become the bytes of the block (as numbers).
    void bytesToTable (const luabind::object& table, const void* data, size_t size);

    // The byte of a number, as luaTableToMemoryBlock stores it.
    juce::uint8 numberToByte (double number);
}
