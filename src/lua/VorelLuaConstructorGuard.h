#pragma once

struct lua_State;

// The binding layer keeps each class's constructor as the member "__init" of the class, which a script
// reaches as Class.__init or object.__init: called with anything but the new, empty object the layer
// itself makes, it wrote through a null pointer, or built a second object into a live one. Every class
// registered on a state gets a constructor that refuses that (a script error). Run once, after every
// class is registered; the thread that holds the state.
struct VorelLuaConstructorGuard
{
    static void guardConstructors (lua_State* L);
};
