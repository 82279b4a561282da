// The script class "VorelLuaComponentAnimator" and its one operation of its own.
#include "lua/VorelLuaComponentAnimator.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaRectangle.h"

// For a null component this gives a default-constructed object, which belongs to no state and
// reaches the script as nil. Otherwise the rectangle is converted in L, so its class has to be
// registered there.
luabind::object VorelLuaComponentAnimator::getDestinationForScript (lua_State* L, juce::Component* component)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // The framework reads the bounds of the component it is given, null or not.
    if (component == nullptr)
        return luabind::object();

    return luabind::object (L, getComponentDestination (component));
}

namespace
{
    // Bound as a member: luabind passes the script's animator as the first argument. A start speed
    // of -0.5 reaches the framework as 0.0, while 2.0 passes unchanged.
    void animate (VorelLuaComponentAnimator& a, juce::Component* component, const VorelLuaRectangle& finalBounds,
                  float finalAlpha, int milliseconds, bool useProxy, double startSpeed, double endSpeed)
    {
        // The framework's speeds must not be negative.
        a.animateComponent (component, finalBounds.toRectangle(), finalAlpha, milliseconds, useProxy,
                            juce::jmax (0.0, startSpeed), juce::jmax (0.0, endSpeed));
    }

    // The framework overloads isAnimating, with and without a component, so its address alone
    // would be ambiguous; this wrapper selects the form that takes a component.
    bool isAnimating (VorelLuaComponentAnimator& a, juce::Component* component)    { return a.isAnimating (component); }
}

void VorelLuaManager::wrapLuaComponentAnimator (lua_State* L)
{
    using namespace luabind;
    using Animator = VorelLuaComponentAnimator;

    // The framework base class is not declared to luabind, so scripts reach only the members
    // listed here. Component arguments pass through the converters of VorelLuaBinding.h, which
    // raise an error for a deleted component before the member runs.
    module (L)
    [
        class_<Animator> ("VorelLuaComponentAnimator")
            .def (constructor<>())
            .def ("animateComponent", &animate)
            .def ("fadeOut", &Animator::fadeOut)
            .def ("fadeIn", &Animator::fadeIn)
            .def ("cancelAnimation", &Animator::cancelAnimation)
            .def ("cancelAllAnimations", &Animator::cancelAllAnimations)
            .def ("getComponentDestination", &Animator::getDestinationForScript)
            .def ("isAnimating", &isAnimating)
    ];
}
