#pragma once

#include <typeinfo>

struct lua_State;

// Whether the class bound for a type is registered in the state, for calls made again and again (a
// paint): a class once found stays registered, so a state made by VorelLuaBinding::newState remembers
// it and later asks need no search of the binding library's map of classes (whose keys compare by
// the types' names). Under the state's lock.
namespace VorelLuaClassCheck
{
    bool isRegistered (lua_State* L, const std::type_info& type);

    template <typename T>
    bool isRegistered (lua_State* L)
    {
        return isRegistered (L, typeid (T));
    }
}
