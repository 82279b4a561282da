#include "lua/VorelLuaGraphicsArgument.h"
#include "lua/framework/LGraphics.h"

VorelLuaGraphicsArgument::~VorelLuaGraphicsArgument()
{
    // Without a release under the lock the object is dropped as it is (the caller could not lock).
    jassert (! pushed.is_valid());
    LGraphics::endPaintContext (context);
}

void VorelLuaGraphicsArgument::push (lua_State* L)
{
    if (! VorelLuaBinding::isClassRegistered<juce::Graphics> (L))
    {
        lua_pushnil (L);
        return;
    }

    LGraphics::beginPaintContext (context);
    luabind::detail::convert_to_lua (L, &context);
    pushed = luabind::object (luabind::from_stack (L, -1));
}

void VorelLuaGraphicsArgument::release()
{
    if (pushed.is_valid())
    {
        auto* L = pushed.interpreter();
        pushed.push (L);

        // The object is rebuilt empty in place: its destructor frees what points at the context, and
        // an object without an instance matches no member.
        if (auto* rep = luabind::detail::get_instance (L, -1))
        {
            auto* classRep = rep->crep();
            rep->~object_rep();
            new (rep) luabind::detail::object_rep (nullptr, classRep);
        }

        lua_pop (L, 1);
        pushed = luabind::object();
    }

    LGraphics::endPaintContext (context);
}
