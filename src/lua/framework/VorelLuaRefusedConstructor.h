#pragma once

#include "lua/VorelLuaBinding.h"
#include <typeinfo>

// A class that scripts may only be handed, never make: without a constructor of its own it would
// take its base's and make a plain object of the base that scripts then used as this class. Its
// constructor becomes a script error with the text given (kept as the function's upvalue).
namespace VorelLuaRefusedConstructor
{
    inline int refuse (lua_State* L)
    {
        return luaL_error (L, "%s", lua_tostring (L, lua_upvalueindex (1)));
    }

    // After the class is registered, on the state that registered it.
    inline void refuseConstruction (lua_State* L, const std::type_info& type, const char* message)
    {
        auto* registry = luabind::detail::class_registry::get_registry (L);
        auto* rep = registry != nullptr ? registry->find_class (luabind::type_id (type)) : nullptr;
        jassert (rep != nullptr);

        if (rep == nullptr)
            return;

        rep->get_table (L);
        lua_pushstring (L, message);
        lua_pushcclosure (L, &refuse, 1);
        lua_setfield (L, -2, "__init");
        lua_pop (L, 1);
    }
}
