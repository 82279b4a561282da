#pragma once

// The script binding layer as every binding unit of the system sees it: Lua 5.1, luabind and the
// converters by which the framework's String, StringRef and var cross into and out of Lua.
// Include this header (not luabind's) wherever classes or functions are bound, so that every unit
// agrees on how these types convert.

#include "core/VorelFramework.h"
#include <type_traits>
#include <typeinfo>

extern "C"
{
#include <lua.h>
#include <lauxlib.h>
#include <lualib.h>
}

// The luabind library is built with its C++11 interface (unique_ptr registrations); every unit that
// includes luabind must see the same setting.
#ifndef LUABIND_USE_CXX11
 #define LUABIND_USE_CXX11 1
#endif

#include <luabind/luabind.hpp>
#include <luabind/class_info.hpp>
#include <luabind/object.hpp>
#include <luabind/operator.hpp>
#include <luabind/adopt_policy.hpp>
#include <luabind/out_value_policy.hpp>
#include <luabind/return_reference_to_policy.hpp>
#include <luabind/raw_policy.hpp>
#include <luabind/discard_result_policy.hpp>
#include "lua/VorelLuaNumberConverters.h"
#include "lua/VorelLuaComponentPointer.h"

// Framework strings and Lua strings. A Lua string is read as UTF-8 when its bytes are valid UTF-8
// (so non-ASCII text survives the round trip) and byte by byte otherwise (so binary text such as a
// SysEx dump kept in a string loses nothing); a framework string reaches Lua as its UTF-8 bytes.
struct LuaStringConverter
{
    // 0 for a Lua string or a bound "String" object, -1 for anything else.
    static int computeScore (lua_State* L, int index);

    static juce::String fromLua (lua_State* L, int index);
    static void toLua (lua_State* L, const juce::String& value);

    // The text of raw Lua bytes, by the rule above.
    static juce::String fromBytes (const char* data, size_t numBytes);
};

// Framework string references: a Lua string is referenced in place (read as UTF-8) for the duration
// of the call.
struct LuaStringRefConverter
{
    // 0 for a Lua string or a bound "StringRef" object, -1 for anything else.
    static int computeScore (lua_State* L, int index);
    static juce::StringRef fromLua (lua_State* L, int index);
    static void toLua (lua_State* L, juce::StringRef value);
};

// Framework identifiers: property names, which scripts give as Lua strings. An empty string gives
// the null identifier (the framework refuses to make an empty one), which names no property; an
// identifier reaches Lua as its text.
struct LuaIdentifierConverter
{
    // 0 for a Lua string, -1 for anything else.
    static int computeScore (lua_State* L, int index);
    static juce::Identifier fromLua (lua_State* L, int index);
    static void toLua (lua_State* L, const juce::Identifier& value);
};

// Framework variants: numbers and strings cross, everything else is void one way and nil the other.
struct LuaVarConverter
{
    // Every Lua value converts (unknown kinds to a void variant).
    static int computeScore (lua_State* L, int index);
    static juce::var fromLua (lua_State* L, int index);
    static void toLua (lua_State* L, const juce::var& value);
};

namespace luabind
{
    template <>
    struct default_converter<juce::String> : native_converter_base<juce::String>
    {
        static int compute_score (lua_State* L, int index)        { return LuaStringConverter::computeScore (L, index); }
        juce::String from (lua_State* L, int index)               { return LuaStringConverter::fromLua (L, index); }
        void to (lua_State* L, const juce::String& value)         { LuaStringConverter::toLua (L, value); }
    };

    template <>
    struct default_converter<const juce::String> : default_converter<juce::String> {};

    template <>
    struct default_converter<const juce::String&> : default_converter<juce::String> {};

    template <>
    struct default_converter<juce::StringRef> : native_converter_base<juce::StringRef>
    {
        static int compute_score (lua_State* L, int index)        { return LuaStringRefConverter::computeScore (L, index); }
        juce::StringRef from (lua_State* L, int index)            { return LuaStringRefConverter::fromLua (L, index); }
        void to (lua_State* L, juce::StringRef value)             { LuaStringRefConverter::toLua (L, value); }
    };

    template <>
    struct default_converter<const juce::StringRef> : default_converter<juce::StringRef> {};

    template <>
    struct default_converter<const juce::StringRef&> : default_converter<juce::StringRef> {};

    template <>
    struct default_converter<juce::Identifier> : native_converter_base<juce::Identifier>
    {
        static int compute_score (lua_State* L, int index)        { return LuaIdentifierConverter::computeScore (L, index); }
        juce::Identifier from (lua_State* L, int index)           { return LuaIdentifierConverter::fromLua (L, index); }
        void to (lua_State* L, const juce::Identifier& value)     { LuaIdentifierConverter::toLua (L, value); }
    };

    template <>
    struct default_converter<const juce::Identifier> : default_converter<juce::Identifier> {};

    template <>
    struct default_converter<const juce::Identifier&> : default_converter<juce::Identifier> {};

    template <>
    struct default_converter<juce::var> : native_converter_base<juce::var>
    {
        static int compute_score (lua_State* L, int index)        { return LuaVarConverter::computeScore (L, index); }
        juce::var from (lua_State* L, int index)                  { return LuaVarConverter::fromLua (L, index); }
        void to (lua_State* L, const juce::var& value)            { LuaVarConverter::toLua (L, value); }
    };

