#pragma once

#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include <type_traits>

// The members that the integer and the float rectangle classes of scripts share, for the two files
// that register them (one class each keeps each file's compile in bounds).
namespace VorelRectangleBindings
{
    // The framework reads as many points as the count says from a raw array: scripts pass a table of
    // points and a count instead, and the count may not go past the table.
    inline juce::Rectangle<float> findFloatAreaContainingPoints (const luabind::object& points, int count)
    {
        const auto list = VorelGraphicsBinding::pointsFromTable (points, count, "findAreaContainingPoints");
        return juce::Rectangle<float>::findAreaContainingPoints (list.getRawDataPointer(), list.size());
    }

    // Integer points have no script class, so only the empty list can be passed.
    inline juce::Rectangle<int> findIntAreaContainingPoints (const luabind::object& points, int count)
    {
        if (count != 0 || luabind::type (points) != LUA_TTABLE)
            VorelGraphicsBinding::scriptError ("findAreaContainingPoints: integer points cannot be made by scripts");

        return {};
    }

    // The framework writes the intersection into the first four numbers, which a script passes by
    // value: the script gets whether they overlap (getIntersection gives the area itself).
    template <typename N>
    bool intersectRectangles (N x1, N y1, N w1, N h1, N x2, N y2, N w2, N h2)
    {
        return juce::Rectangle<N>::intersectRectangles (x1, y1, w1, h1, x2, y2, w2, h2);
    }

    // The framework divides by the height (or the width) as it is: an integer rectangle of no height
    // would divide by zero. Such a rectangle has the ratio 0, as the project's own rectangle gives it.
    template <typename N>
    N aspectRatio (const juce::Rectangle<N>& r, bool widthOverHeight)
    {
        if constexpr (std::is_integral_v<N>)
            if ((widthOverHeight ? r.getHeight() : r.getWidth()) == 0)
                return 0;

        return r.getAspectRatio (widthOverHeight);
    }

    template <typename N>
    juce::Rectangle<N> rectangleFromString (const juce::String& text)
    {
        return juce::Rectangle<N>::fromString (text);
    }

    template <typename N>
    juce::Rectangle<N> leftTopRightBottom (N left, N top, N right, N bottom)
    {
        return juce::Rectangle<N>::leftTopRightBottom (left, top, right, bottom);
    }

    // Both rectangle classes carry the same members in the same order; the integer one adds its two
    // conversions before "toString", the float one "toInt" at the end.
    template <typename N, typename Registered>
    void addRectangleMembers (Registered& c)
    {
        using R = juce::Rectangle<N>;
        using P = juce::Point<N>;
        using namespace luabind;
        using VorelGraphicsBinding::plain;

        c.def ("isEmpty", plain (&R::isEmpty))
         .def ("getX", plain (&R::getX))
         .def ("getY", plain (&R::getY))
         .def ("getWidth", plain (&R::getWidth))
         .def ("getHeight", plain (&R::getHeight))
         .def ("getRight", plain (&R::getRight))
         .def ("getBottom", plain (&R::getBottom))
         .def ("getCentreX", plain (&R::getCentreX))
         .def ("getCentreY", plain (&R::getCentreY))
         .def ("getCentre", plain (&R::getCentre))
         .def ("getAspectRatio", &aspectRatio<N>)
         .def ("getPosition", plain (&R::getPosition))
         .def ("setPosition", static_cast<void (R::*) (P)> (&R::setPosition))
         .def ("setPosition", static_cast<void (R::*) (N, N)> (&R::setPosition))
         .def ("getTopLeft", plain (&R::getTopLeft))
         .def ("getTopRight", plain (&R::getTopRight))
         .def ("getBottomLeft", plain (&R::getBottomLeft))
         .def ("getBottomRight", plain (&R::getBottomRight))
         .def ("setSize", plain (&R::setSize))
         .def ("setBounds", plain (&R::setBounds))
         .def ("setX", plain (&R::setX))
         .def ("setY", plain (&R::setY))
         .def ("setWidth", plain (&R::setWidth))
         .def ("setHeight", plain (&R::setHeight))
         .def ("withX", plain (&R::withX))
         .def ("withY", plain (&R::withY))
         .def ("withPosition", static_cast<R (R::*) (P) const> (&R::withPosition))
         .def ("withPosition", static_cast<R (R::*) (N, N) const> (&R::withPosition))
         .def ("withZeroOrigin", plain (&R::withZeroOrigin))
         .def ("withWidth", plain (&R::withWidth))
         .def ("withHeight", plain (&R::withHeight))
         .def ("withSize", plain (&R::withSize))
         .def ("setLeft", plain (&R::setLeft))
         .def ("withLeft", plain (&R::withLeft))
         .def ("setTop", plain (&R::setTop))
         .def ("withTop", plain (&R::withTop))
         .def ("setRight", plain (&R::setRight))
         .def ("withRight", plain (&R::withRight))
         .def ("setBottom", plain (&R::setBottom))
         .def ("withBottom", plain (&R::withBottom))
         .def ("translate", plain (&R::translate))
         .def ("translated", plain (&R::translated))
         .def ("expand", plain (&R::expand))
         .def ("expanded", static_cast<R (R::*) (N, N) const> (&R::expanded))
         .def ("expanded", static_cast<R (R::*) (N) const> (&R::expanded))
         .def ("reduce", plain (&R::reduce))
         .def ("reduced", static_cast<R (R::*) (N, N) const> (&R::reduced))
         .def ("reduced", static_cast<R (R::*) (N) const> (&R::reduced))
         .def ("removeFromTop", plain (&R::removeFromTop))
         .def ("removeFromLeft", plain (&R::removeFromLeft))
         .def ("removeFromRight", plain (&R::removeFromRight))
         .def ("removeFromBottom", plain (&R::removeFromBottom))
         .def ("contains", static_cast<bool (R::*) (N, N) const> (&R::contains))
         .def ("contains", static_cast<bool (R::*) (P) const> (&R::contains))
         .def ("getConstrainedPoint", plain (&R::getConstrainedPoint))
         .def ("getIntersection", plain (&R::getIntersection))
         .def ("getUnion", plain (&R::getUnion))
         .def ("enlargeIfAdjacent", plain (&R::enlargeIfAdjacent))
         .def ("reduceIfPartlyContainedIn", plain (&R::reduceIfPartlyContainedIn))
         .def ("transformedBy", plain (&R::transformedBy));

        if constexpr (std::is_same_v<N, int>)
            c.def ("getSmallestIntegerContainer", plain (&R::getSmallestIntegerContainer))
             .def ("toFloat", plain (&R::toFloat));

        // The four statics are reached through an object with a dot call (r.fromString (text)).
        c.def ("toString", plain (&R::toString))
         .def ("leftTopRightBottom", &leftTopRightBottom<N>);

        if constexpr (std::is_same_v<N, int>)
            c.def ("findAreaContainingPoints", &findIntAreaContainingPoints);
        else
            c.def ("findAreaContainingPoints", &findFloatAreaContainingPoints);

        c.def ("intersectRectangles", &intersectRectangles<N>)
         .def ("fromString", &rectangleFromString<N>);
    }
}

namespace VorelRectangleBindings
{
    // "RectangleFloat" with its members and "toInt", ready for the module of wrapRectangle.
    luabind::scope floatRectangleClass();
}
