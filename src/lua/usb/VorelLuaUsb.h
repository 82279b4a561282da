#pragma once

struct lua_State;

// Opens the script module "usb" in a state (a Lua C function: takes the module name, returns the
// module table, which is also the global of that name and the loaded module).
extern "C" int luaopen_usb (lua_State* L);

namespace VorelLuaUsb
{
    // Where errors raised by transfer callbacks go (a line without its line feed). The module
    // writes them to standard error until the program names its log.
    using ErrorReporter = void (*) (const char* message);
    void setCallbackErrorReporter (ErrorReporter reporter);

    // The longest a synchronous transfer may keep the scripts' thread waiting, in milliseconds:
    // a transfer without a timeout (or 0) gets this one, and a longer one is refused.
    inline constexpr unsigned int longestSynchronousWait = 10000;
}
