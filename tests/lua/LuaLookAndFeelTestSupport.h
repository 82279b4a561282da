#pragma once

#include "lua/VorelLuaBinding.h"

namespace VorelTest
{
    // The controls' script classes come with the bindings of the controls; where a state lacks one,
    // a stand-in with the component members is registered so that a label or a button made or handed
    // over by the look-and-feel can reach a script.
    template <typename T>
    void ensureComponentClass (lua_State* L, const char* name)
    {
        if (! VorelLuaBinding::isClassRegistered<T> (L))
            luabind::module (L) [ luabind::class_<T, juce::Component> (name) ];
    }

    inline void ensureControlClasses (lua_State* L)
    {
        ensureComponentClass<juce::Label> (L, "Label");
        ensureComponentClass<juce::Button> (L, "Button");
    }
}
