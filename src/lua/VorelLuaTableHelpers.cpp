/*
 * Converts between Lua tables and C++ containers. Reading walks a table and narrows each number to
 * a byte, or casts each value to float through the binding layer. Writing uses a protected call
 * for each entry, except that a table without a metatable is filled by raw access. The functions
 * that push onto the Lua stack restore its top before they return or raise their own error.
 */
#include "lua/VorelLuaTableHelpers.h"
#include <cmath>

juce::uint8 VorelLuaBinding::numberToByte (double number)
{
    // Truncate toward zero, then keep the low eight bits (of the two's complement form).
    if (number > -2147483648.0 && number < 2147483648.0)
        return (juce::uint8) (((int) number) & 0xff);

    if (! std::isfinite (number))
        return 0;

    // Casting a double outside int's range is undefined, so fmod first brings it between -256 and
    // 256 with its sign kept: 4294967301 gives 5, and -4294967297 gives -1, stored as 255.
    return (juce::uint8) (((int) std::trunc (std::fmod (number, 256.0))) & 0xff);
}

void appendLuaTableToMemoryBlock (const luabind::object& table, juce::MemoryBlock& block)
{
    lua_State* L = table.interpreter();

    if (L == nullptr || luabind::type (table) != LUA_TTABLE)
        return;

    // Walks the table in Lua's traversal order, collecting the bytes, then appends them at once.
    const int top = lua_gettop (L);
    table.push (L);
    // The length is only a first guess: lua_next also visits keys outside the sequence, so the
    // block may have to grow in the loop.
    juce::MemoryBlock bytes ((size_t) lua_objlen (L, -1));
    size_t count = 0;
    bool allNumbers = true;

    lua_pushnil (L);

    while (lua_next (L, -2) != 0)
    {
        // Tests the type itself, because lua_tonumber would also accept a string such as "12".
        if (lua_type (L, -1) != LUA_TNUMBER)
        {
            allNumbers = false;
            break;
        }

        if (count == bytes.getSize())
            bytes.setSize (juce::jmax ((size_t) 16, count * 2));

        bytes[count++] = (char) VorelLuaBinding::numberToByte (lua_tonumber (L, -1));
        // Leaves the key on the stack, since lua_next needs it to find the next entry.
        lua_pop (L, 1);
    }

    lua_settop (L, top);
    block.append (bytes.getData(), count);

    if (! allNumbers)
        throw luabind::cast_failed (L, typeid (double));
}

juce::MemoryBlock luaTableToMemoryBlock (const luabind::object& table)
{
    juce::MemoryBlock block;
    appendLuaTableToMemoryBlock (table, block);
    return block;
}

juce::Array<float> luaTableToArray (const luabind::object& table)
{
    juce::Array<float> values;

    if (luabind::type (table) != LUA_TTABLE)
        return values;

    for (luabind::iterator i (table), end; i != end; ++i)
        values.add (luabind::object_cast<float> (*i));

    return values;
}

namespace
{
    int setTableEntryProtected (lua_State* L)
    {
        lua_settable (L, 1);
        return 0;
    }
}

void VorelLuaBinding::setTableEntry (const luabind::object& table, int key,
                                     const std::function<void (lua_State*)>& pushValue)
{
    lua_State* L = table.interpreter();

    if (L == nullptr)
        throw std::runtime_error ("attempt to index a nil value");

    const int top = lua_gettop (L);
    lua_pushcfunction (L, setTableEntryProtected);
    table.push (L);
    lua_pushinteger (L, key);
    // Must push exactly one value: lua_pcall counts three arguments down from the top to find the
    // function.
    pushValue (L);

    if (lua_pcall (L, 3, 0, 0) != 0)
    {
        // Read before the settop, which drops the error value.
        const auto message = valueToErrorText (L, -1);
        lua_settop (L, top);
        throw std::runtime_error (message.toStdString());
    }

    lua_settop (L, top);
}

void VorelLuaBinding::bytesToTable (const luabind::object& table, const void* data, size_t size)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    lua_State* L = table.interpreter();

    if (size == 0)
        return;

    if (L == nullptr || luabind::type (table) != LUA_TTABLE)
        throw std::runtime_error ("attempt to index a " + std::string (L != nullptr ? lua_typename (L, luabind::type (table)) : "nil") + " value");

    table.push (L);
    // lua_getmetatable pushes nothing when there is no metatable, so the next line drops a slot
    // only when one was found.
    const bool plainTable = ! lua_getmetatable (L, -1);
    lua_settop (L, plainTable ? lua_gettop (L) : lua_gettop (L) - 1);

    if (plainTable)
    {
        for (size_t i = 0; i < size; ++i)
        {
            lua_pushnumber (L, bytes[i]);
            // No metamethod can apply here, so no protected call is needed. Entries beyond size
            // keep their old values.
            lua_rawseti (L, -2, (int) i + 1);
        }

        lua_pop (L, 1);
        return;
    }

    lua_pop (L, 1);

    // Each byte is assigned separately so that __newindex can run; a failure leaves the earlier
    // entries set.
    for (size_t i = 0; i < size; ++i)
        setTableEntry (table, (int) i + 1, [&] (lua_State* state) { lua_pushnumber (state, bytes[i]); });
}
