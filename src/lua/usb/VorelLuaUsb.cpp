#include "lua/usb/VorelLuaUsb.h"

extern "C"
{
#include <lua.h>
#include <lauxlib.h>
}

extern "C" int luaopen_usb (lua_State* L)
{
    // The module table; its functions come with the USB scripting module.
    static const luaL_Reg functions[] = { { nullptr, nullptr } };
    luaL_register (L, "usb", functions);
    lua_pop (L, 1);
    return 0;
}
