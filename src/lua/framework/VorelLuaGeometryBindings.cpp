// Script classes of the framework's float points and lines, affine transforms and text justifications.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"

using VorelGraphicsBinding::plain;

// The script's "Point" is the float form alone. Points of another number type are separate C++
// types, and this registration does not cover them.
void VorelLuaManager::wrapPoint (lua_State* L)
{
    using namespace luabind;
    using P = juce::Point<float>;

    // The casts on "getPointOnCircumference" select one overload each, and scripts choose by
    // argument count: radius and angle for a circle, two radii and an angle for an ellipse. Angles
    // are in radians, clockwise from the top, with y growing downwards: from (0, 0) with radius
    // 10, angle 0 gives (0, -10) and a quarter turn gives about (10, 0). The "set" functions,
    // "addXY" and "applyTransform" change the point itself, while "withX", "withY", "translated"
    // and "transformedBy" return a new one. The coordinates can also be read and written directly
    // as x and y.
    module (L)
    [
        class_<P> ("Point")
            .def (constructor<>())
            .def (constructor<const P&>())
            .def (constructor<float, float>())
            .def ("isOrigin", plain (&P::isOrigin))
            .def ("getX", plain (&P::getX))
            .def ("getY", plain (&P::getY))
            .def ("setX", plain (&P::setX))
            .def ("setY", plain (&P::setY))
            .def ("withX", plain (&P::withX))
            .def ("withY", plain (&P::withY))
            .def ("setXY", plain (&P::setXY))
            .def ("addXY", plain (&P::addXY))
            .def ("translated", plain (&P::translated))
            .def ("getDistanceFromOrigin", plain (&P::getDistanceFromOrigin))
            .def ("getDistanceFrom", plain (&P::getDistanceFrom))
            .def ("getAngleToPoint", plain (&P::getAngleToPoint))
            .def ("getPointOnCircumference", static_cast<P (P::*) (float, float) const> (&P::getPointOnCircumference))
            .def ("getPointOnCircumference", static_cast<P (P::*) (float, float, float) const> (&P::getPointOnCircumference))
            .def ("applyTransform", plain (&P::applyTransform))
            .def ("transformedBy", plain (&P::transformedBy))
            .def ("toString", plain (&P::toString))
            .def_readwrite ("x", &P::x)
            .def_readwrite ("y", &P::y)
    ];
}

// Lines are built on the same float points that wrapPoint registers, so points returned from a
// line can be used with all of the script functions of "Point".
void VorelLuaManager::wrapLine (lua_State* L)
{
    using namespace luabind;
    using P = juce::Point<float>;
    using Ln = juce::Line<float>;

    // "setStart" and "setEnd" each exist twice, taking two numbers or one point, and the casts are
    // needed to name the overload meant. Distances along a line are in its own units, proportions
    // run from 0 at the start to 1 at the end: on a line from (0, 0) to (10, 0), getPointAlongLine
    // (4) and getPointAlongLineProportionally (0.4) both give (4, 0). The two-argument form of
    // "getPointAlongLine" adds an offset at right angles to the line.
    module (L)
    [
        class_<Ln> ("Line")
            .def (constructor<>())
            .def (constructor<float, float, float, float>())
            .def (constructor<P, P>())
            .def (constructor<const Ln&>())
            .def ("getStartX", plain (&Ln::getStartX))
            .def ("getStartY", plain (&Ln::getStartY))
            .def ("getEndX", plain (&Ln::getEndX))
            .def ("getEndY", plain (&Ln::getEndY))
            .def ("getStart", plain (&Ln::getStart))
            .def ("getEnd", plain (&Ln::getEnd))
            .def ("setStart", static_cast<void (Ln::*) (float, float)> (&Ln::setStart))
            .def ("setEnd", static_cast<void (Ln::*) (float, float)> (&Ln::setEnd))
            .def ("setStart", static_cast<void (Ln::*) (P)> (&Ln::setStart))
            .def ("setEnd", static_cast<void (Ln::*) (P)> (&Ln::setEnd))
            .def ("reversed", plain (&Ln::reversed))
            .def ("applyTransform", plain (&Ln::applyTransform))
            .def ("getLength", plain (&Ln::getLength))
            .def ("isVertical", plain (&Ln::isVertical))
            .def ("isHorizontal", plain (&Ln::isHorizontal))
            .def ("getAngle", plain (&Ln::getAngle))
            .def ("getIntersection", plain (&Ln::getIntersection))
            .def ("getPointAlongLine", static_cast<P (Ln::*) (float) const> (&Ln::getPointAlongLine))
            .def ("getPointAlongLine", static_cast<P (Ln::*) (float, float) const> (&Ln::getPointAlongLine))
            .def ("getPointAlongLineProportionally", plain (&Ln::getPointAlongLineProportionally))
            .def ("getDistanceFromPoint", plain (&Ln::getDistanceFromPoint))
            .def ("findNearestProportionalPositionTo", plain (&Ln::findNearestProportionalPositionTo))
            .def ("findNearestPointTo", plain (&Ln::findNearestPointTo))
            .def ("isPointAbove", plain (&Ln::isPointAbove))
            .def ("withShortenedStart", plain (&Ln::withShortenedStart))
            .def ("withShortenedEnd", plain (&Ln::withShortenedEnd))
    ];
}

