// The binding layer works against Lua 5.1: a small class bound with luabind is constructed and
// called from a script, host code calls script functions, and the "bit" module is usable.
#include "lua/VorelLuaBinding.h"
#include <gtest/gtest.h>

// Gives luaopen_bit C linkage, so that its name matches the one in a library built as C.
extern "C"
{
#include <lua-bitop.h>
}

namespace
{
    class Accumulator
    {
    public:
        Accumulator() = default;
        explicit Accumulator (int start) : total (start) {}

        void add (int amount)       { total += amount; }
        int getTotal() const        { return total; }

    private:
        int total = 0;
    };

    struct PlainState
    {
        // The order counts: the standard libraries come first, and the binding layer has to be
        // opened in the state before a class can be registered with it.
        PlainState()
        {
            luaL_openlibs (L);
            lua_pushcfunction (L, luaopen_bit);
            // A Lua 5.1 module opener expects the module's name as its argument. The call keeps no
            // result, since scripts reach the functions through the global table "bit".
            lua_pushstring (L, "bit");
            lua_call (L, 1, 0);
            luabind::open (L);

            luabind::module (L)
            [
                luabind::class_<Accumulator> ("Accumulator")
                    .def (luabind::constructor<>())
                    .def (luabind::constructor<int>())
                    .def ("add", &Accumulator::add)
                    .def ("getTotal", &Accumulator::getTotal)
            ];
        }

        ~PlainState()           { lua_close (L); }

        // Runs a chunk and returns whether it succeeded. The error text is replaced on failure
        // only, so after a success it may still hold an earlier message.
        bool run (const char* code)
        {
            if (luaL_dostring (L, code) == 0)
                return true;

            // The text is copied before the pop, because Lua may free the string once it is off
            // the stack.
            error = lua_tostring (L, -1);
            lua_pop (L, 1);
            return false;
        }

        // Created by the member initialiser, so the state exists before the constructor's body
        // uses it.
        lua_State* L = luaL_newstate();
        std::string error;
    };
}

TEST (LuaBindingProof, BoundClassIsConstructedAndCalledFromScript)
{
    // Covers both constructors: 40 + 2 through the one with a start value, then 0 + 21 + 21
    // through the default one, with the host calling the script function.
    PlainState state;
    ASSERT_TRUE (state.run ("a = Accumulator(40) a:add(2) result = a:getTotal()")) << state.error;
    EXPECT_EQ (luabind::object_cast<int> (luabind::globals (state.L)["result"]), 42);

    ASSERT_TRUE (state.run ("function twice(x) local b = Accumulator() b:add(x) b:add(x) return b:getTotal() end"));
    const int twice = luabind::call_function<int> (state.L, "twice", 21);
    EXPECT_EQ (twice, 42);
}

TEST (LuaBindingProof, WrongArgumentsRaiseTheBindingLayersError)
{
    PlainState state;
    EXPECT_FALSE (state.run ("a = Accumulator() a:add('x')"));
    EXPECT_NE (state.error.find ("No matching overload found"), std::string::npos) << state.error;
}

TEST (LuaBindingProof, BitModuleIsOpen)
{
    PlainState state;
    ASSERT_TRUE (state.run ("r = { bit.band(0xF0, 0x3C), bit.bor(1, 6), bit.bxor(5, 3), bit.lshift(1, 4), "
                            "bit.rshift(256, 4), bit.tohex(255, 2) }")) << state.error;
    // Lua tables count from 1. The expected values are 0xF0 and 0x3C sharing 0x30, 1 or 6 = 7, 5
    // xor 3 = 6, 1 shifted left by 4 = 16, 256 shifted right by 4 = 16, and 255 in two hex digits.
    const luabind::object r = luabind::globals (state.L)["r"];
    EXPECT_EQ (luabind::object_cast<int> (r[1]), 0x30);
    EXPECT_EQ (luabind::object_cast<int> (r[2]), 7);
    EXPECT_EQ (luabind::object_cast<int> (r[3]), 6);
    EXPECT_EQ (luabind::object_cast<int> (r[4]), 16);
    EXPECT_EQ (luabind::object_cast<int> (r[5]), 16);
    EXPECT_EQ (luabind::object_cast<std::string> (r[6]), "ff");
}
