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
    // registered member becomes the fast form's first upvalue (two more are kept for selfAt). False when the class or the member
    // is not registered in the state (nothing changes then).
    bool install (lua_State* L, const std::type_info& boundType, const char* memberName, lua_CFunction fastForm);

    // Lets instances of the class registered for the type find its members with one table lookup
    // of the Lua VM instead of the binding layer's general lookup (a C call for every member a
    // script reaches): such an instance gets a metatable of its class whose __index is the class's
    // member table. An instance a script stores a field of its own in goes back to the binding
    // layer's metatable, which finds the field first. A class with properties keeps the general
    // lookup (a property needs its object). False, with nothing changed, when the class is not
    // registered or has properties.
    bool installDirectLookup (lua_State* L, const std::type_info& boundType);

    // Gives the script object at the index the direct lookup of its class, when the class has one
    // and the object has no fields of its own; nothing otherwise. For objects as they are made.
    void useDirectLookup (lua_State* L, int index);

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

    // objectAt for the object a fast form is called on (index 1). A loop calls it on the same
    // object time after time: the form's second and third upvalues remember the last one (the
    // script object itself, held, so that it cannot be collected and its address taken by another
    // while remembered) and its object. For a fast form put in place by install.
    template <typename T>
    T* selfAt (lua_State* L)
    {
        if (lua_rawequal (L, 1, lua_upvalueindex (2)))
            return static_cast<T*> (lua_touserdata (L, lua_upvalueindex (3)));

        auto* object = objectAt<T> (L, 1);

        if (object != nullptr)
        {
            lua_pushvalue (L, 1);
            lua_replace (L, lua_upvalueindex (2));
            lua_pushlightuserdata (L, object);
            lua_replace (L, lua_upvalueindex (3));
        }

        return object;
    }
}
