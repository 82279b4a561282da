#include "lua/VorelLuaGraphicsArgument.h"
#include "lua/framework/LGraphics.h"
#include "lua/VorelLuaClassCheck.h"

VorelLuaGraphicsArgument::~VorelLuaGraphicsArgument()
{
    // Without a release under the lock the object is dropped as it is (the caller could not lock).
    jassert (! pushed.is_valid() && anchoredIn == nullptr && reused == nullptr);

    if (! ended)
        LGraphics::endPaintContext (context);
}

void VorelLuaGraphicsArgument::push (lua_State* L, int anchorIndex, VorelLuaReusableGraphics* reusable)
{
    // The anchor keeps the lent object reachable for release, whatever becomes of its owner.
    if (reusable != nullptr && anchorIndex != 0)
        reused = reusable->push (L, context);

    if (reused == nullptr && ! VorelLuaClassCheck::isRegistered<juce::Graphics> (L))
    {
        lua_pushnil (L);
        return;
    }

    LGraphics::beginPaintContext (context);
    ended = false;

    if (reused == nullptr)
        luabind::detail::convert_to_lua (L, &context);

    if (anchorIndex != 0)
    {
        lua_pushvalue (L, -1);
        lua_replace (L, anchorIndex);
        anchoredIn = L;
        anchor = anchorIndex;
    }
    else
    {
        pushed = luabind::object (luabind::from_stack (L, -1));
    }
}

void VorelLuaGraphicsArgument::release()
{
    lua_State* L = nullptr;

    if (pushed.is_valid())
    {
        L = pushed.interpreter();
        pushed.push (L);
    }
    else if (anchoredIn != nullptr)
    {
        L = anchoredIn;
        lua_pushvalue (L, anchor);
    }

    if (L != nullptr && reused != nullptr)
    {
        VorelLuaReusableGraphics::release (*reused, L, -1);
        lua_pop (L, 1);
        reused = nullptr;
        anchoredIn = nullptr;
    }
    else if (L != nullptr)
    {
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
        anchoredIn = nullptr;
    }

    LGraphics::endPaintContext (context);
    ended = true;
}
