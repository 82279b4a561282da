// Script classes of the framework's integer rectangles and rectangle placements; the float
// rectangles are registered with them, from their own file.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelLuaRectangleMembers.h"
#include "lua/framework/LRectangle.h"

namespace
{
    // The framework writes the placed area into the first four numbers, which a script passes by
    // value: the script gets the placed area as the result instead.
    juce::Rectangle<float> applyPlacement (const juce::RectanglePlacement& placement, double x, double y, double w, double h,
                                           double dx, double dy, double dw, double dh)
    {
        placement.applyTo (x, y, w, h, dx, dy, dw, dh);
        return { (float) x, (float) y, (float) w, (float) h };
    }

    int placementFlags (const juce::RectanglePlacement& placement)              { return placement.getFlags(); }
    bool placementTest (const juce::RectanglePlacement& placement, int flags)   { return placement.testFlags (flags); }
}


void VorelLuaManager::wrapRectangle (lua_State* L)
{
    using namespace luabind;
    using RI = juce::Rectangle<int>;
    using PI = juce::Point<int>;
    using RP = juce::RectanglePlacement;

    class_<RI> integerRectangle ("Rectangle");
    integerRectangle
        .def (constructor<>())
        .def (constructor<const RI&>())
        .def (constructor<int, int, int, int>())
        .def (constructor<int, int>())
        .def (constructor<PI, PI>());
    VorelRectangleBindings::addRectangleMembers<int> (integerRectangle);

    module (L)
    [
        integerRectangle,

        class_<RP> ("RectanglePlacement")
            .def (constructor<int>())
            .enum_ ("Flags")
            [
                value ("xLeft", RP::xLeft),
                value ("xRight", RP::xRight),
                value ("xMid", RP::xMid),
                value ("yTop", RP::yTop),
                value ("yBottom", RP::yBottom),
                value ("yMid", RP::yMid),
                value ("stretchToFit", RP::stretchToFit),
                value ("fillDestination", RP::fillDestination),
                value ("onlyReduceInSize", RP::onlyReduceInSize),
                value ("onlyIncreaseInSize", RP::onlyIncreaseInSize),
                value ("doNotResize", RP::doNotResize),
                value ("centred", RP::centred)
            ]
            .def ("getFlags", &placementFlags)
            .def ("testFlags", &placementTest)
            .def ("applyTo", &applyPlacement),

        class_<LRectangle> ("LRectangle"),

        VorelRectangleBindings::floatRectangleClass()
    ];
}
