#include "lua/VorelLuaFastMember.h"

namespace
{
    luabind::detail::class_rep* findClass (lua_State* L, const std::type_info& boundType)
    {
        auto* registry = luabind::detail::class_registry::get_registry (L);
        return registry != nullptr ? registry->find_class (luabind::type_id (boundType)) : nullptr;
    }

    // The registry slot of the table that maps a class (its class_rep, as a light userdata) to the
    // metatable of its instances with the direct lookup.
    char directLookupKey;

    // __newindex of the direct lookup. Upvalues: the binding layer's __newindex, the class's member
    // table and the binding layer's shared instance metatable. The binding layer stores the field or
    // sets the property as ever; an instance that has its own field table after that (its
    // environment is no longer the member table) goes back to the shared metatable, whose general
    // lookup finds its fields first.
    int storeField (lua_State* L)
    {
        lua_settop (L, 3);
        lua_pushvalue (L, lua_upvalueindex (1));
        lua_pushvalue (L, 1);
        lua_pushvalue (L, 2);
        lua_pushvalue (L, 3);
        lua_call (L, 3, 0);

        lua_getfenv (L, 1);

        if (! lua_rawequal (L, -1, lua_upvalueindex (2)))
        {
            lua_pushvalue (L, lua_upvalueindex (3));
            lua_setmetatable (L, 1);
        }

        return 0;
    }

    bool hasProperties (lua_State* L, int table)
    {
        lua_pushnil (L);

        while (lua_next (L, table) != 0)
        {
            const bool isProperty = lua_tocfunction (L, -1) == &luabind::detail::property_tag;
            lua_pop (L, 1);

            if (isProperty)
            {
                lua_pop (L, 1);
                return true;
            }
        }

        return false;
    }

    // Pushes the table of direct-lookup metatables; creates it when asked (else false, nothing pushed).
    bool pushDirectLookups (lua_State* L, bool create)
    {
        lua_pushlightuserdata (L, &directLookupKey);
        lua_rawget (L, LUA_REGISTRYINDEX);

        if (lua_istable (L, -1))
            return true;

        lua_pop (L, 1);

        if (! create)
            return false;

        lua_newtable (L);
        lua_pushlightuserdata (L, &directLookupKey);
        lua_pushvalue (L, -2);
        lua_rawset (L, LUA_REGISTRYINDEX);
        return true;
    }
}

bool VorelLuaFastMember::installDirectLookup (lua_State* L, const std::type_info& boundType)
{
    auto* rep = findClass (L, boundType);

    if (rep == nullptr)
        return false;

    const int top = lua_gettop (L);
    rep->get_table (L);
    const int members = lua_gettop (L);

    // The general lookup also reads a member table's own metatable; a class whose table has one
    // keeps it, as does a class with properties.
    if (hasProperties (L, members) || lua_getmetatable (L, members))
    {
        lua_settop (L, top);
        return false;
    }

    pushDirectLookups (L, true);
    const int lookups = lua_gettop (L);
    lua_rawgeti (L, LUA_REGISTRYINDEX, rep->metatable_ref());
    const int shared = lua_gettop (L);

    // The shared metatable as the binding layer made it (its instance tag, collector and operators),
    // with the member table as __index.
    lua_newtable (L);
    const int direct = lua_gettop (L);
    lua_pushnil (L);

    while (lua_next (L, shared) != 0)
    {
        lua_pushvalue (L, -2);
        lua_insert (L, -2);
        lua_rawset (L, direct);
    }

    lua_getfield (L, shared, "__newindex");
    lua_pushvalue (L, members);
    lua_pushvalue (L, shared);
    lua_pushcclosure (L, &storeField, 3);
    lua_setfield (L, direct, "__newindex");

    lua_pushvalue (L, members);
    lua_setfield (L, direct, "__index");

    lua_pushlightuserdata (L, rep);
    lua_pushvalue (L, direct);
    lua_rawset (L, lookups);

    lua_settop (L, top);
    return true;
}

void VorelLuaFastMember::useDirectLookup (lua_State* L, int index)
{
    auto* instance = luabind::detail::get_instance (L, index);

    if (instance == nullptr || instance->crep() == nullptr)
        return;

    index = lua_absindex (L, index);
    const int top = lua_gettop (L);

    if (! pushDirectLookups (L, false))
        return;

    lua_pushlightuserdata (L, instance->crep());
    lua_rawget (L, -2);

    if (lua_istable (L, -1))
    {
        // Only an instance without fields of its own (its environment is the member table).
        lua_getfield (L, -1, "__index");
        lua_getfenv (L, index);
        const bool plain = lua_rawequal (L, -1, -2) != 0;
        lua_pop (L, 2);

        if (plain)
            lua_setmetatable (L, index);
    }

    lua_settop (L, top);
}

bool VorelLuaFastMember::install (lua_State* L, const std::type_info& boundType, const char* memberName,
                                  lua_CFunction fastForm)
{
    auto* rep = findClass (L, boundType);

    if (rep == nullptr)
        return false;

    rep->get_table (L);
    lua_getfield (L, -1, memberName);

    if (lua_isnil (L, -1))
    {
        lua_pop (L, 2);
        return false;
    }

    lua_pushnil (L);
    lua_pushnil (L);
    lua_pushcclosure (L, fastForm, 3);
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
