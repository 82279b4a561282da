/*
 * Puts a checking closure in front of the constructor of each registered C++ class.
 * guardConstructors walks the class registry and swaps "__init" in both tables of a class. The
 * closure keeps the constructor it replaced as its upvalue and calls it only when isEmptyObject
 * accepts the first argument.
 */
#include "lua/VorelLuaConstructorGuard.h"
#include "lua/VorelLuaBinding.h"
#include <luabind/detail/class_registry.hpp>
#include <luabind/detail/class_rep.hpp>
#include <luabind/detail/object_rep.hpp>

namespace
{
    // The object being constructed: made by the binding layer, holding nothing yet.
    bool isEmptyObject (lua_State* L, int index)
    {
        auto* object = luabind::detail::get_instance (L, index);

        if (object == nullptr || object->crep() == nullptr)
            return false;

        // Looked up by the object's own class id, so a null pointer means that no C++ object has
        // been put in.
        const auto own = object->crep()->classes().get (object->crep()->type());
        return object->get_instance (own).first == nullptr;
    }

    int guardedConstructor (lua_State* L)
    {
        if (! isEmptyObject (L, 1))
            return luaL_error (L, "a constructor is called through its class, as Class (...)");

        // The real constructor goes below the arguments: (self, a) becomes (constructor, self, a),
        // so 2 of the 3 values are passed.
        lua_pushvalue (L, lua_upvalueindex (1));
        lua_insert (L, 1);
        lua_call (L, lua_gettop (L) - 1, LUA_MULTRET);
        return lua_gettop (L);
    }
}

void VorelLuaConstructorGuard::guardConstructors (lua_State* L)
{
    // The constructor stands in the table of members (objects and construction look there) and in
    // the table of defaults (Class.name looks there).
    const auto guardIn = [L] (int table)
    {
        lua_getfield (L, table, "__init");

        // One already guarded is left alone, so a second run does not wrap it twice.
        if (lua_isfunction (L, -1) && ! (lua_iscfunction (L, -1) && lua_tocfunction (L, -1) == guardedConstructor))
        {
            lua_pushcclosure (L, guardedConstructor, 1);
            // With the closure pushed, a table given as -1 stands at -2.
            lua_setfield (L, table - 1, "__init");
        }
        else
        {
            lua_pop (L, 1);
        }
    };

    for (const auto& [type, crep] : luabind::detail::class_registry::get_registry (L)->get_classes())
    {
        if (crep == nullptr || crep->get_class_type() != luabind::detail::class_rep::cpp_class)
            continue;

        crep->get_table (L);
        guardIn (-1);
        crep->get_default_table (L);
        guardIn (-1);
        lua_pop (L, 2);
    }
}