    template <>
    struct default_converter<const juce::var> : default_converter<juce::var> {};

    template <>
    struct default_converter<const juce::var&> : default_converter<juce::var> {};

    // Raw data pointers reach scripts as light user data that scripts can only pass back; nil is null.
    template <typename Pointer>
    struct VorelRawPointerConverter
    {
        typedef boost::mpl::true_ is_native;

        int consumed_args() const   { return 1; }

        template <class U>
        static int match (lua_State* L, U, int index)
        {
            const int type = lua_type (L, index);
            return (type == LUA_TLIGHTUSERDATA || type == LUA_TNIL) ? 0 : -1;
        }

        template <class U>
        Pointer apply (lua_State* L, U, int index)      { return static_cast<Pointer> (lua_touserdata (L, index)); }

        void apply (lua_State* L, Pointer value)        { lua_pushlightuserdata (L, const_cast<void*> (static_cast<const void*> (value))); }

        template <class U>
        void converter_postcall (lua_State*, U, int)    {}
    };

    template <> struct default_converter<void*> : VorelRawPointerConverter<void*> {};
    template <> struct default_converter<void* const> : VorelRawPointerConverter<void*> {};
    template <> struct default_converter<const void*> : VorelRawPointerConverter<const void*> {};
    template <> struct default_converter<const void* const> : VorelRawPointerConverter<const void*> {};

    // Arrays of C texts cannot be made by scripts: nothing a script passes matches them.
    template <>
    struct default_converter<const char* const*>
    {
        typedef boost::mpl::true_ is_native;

        int consumed_args() const   { return 1; }

        template <class U>
        static int match (lua_State*, U, int)           { return -1; }

        template <class U>
        const char* const* apply (lua_State*, U, int)   { return nullptr; }

        void apply (lua_State* L, const char* const*)   { lua_pushnil (L); }

        template <class U>
        void converter_postcall (lua_State*, U, int)    {}
    };
}

namespace VorelLuaBinding
{
    // The text of the value at the index: a string unchanged, a number in Lua's own number form,
    // anything else empty. Does not change the stack.
    juce::String valueToErrorText (lua_State* L, int index);

    // True when the class bound for T is registered in the state (pushing an unregistered class
    // would raise an error outside any protected call).
    template <typename T>
    bool isClassRegistered (lua_State* L)
    {
        auto* registry = luabind::detail::class_registry::get_registry (L);
        return registry != nullptr && registry->find_class (luabind::type_id (typeid (T))) != nullptr;
    }

    // A host object the script may use but does not own; nil for none or for a class the state lacks.
    // The reference made for an object is kept (weakly) and pushed again while the script holds it
    // or until it is collected, which spares making a new one on every event; the one pushed last is
    // also held until another object is pushed, and found again without a table lookup.
    template <typename T>
    void pushHostPointer (lua_State* L, T* object);

    // The protected call of the binding layer, with the error handler add_file_and_line: nargs
    // arguments above the function on the stack, nresults results; 0 on success.
    int protectedCall (lua_State* L, int nargs, int nresults);

    // Prepares a state for the two above (the error handler and the reference cache). Once per state.
    void prepareState (lua_State* L);

    // Pushes the error handler of protectedCall; false, with nothing pushed, for a state that has
    // none. For calls that set up the handler before the function (they know its stack index).
    bool pushErrorHandler (lua_State* L);

    // A new state (the standard allocator and panic function) that carries this layer's data with
    // it, so that the error handler and the reference cache are reached without table lookups.
    // Such a state must be closed with closeState.
    lua_State* newState();
    void closeState (lua_State* L);

    namespace Detail
    {
        // Pushes the cached reference for the object of that dynamic type, or nothing (false).
        bool pushCachedReference (lua_State* L, const void* object, const std::type_info& type);

        // Remembers the reference on top of the stack (left there) for the object of that type.
        void cacheReference (lua_State* L, const void* object, const std::type_info& type);

        template <typename T>
        const std::type_info& dynamicTypeOf (T* object)
        {
            if constexpr (std::is_polymorphic<T>::value)
                return typeid (*object);
            else
                return typeid (T);
        }
    }

    template <typename T>
    void pushHostPointer (lua_State* L, T* object)
    {
        if (object == nullptr)
        {
            lua_pushnil (L);
            return;
        }

        const auto& type = Detail::dynamicTypeOf (object);

        if (Detail::pushCachedReference (L, object, type))
        {
            // A component deleted since, whose place a new one of the same class took, left its
            // script object there.
            if constexpr (VorelLuaComponentPointer::IsComponent<T>::value)
            {
                if (VorelLuaComponentPointer::deletedAt (L, -1) == nullptr)
                    return;

                lua_pop (L, 1);
            }
            else
            {
                return;
            }
        }

        if (! isClassRegistered<T> (L))
        {
            lua_pushnil (L);
            return;
        }

        luabind::detail::convert_to_lua (L, object);
        Detail::cacheReference (L, object, type);
    }

    // Sets a global to a plain pointer (nil for a null pointer or an unregistered class).
    template <typename T>
    void setGlobalPointer (lua_State* L, const char* name, T* object)
    {
        if (object != nullptr && isClassRegistered<T> (L))
            luabind::globals (L)[name] = object;
        else
            luabind::globals (L)[name] = luabind::nil;
    }
}
