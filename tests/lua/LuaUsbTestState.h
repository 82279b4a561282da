#pragma once

// A bare Lua 5.1 state with the standard libraries and the module "usb" opened as a panel's main
// state opens it, for the module's tests (no framework: the module's sanitizer check builds these
// tests with the module and Lua alone).
#include "lua/usb/VorelLuaUsb.h"
#include "lua/usb/VorelUsbBackend.h"
#include "lua/LuaUsbFakeLayer.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

extern "C"
{
#include <lua.h>
#include <lauxlib.h>
#include <lualib.h>
}

namespace LuaUsbTest
{
    inline std::string fixture (const std::string& name)
    {
        return std::string (VOREL_TEST_FIXTURES) + "/usb/" + name;
    }

    class State
    {
    public:
        State()
        {
            L = luaL_newstate();
            luaL_openlibs (L);
            lua_pushcfunction (L, luaopen_usb);
            lua_pushstring (L, "usb");
            lua_call (L, 1, 0);
        }

        ~State()    { close(); }

        void close()
        {
            if (L != nullptr)
                lua_close (std::exchange (L, nullptr));
        }

        // Runs the chunk; empty on success, else the error message.
        std::string run (const std::string& code)
        {
            if (luaL_dostring (L, code.c_str()) == 0)
                return {};

            std::string message = lua_isstring (L, -1) ? lua_tostring (L, -1) : "(not a string)";
            lua_pop (L, 1);
            return message;
        }

        std::string text (const char* global)
        {
            lua_getglobal (L, global);
            size_t length = 0;
            const char* value = lua_tolstring (L, -1, &length);
            std::string result = value != nullptr ? std::string (value, length) : std::string ("<") + luaL_typename (L, -1) + ">";
            lua_pop (L, 1);
            return result;
        }

        double number (const char* global)
        {
            lua_getglobal (L, global);
            const double value = lua_tonumber (L, -1);
            lua_pop (L, 1);
            return value;
        }

        lua_State* L = nullptr;
    };

    // A state whose module talks to a stand-in layer instead of libusb.
    class FakeState
    {
    public:
        explicit FakeState (const std::string& descriptorFile = fixture ("midi-adapter.descriptors"))
            : layer (descriptorFile)
        {
            VorelUsbBackend::setActive (&layer);
            state = std::make_unique<State>();
        }

        ~FakeState()
        {
            state.reset();
            VorelUsbBackend::setActive (nullptr);
        }

        std::string run (const std::string& code)     { return state->run (code); }
        std::string text (const char* global)         { return state->text (global); }
        double number (const char* global)            { return state->number (global); }
        void close()                                  { state->close(); }

        std::string violations() const
        {
            std::string all;

            for (const auto& v : layer.getViolations())
                all += v + "\n";

            return all;
        }

        LuaUsbFakeLayer layer;
        std::unique_ptr<State> state;
    };
}
