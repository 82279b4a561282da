// Script class of the framework's float rectangles ("RectangleFloat").
#include "lua/framework/VorelLuaRectangleMembers.h"
#include "lua/framework/LRectangle.h"

luabind::scope VorelRectangleBindings::floatRectangleClass()
{
    using namespace luabind;
    using RI = juce::Rectangle<int>;
    using RF = juce::Rectangle<float>;
    using PF = juce::Point<float>;

    // The base LRectangle must already be registered, so wrapRectangle lists it ahead of this
    // class.
    class_<RF, bases<LRectangle>> floatRectangle ("RectangleFloat");
    floatRectangle
        .def (constructor<>())
        .def (constructor<const RF&>())
        .def (constructor<float, float, float, float>())
        .def (constructor<float, float>())
        .def (constructor<PF, PF>());
    addRectangleMembers<float> (floatRectangle);
    // The pointer belongs to LRectangle, so the call reaches it through the base named above.
    floatRectangle.def ("toInt", static_cast<RI (LRectangle::*)() const> (&LRectangle::toInt));

    // Hands the collected registration to the caller's module, so members must be added before
    // this line.
    return std::move (floatRectangle);
}
