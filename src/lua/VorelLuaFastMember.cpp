#include "lua/VorelLuaFastMember.h"

bool VorelLuaFastMember::install (lua_State* L, const std::type_info& boundType, const char* memberName,
                                  lua_CFunction fastForm)
{
    auto* registry = luabind::detail::class_registry::get_registry (L);
    auto* rep = registry != nullptr ? registry->find_class (luabind::type_id (boundType)) : nullptr;

    if (rep == nullptr)
        return false;

    rep->get_table (L);
    lua_getfield (L, -1, memberName);

    if (lua_isnil (L, -1))
    {
        lua_pop (L, 2);
        return false;
    }

    lua_pushcclosure (L, fastForm, 1);
    lua_setfield (L, -2, memberName);
    lua_pop (L, 1);
    return true;
}

int VorelLuaFastMember::callRegistered (lua_State* L)
{
    // No C++ object lives here: an error raised by the member passes through this frame.
    lua_pushvalue (L, lua_upvalueindex (1));
    lua_insert (L, 1);
    lua_call (L, lua_gettop (L) - 1, LUA_MULTRET);
    return lua_gettop (L);
}