namespace
{
    // Scripts have always had it, rotations included; the framework now warns about the latter.
    float scaleFactor (const juce::AffineTransform& t)
    {
        // Silences the deprecation warning for this one call only, so that other uses of
        // deprecated functions are still reported.
        JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
        return t.getScaleFactor();
        // Closes the region opened above. It may stand after the return because it only changes
        // the compiler's warning state and produces no code that would have to run.
        JUCE_END_IGNORE_WARNINGS_GCC_LIKE
    }
}

// The functions in the scope create transforms from nothing but their arguments, whereas the
// members start from an existing transform and return a new one, leaving the original as it was. A
// script therefore has to keep the result.
void VorelLuaManager::wrapAffineTransform (lua_State* L)
{
    using namespace luabind;
    using T = juce::AffineTransform;

    // The six numbers of the constructor are the two matrix rows: (1, 0, 5, 0, 1, 7) moves (2, 3)
    // to (7, 10). Members add their step after those already present, so order counts: translation
    // (10, 0) then scaled (2, 2) takes x = 1 to 22, while scale (2) then translated (10, 0) takes
    // it to 12. Overloads are told apart by argument count, and "scaled" has no form with a single
    // factor, unlike "scale".
    module (L)
    [
        class_<T> ("AffineTransform")
            .def (constructor<>())
            .def (constructor<const T&>())
            .def (constructor<float, float, float, float, float, float>())
            .scope
            [
                def ("fromTargetPoints", static_cast<T (*) (float, float, float, float, float, float)> (&T::fromTargetPoints)),
                def ("verticalFlip", plain (&T::verticalFlip)),
                def ("shear", plain (&T::shear)),
                def ("scale", static_cast<T (*) (float, float, float, float)> (&T::scale)),
                def ("scale", static_cast<T (*) (float, float)> (&T::scale)),
                def ("scale", static_cast<T (*) (float)> (&T::scale)),
                def ("rotation", static_cast<T (*) (float, float, float)> (&T::rotation)),
                def ("rotation", static_cast<T (*) (float)> (&T::rotation)),
                def ("translation", static_cast<T (*) (float, float)> (&T::translation))
            ]
            .def ("translated", static_cast<T (T::*) (float, float) const> (&T::translated))
            .def ("rotated", static_cast<T (T::*) (float) const> (&T::rotated))
            .def ("rotated", static_cast<T (T::*) (float, float, float) const> (&T::rotated))
            .def ("scaled", static_cast<T (T::*) (float, float) const> (&T::scaled))
            .def ("scaled", static_cast<T (T::*) (float, float, float, float) const> (&T::scaled))
            .def ("sheared", plain (&T::sheared))
            .def ("inverted", plain (&T::inverted))
            .def ("followedBy", plain (&T::followedBy))
            .def ("isIdentity", plain (&T::isIdentity))
            .def ("isSingularity", plain (&T::isSingularity))
            .def ("isOnlyTranslation", plain (&T::isOnlyTranslation))
            .def ("getTranslationX", plain (&T::getTranslationX))
            .def ("getTranslationY", plain (&T::getTranslationY))
            .def ("getScaleFactor", &scaleFactor)
    ];
}

namespace
{
    // A free function whose first parameter is the object can be registered as a method, so a
    // script calls this and the three below on the justification itself.
    int justificationFlags (const juce::Justification& j)             { return j.getFlags(); }
    // True as soon as one of the given bits is set, not only when they all are: topLeft tested
    // with left + bottom is true because of left.
    bool justificationTest (const juce::Justification& j, int flags)  { return j.testFlags (flags); }
    // Keeps just the vertical bits: centred is 4 + 32 = 36, and this gives 32.
    int justificationVertical (const juce::Justification& j)          { return j.getOnlyVerticalFlags(); }
    // The counterpart for the horizontal bits: from 36 it gives 4.
    int justificationHorizontal (const juce::Justification& j)        { return j.getOnlyHorizontalFlags(); }
}

// A justification is a set of bits in one int, which is why the sole script constructor takes a
// number.
void VorelLuaManager::wrapJustification (lua_State* L)
{
    using namespace luabind;
    using J = juce::Justification;

    // The values are taken from the framework's enumerators, so they follow it by themselves.
    // Combined names equal the sum of their parts: left (1) + top (8) is 9, the same as topLeft. A
    // script can therefore add one horizontal and one vertical flag.
    module (L)
    [
        class_<J> ("Justification")
            .def (constructor<int>())
            .enum_ ("Flags")
            [
                value ("left", J::left),
                value ("right", J::right),
                value ("horizontallyCentred", J::horizontallyCentred),
                value ("top", J::top),
                value ("bottom", J::bottom),
                value ("verticallyCentred", J::verticallyCentred),
                value ("horizontallyJustified", J::horizontallyJustified),
                value ("centred", J::centred),
                value ("centredLeft", J::centredLeft),
                value ("centredRight", J::centredRight),
                value ("centredTop", J::centredTop),
                value ("centredBottom", J::centredBottom),
                value ("topLeft", J::topLeft),
                value ("topRight", J::topRight),
                value ("bottomLeft", J::bottomLeft),
                value ("bottomRight", J::bottomRight)
            ]
            .def ("getFlags", &justificationFlags)
            .def ("testFlags", &justificationTest)
            .def ("getOnlyVerticalFlags", &justificationVertical)
            .def ("getOnlyHorizontalFlags", &justificationHorizontal)
    ];
}
