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

    // Whether two pictures are the same, pixel for pixel.
    inline bool samePixels (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
}
