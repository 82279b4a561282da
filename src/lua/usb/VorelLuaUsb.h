#pragma once

struct lua_State;

// Opens the script module "usb" in a state (a Lua C function: takes the module name, returns nothing).
extern "C" int luaopen_usb (lua_State* L);
