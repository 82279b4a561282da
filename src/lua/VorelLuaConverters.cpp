/*
 * Moves strings, identifiers and variants between JUCE and Lua, and keeps the per-state data that
 * the binding layer needs for calls and object references. A converter scores a stack value (0
 * fits, -1 does not), reads it and pushes it; the string converter decodes the bytes for the
 * identifier and variant ones. A state comes from newState, is set up by prepareState and ends in
 * closeState, with its StateData hung on the allocator. A reference is looked for first in the
 * slot of the one pushed last, then in a weak table for its type.
 */
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaClassCheck.h"
#include "lua/framework/LStringRef.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaFastMember.h"
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
    // The bound object of class T at the index, or null.
    template <typename T>
    T* getBoundObject (lua_State* L, int index)
    {
        auto* instance = luabind::detail::get_instance (L, index);

        if (instance == nullptr)
            return nullptr;

        // The second value is the distance of the cast to T, negative when the object cannot be
        // seen as a T.
        auto found = instance->get_instance (luabind::detail::registered_class<T>::id);
        return found.second >= 0 ? static_cast<T*> (found.first) : nullptr;
    }
}

//==============================================================================
int LuaStringConverter::computeScore (lua_State* L, int index)
{
    if (lua_type (L, index) == LUA_TSTRING)
        return 0;

    // A number is no match here, although fromLua turns one into text when it is asked directly.
    return getBoundObject<juce::String> (L, index) != nullptr ? 0 : -1;
}

juce::String LuaStringConverter::fromBytes (const char* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    // The length has to fit an int for the calls below; bytes past that limit are cut off.
    const auto limit = (int) juce::jmin (numBytes, (size_t) std::numeric_limits<int>::max());

    if (juce::CharPointer_UTF8::isValidString (data, limit))
        return juce::String::fromUTF8 (data, limit);

    // Not UTF-8: every byte stands for the character of the same number, up to the first zero byte.
    juce::HeapBlock<juce::juce_wchar> characters ((size_t) limit + 1);
    int count = 0;

    while (count < limit && data[count] != 0)
    {
        // The step through uint8 matters where char is signed: byte 0xE9 becomes 233, the
        // character U+00E9, and not a negative number.
        characters[count] = (juce::juce_wchar) (juce::uint8) data[count];
        ++count;
    }

    // The extra element allocated above is for this end mark, as the String constructor reads up
    // to a zero.
    characters[count] = 0;
    return juce::String (juce::CharPointer_UTF32 (characters.get()));
}

juce::String LuaStringConverter::fromLua (lua_State* L, int index)
{
    const int type = lua_type (L, index);

    if (type == LUA_TSTRING)
    {
        size_t length = 0;
        const char* data = lua_tolstring (L, index, &length);
        return fromBytes (data, length);
    }

    if (auto* boundString = getBoundObject<juce::String> (L, index))
        return *boundString;

    // Goes through valueToErrorText because that converts a copy; the value in the caller's stack
    // stays a number.
    if (type == LUA_TNUMBER)
        return VorelLuaBinding::valueToErrorText (L, index);

    return {};
}

void LuaStringConverter::toLua (lua_State* L, const juce::String& value)
{
    lua_pushlstring (L, value.toRawUTF8(), value.getNumBytesAsUTF8());
}

//==============================================================================
int LuaStringRefConverter::computeScore (lua_State* L, int index)
{
    if (lua_type (L, index) == LUA_TSTRING)
        return 0;

    return getBoundObject<LStringRef> (L, index) != nullptr ? 0 : -1;
}

juce::StringRef LuaStringRefConverter::fromLua (lua_State* L, int index)
{
    // The result points into Lua's own string and owns nothing, so that string has to stay
    // reachable in Lua for as long as the reference is used.
    if (lua_type (L, index) == LUA_TSTRING)
        return juce::StringRef (lua_tostring (L, index));

    if (auto* boundReference = getBoundObject<LStringRef> (L, index))
        return boundReference->getReference();

    return juce::StringRef();
}

