#pragma once

#include "lua/VorelLuaBinding.h"

// A member that scripts call very often (a lookup by name, a value set in a loop) can skip the
// binding layer's general call: the overload search over every registered form, the argument
// converters and a new script object for each result. Its fast form is a plain Lua function put
// in place of the registered member; it handles the common arguments itself and hands every other
// call to the registered member, so that scripts see the same results and the same errors.
// Runs on the thread that runs the script.
namespace VorelLuaFastMember
{
    // Puts the fast form in place of the member of the class registered for the type; the
    // registered member becomes the fast form's first upvalue. False when the class or the member
    // is not registered in the state (nothing changes then).
    bool install (lua_State* L, const std::type_info& boundType, const char* memberName, lua_CFunction fastForm);

    // The registered member called with the fast form's own arguments; its results are returned.
    // For a fast form that does not handle the arguments: return callRegistered (L);
    int callRegistered (lua_State* L);

    // The object of class T at the index when it is a script object of that class (or of a class
    // derived from it), else null.
    template <typename T>
    T* objectAt (lua_State* L, int index)
    {
        if (lua_type (L, index) != LUA_TUSERDATA)
            return nullptr;

        auto* rep = luabind::detail::get_instance (L, index);

        if (rep == nullptr)
            return nullptr;

        const auto found = rep->get_instance (luabind::detail::registered_class<T>::id);
        return found.second >= 0 ? static_cast<T*> (found.first) : nullptr;
    }
}
