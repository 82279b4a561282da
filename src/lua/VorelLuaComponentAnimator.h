#pragma once

#include "core/VorelFramework.h"

struct lua_State;
namespace luabind { namespace adl { class object; } using adl::object; }

// The component animator scripts create ("VorelLuaComponentAnimator"): moves, resizes and fades
// components over time on the framework's timer. Each one runs its own animations; it belongs to
// the script value that holds it. Message thread.
class VorelLuaComponentAnimator : public juce::ComponentAnimator
{
public:
    VorelLuaComponentAnimator() = default;

    // The destination bounds of the component's animation, or its bounds when this animator does
    // not move it, as a framework rectangle; nil for no component.
    luabind::object getDestinationForScript (lua_State* L, juce::Component* component);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaComponentAnimator)
};
