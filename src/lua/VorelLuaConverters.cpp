#include "lua/VorelLuaBinding.h"
#include "lua/framework/LStringRef.h"

namespace
{
    // The bound object of class T at the index, or null.
    template <typename T>
    T* getBoundObject (lua_State* L, int index)
    {
        auto* instance = luabind::detail::get_instance (L, index);

        if (instance == nullptr)
            return nullptr;

        auto found = instance->get_instance (luabind::detail::registered_class<T>::id);
        return found.second >= 0 ? static_cast<T*> (found.first) : nullptr;
    }
}

//==============================================================================
int LuaStringConverter::computeScore (lua_State* L, int index)
{
    if (lua_type (L, index) == LUA_TSTRING)
        return 0;

    return getBoundObject<juce::String> (L, index) != nullptr ? 0 : -1;
}

juce::String LuaStringConverter::fromBytes (const char* data, size_t numBytes)
{
    if (data == nullptr || numBytes == 0)
        return {};

    const auto limit = (int) juce::jmin (numBytes, (size_t) std::numeric_limits<int>::max());

    if (juce::CharPointer_UTF8::isValidString (data, limit))
        return juce::String::fromUTF8 (data, limit);

    // Not UTF-8: every byte stands for the character of the same number, up to the first zero byte.
    juce::HeapBlock<juce::juce_wchar> characters ((size_t) limit + 1);
    int count = 0;

    while (count < limit && data[count] != 0)
    {
        characters[count] = (juce::juce_wchar) (juce::uint8) data[count];
        ++count;
    }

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
    if (lua_type (L, index) == LUA_TSTRING)
        return juce::StringRef (lua_tostring (L, index));

    if (auto* boundReference = getBoundObject<LStringRef> (L, index))
        return boundReference->getReference();

    return juce::StringRef();
}

void LuaStringRefConverter::toLua (lua_State* L, juce::StringRef value)
{
    auto utf8 = value.text;
    lua_pushlstring (L, utf8.getAddress(), utf8.sizeInBytes() - 1);
}

//==============================================================================
int LuaVarConverter::computeScore (lua_State*, int)
{
    return 0;
}

juce::var LuaVarConverter::fromLua (lua_State* L, int index)
{
    switch (lua_type (L, index))
    {
        case LUA_TNUMBER:   return juce::var ((double) lua_tonumber (L, index));
        case LUA_TSTRING:   return juce::var (LuaStringConverter::fromLua (L, index));
        default:            return {};
    }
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