void LuaStringRefConverter::toLua (lua_State* L, juce::StringRef value)
{
    auto utf8 = value.text;
    // sizeInBytes counts the terminating zero: "abc" gives 4, and 3 bytes are pushed.
    lua_pushlstring (L, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

//==============================================================================
int LuaIdentifierConverter::computeScore (lua_State* L, int index)
{
    if (lua_type (L, index) == LUA_TSTRING)
        return 0;

    return getBoundObject<juce::Identifier> (L, index) != nullptr ? 0 : -1;
}

juce::Identifier LuaIdentifierConverter::fromLua (lua_State* L, int index)
{
    if (lua_type (L, index) != LUA_TSTRING)
        if (auto* boundIdentifier = getBoundObject<juce::Identifier> (L, index))
            return *boundIdentifier;

    // The string converter takes over here, so a bound juce::String or a number can also give a
    // name.
    const auto name = LuaStringConverter::fromLua (L, index);
    // A juce::Identifier must not be built from empty text, so an empty name gives the null
    // Identifier.
    return name.isEmpty() ? juce::Identifier() : juce::Identifier (name);
}

void LuaIdentifierConverter::toLua (lua_State* L, const juce::Identifier& value)
{
    LuaStringConverter::toLua (L, value.toString());
}

//==============================================================================
int LuaVarConverter::computeScore (lua_State*, int)
{
    // Any value is accepted, nil included; one that fromLua cannot convert arrives as an empty
    // var.
    return 0;
}

juce::var LuaVarConverter::fromLua (lua_State* L, int index)
{
    switch (lua_type (L, index))
    {
        // Numbers come in as doubles: an int var 5 pushed by toLua is read back as 5.0.
        case LUA_TNUMBER:   return juce::var ((double) lua_tonumber (L, index));
        case LUA_TSTRING:   return juce::var (LuaStringConverter::fromLua (L, index));
        default:            break;
    }

    // A "var" a script made carries its own value.
    if (auto* boundVar = getBoundObject<juce::var> (L, index))
        return *boundVar;

    return {};
}

void LuaVarConverter::toLua (lua_State* L, const juce::var& value)
{
    if (value.isString())
        LuaStringConverter::toLua (L, value.toString());
    else if (value.isInt() || value.isDouble())
        lua_pushnumber (L, (lua_Number) (double) value);
    else
        lua_pushnil (L);
}

//==============================================================================
juce::String VorelLuaBinding::valueToErrorText (lua_State* L, int index)
{
    const int type = lua_type (L, index);

    if (type == LUA_TSTRING)
    {
        size_t length = 0;
        const char* data = lua_tolstring (L, index, &length);
        return LuaStringConverter::fromBytes (data, length);
    }

    if (type == LUA_TNUMBER)
    {
        // lua_tolstring turns a number into a string in place: convert a copy.
        lua_pushvalue (L, index);
        size_t length = 0;
        const char* data = lua_tolstring (L, -1, &length);
        auto text = juce::String::fromUTF8 (data, (int) length);
        lua_pop (L, 1);
        return text;
    }

    return {};
}

//==============================================================================
namespace
{
    // Registry keys of this layer's per-state data.
    char errorHandlerKey;
    // Only the addresses of these two variables are used, as registry keys that nothing else can
    // share; their contents do not matter.
    char referenceCacheKey;

    // What a state made by newState carries along: registry references (array slots, reached without
    // hashing) of the error handler and of each type's reference table, and the reference pushed
    // last. Used under the state's lock.
    struct StateData
    {
        struct TypeTable
        {
            // Matched by address alone: a second type_info object for the same type would get an
            // entry of its own.
            const std::type_info* type;
            int ref;
        };

        // Stays LUA_NOREF until prepareState has run; pushErrorHandler then tries the keyed
        // registry entry.
        int handlerRef = LUA_NOREF;
        std::vector<TypeTable> typeTables;
        std::vector<const std::type_info*> registeredClasses;     // found in the class registry

        // The same object is usually pushed event after event (one control being moved): the
        // reference pushed last is held in its own slot and found there without a table lookup.
        // The slot keeps that one reference alive until another object is pushed.
        const void* lastObject = nullptr;
        // Null until a reference has been remembered, so pushCachedReference cannot match the slot
        // before it is filled.
        const std::type_info* lastType = nullptr;
        int lastRef = LUA_NOREF;
    };

    // Its address also marks the states made by newState: getStateData compares it before it reads
    // the user pointer as StateData.
    void* allocate (void*, void* block, size_t, size_t newSize)
    {
        if (newSize == 0)
        {
            std::free (block);
            return nullptr;
        }

        return std::realloc (block, newSize);
    }

    int panic (lua_State* L)
    {
        // Lua ends the process once a panic function returns, so the message has to go out here.
        std::fprintf (stderr, "PANIC: unprotected error in call to Lua API (%s)\n", lua_tostring (L, -1));
        return 0;
    }

    StateData* getStateData (lua_State* L)
    {
        void* data = nullptr;
        // A state made with another allocator gives null, and the callers then work through the
        // registry keys alone.
        return lua_getallocf (L, &data) == &allocate ? static_cast<StateData*> (data) : nullptr;
    }
}

lua_State* VorelLuaBinding::newState()
{
    // Owned here until the state exists, so a failed lua_newstate frees it; after that it is
    // closeState that does.
    auto data = std::make_unique<StateData>();
    lua_State* L = lua_newstate (&allocate, data.get());

    if (L == nullptr)
        return nullptr;

    data.release();
    lua_atpanic (L, &panic);
    return L;
}

void VorelLuaBinding::closeState (lua_State* L)
{
    if (L == nullptr)
        return;

    // Fetched while the state still exists and freed only after lua_close, since finalizers that
    // run during the close may still ask for it.
    std::unique_ptr<StateData> data (getStateData (L));
    lua_close (L);
}

void VorelLuaBinding::prepareState (lua_State* L)
{
    // The keyed entry serves states without StateData, and it is the source of the faster slot
    // taken below.
    lua_pushlightuserdata (L, &errorHandlerKey);
    lua_pushcfunction (L, &add_file_and_line);
    lua_rawset (L, LUA_REGISTRYINDEX);

    // Type -> (object address -> reference), the inner tables holding their values weakly.
    lua_pushlightuserdata (L, &referenceCacheKey);
    lua_newtable (L);
    lua_rawset (L, LUA_REGISTRYINDEX);

    if (auto* data = getStateData (L))
    {
        lua_pushlightuserdata (L, &errorHandlerKey);
        lua_rawget (L, LUA_REGISTRYINDEX);
        data->handlerRef = luaL_ref (L, LUA_REGISTRYINDEX);

        lua_pushboolean (L, 0);     // a slot of its own (nil would get none)
        data->lastRef = luaL_ref (L, LUA_REGISTRYINDEX);
    }
}

// Leaves the handler on the stack when it returns true and nothing when it returns false;
// protectedCall counts on that.
bool VorelLuaBinding::pushErrorHandler (lua_State* L)
{
    auto* data = getStateData (L);

    if (data != nullptr && data->handlerRef != LUA_NOREF)
    {
        // The slot holds the handler that prepareState put there.
        lua_rawgeti (L, LUA_REGISTRYINDEX, data->handlerRef);
        return true;
    }

    lua_pushlightuserdata (L, &errorHandlerKey);
    lua_rawget (L, LUA_REGISTRYINDEX);

    if (! lua_isfunction (L, -1))
    {
        lua_pop (L, 1);
        return false;
    }

    return true;
}

bool VorelLuaClassCheck::isRegistered (lua_State* L, const std::type_info& type)
{
    auto* data = getStateData (L);

    if (data != nullptr)
        for (auto* known : data->registeredClasses)
            if (known == &type)
                return true;

    auto* registry = luabind::detail::class_registry::get_registry (L);

    if (registry == nullptr || registry->find_class (luabind::type_id (type)) == nullptr)
        return false;

    // Only a class that was found is remembered: one asked for too early may still be registered
    // later.
    if (data != nullptr)
        data->registeredClasses.push_back (&type);

    return true;
}

int VorelLuaBinding::protectedCall (lua_State* L, int nargs, int nresults)
{
    // The index of the function itself. With 5 values on the stack and 2 arguments it is 3: the
    // handler goes in at 3 and the function moves to 4. Removing index 3 afterwards leaves the
    // results, or the error message, starting where the function was.
    const int base = lua_gettop (L) - nargs;

    // Nothing was pushed in this case, so the stack is still as luabind's own pcall expects it.
    if (! pushErrorHandler (L))
        return luabind::detail::pcall (L, nargs, nresults);

    lua_insert (L, base);
    const int status = lua_pcall (L, nargs, nresults, base);
    lua_remove (L, base);
    return status;
}

// Leaves the type's table on top when it returns true, and the stack as it was when it returns
// false. Without create, a type that was never cached gets no table.
static bool pushTypeCache (lua_State* L, const std::type_info& type, bool create)
{
    auto* data = getStateData (L);

    if (data != nullptr)
    {
        for (const auto& entry : data->typeTables)
        {
            if (entry.type == &type)
            {
                lua_rawgeti (L, LUA_REGISTRYINDEX, entry.ref);
                return true;
            }
        }
    }

    lua_pushlightuserdata (L, &referenceCacheKey);
    lua_rawget (L, LUA_REGISTRYINDEX);

    if (! lua_istable (L, -1))
    {
        lua_pop (L, 1);
        return false;
    }

    lua_pushlightuserdata (L, const_cast<std::type_info*> (&type));
    lua_rawget (L, -2);

    if (! lua_istable (L, -1))
    {
        lua_pop (L, 1);

        if (! create)
        {
            lua_pop (L, 1);
            return false;
        }

        // The second table becomes the metatable that makes the values weak, so an entry goes away
        // once Lua has collected its reference, and this table alone keeps no reference alive.
        lua_newtable (L);
        lua_newtable (L);
        lua_pushliteral (L, "v");
        lua_setfield (L, -2, "__mode");
        lua_setmetatable (L, -2);
        lua_pushlightuserdata (L, const_cast<std::type_info*> (&type));
        lua_pushvalue (L, -2);
        // From the top the stack holds the table, its key, the table again and the cache root, so
        // -4 is the root and one copy of the table remains.
        lua_rawset (L, -4);
    }

    lua_remove (L, -2);

    // The type's table lives as long as the state (the cache root holds it): remember its slot.
    if (data != nullptr)
    {
        // luaL_ref pops what it stores, so it gets a copy and the table stays for the caller.
        lua_pushvalue (L, -1);
        data->typeTables.push_back ({ &type, luaL_ref (L, LUA_REGISTRYINDEX) });
    }

    return true;
}

// Makes the reference on top of the stack (left there) the one pushed last.
static void rememberLastReference (lua_State* L, StateData* data, const void* object, const std::type_info& type)
{
    if (data == nullptr || data->lastRef == LUA_NOREF)
        return;

    lua_pushvalue (L, -1);
    lua_rawseti (L, LUA_REGISTRYINDEX, data->lastRef);
    data->lastObject = object;
    data->lastType = &type;
}

bool VorelLuaBinding::Detail::pushCachedReference (lua_State* L, const void* object, const std::type_info& type)
{
    auto* data = getStateData (L);

    // lastRef needs no check of its own: rememberLastReference sets the object and the type only
    // after it has filled a valid slot.
    if (data != nullptr && data->lastObject == object && data->lastType == &type)
    {
        lua_rawgeti (L, LUA_REGISTRYINDEX, data->lastRef);
        return true;
    }

    if (! pushTypeCache (L, type, false))
        return false;

    lua_pushlightuserdata (L, const_cast<void*> (object));
    lua_rawget (L, -2);
    lua_remove (L, -2);

    // Nil means that the object was never cached or that its reference has been collected since.
    if (! lua_isuserdata (L, -1))
    {
        lua_pop (L, 1);
        return false;
    }

    rememberLastReference (L, data, object, type);
    return true;
}

// Expects the new reference on top of the stack and leaves it there, whether or not it could be
// cached.
void VorelLuaBinding::Detail::cacheReference (lua_State* L, const void* object, const std::type_info& type)
{
    // A new object: its class's direct member lookup, where it has one.
    VorelLuaFastMember::useDirectLookup (L, -1);

    if (! pushTypeCache (L, type, true))
        return;

    lua_pushlightuserdata (L, const_cast<void*> (object));
    // The table and the key lie above the reference, which makes it third from the top.
    lua_pushvalue (L, -3);
    lua_rawset (L, -3);
    lua_pop (L, 1);

    rememberLastReference (L, getStateData (L), object, type);
}
