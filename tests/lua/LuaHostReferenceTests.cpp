// Host objects handed to scripts: the same object of the same class is the same script value each
// time it is pushed, whatever was pushed in between; another object, or another class at the same
// address, never is.
#include "lua/VorelLuaBinding.h"
#include <gtest/gtest.h>

namespace
{
    struct Inner
    {
        int value = 0;
        int get() const             { return value; }
    };

    // Its first member shares its address.
    struct Outer
    {
        Inner inner;
        int tag = 0;
        int getTag() const          { return tag; }
    };

    struct Unbound {};

    struct BindingState
    {
        BindingState()
        {
            luaL_openlibs (L);
            luabind::open (L);
            VorelLuaBinding::prepareState (L);

            luabind::module (L)
            [
                luabind::class_<Inner> ("Inner").def ("get", &Inner::get),
                luabind::class_<Outer> ("Outer").def ("getTag", &Outer::getTag)
            ];
        }

        ~BindingState()             { VorelLuaBinding::closeState (L); }

        template <typename T>
        void push (const char* global, T* object)
        {
            VorelLuaBinding::pushHostPointer (L, object);
            lua_setglobal (L, global);
        }

        // The value of a Lua expression, as a boolean.
        bool holds (const std::string& expression)
        {
            if (luaL_dostring (L, ("return " + expression).c_str()) != 0)
            {
                ADD_FAILURE() << expression << ": " << lua_tostring (L, -1);
                lua_pop (L, 1);
                return false;
            }

            const bool result = lua_toboolean (L, -1) != 0;
            lua_pop (L, 1);
            return result;
        }

        lua_State* L = VorelLuaBinding::newState();
    };
}

TEST (LuaHostReferences, EachObjectAndClassKeepsItsOwnReference)
{
    BindingState s;
    Outer a { { 1 }, 10 };
    Outer b { { 2 }, 20 };

    s.push ("a1", &a);
    s.push ("a2", &a);
    s.push ("b1", &b);
    s.push ("i1", &a.inner);
    s.push ("a3", &a);
    s.push ("b2", &b);
    s.push ("i2", &a.inner);

    const char* expectations[] = {
        "rawequal(a1, a2) and rawequal(a1, a3)",
        "rawequal(b1, b2) and rawequal(i1, i2)",
        "not rawequal(a1, b1) and not rawequal(a1, i1)",
        "a1:getTag() == 10 and a3:getTag() == 10",
        "b1:getTag() == 20 and b2:getTag() == 20",
        "i1:get() == 1 and i2:get() == 1",
    };

    for (const auto* expectation : expectations)
        EXPECT_TRUE (s.holds (expectation)) << expectation;

    // Nothing to push, or a class the state does not know: nil, also right after a real object.
    Unbound unbound;
    s.push ("n1", &a);
    s.push ("n1", static_cast<Outer*> (nullptr));
    s.push ("n2", &unbound);
    EXPECT_TRUE (s.holds ("n1 == nil and n2 == nil"));
}
