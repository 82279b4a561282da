// Script classes of the framework's paths and stroke types.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LPathStrokeType.h"
#include <cmath>

using VorelGraphicsBinding::plain;

namespace
{
    using juce::Path;
    using juce::AffineTransform;
    using PF = juce::Point<float>;
    using LF = juce::Line<float>;

    // A tolerance near zero cuts curves into endless segments: kept to what drawing can use.
    float limitedTolerance (float tolerance)
    {
        // Infinity and NaN become 1.0, the framework's own default, and are sorted out first
        // because jmax gives no dependable answer for a NaN. Zero and negative numbers are raised
        // to 0.001, while 0.6 stays as it is.
        return std::isfinite (tolerance) ? juce::jmax (0.001f, tolerance) : 1.0f;
    }

    // More sides or points than this only cost time and memory.
    int checkedCorners (int count, const char* operation)
    {
        // The limit counts what the script passes in. A star has an inner and an outer corner for
        // each point, so 10000 points make 20000 corners.
        constexpr int maxCorners = 10000;

        // Only the upper end is checked; the framework itself adds nothing for fewer than two
        // sides or points. The limit holds only as long as scriptError does not return, since the
        // line after it passes the count on.
        if (count > maxCorners)
            VorelGraphicsBinding::scriptError (juce::String (operation) + ": at most " + juce::String (maxCorners) + " corners");

        // The count comes back unchanged so that the check can stand inside the argument list of
        // the framework call.
        return count;
    }

    // The members that cut the path into lines first (see checkPathArea).
    const Path& flattened (const Path& p, const AffineTransform& t, const char* operation)
    {
        // The area is judged under the transform the caller is about to use, since a small path
        // may become huge once scaled. Despite the name nothing is converted here: the same path
        // is returned by reference, so that the real call can be chained to the check.
        VorelGraphicsBinding::checkPathArea (p, t, 1.0f, operation);
        return p;
    }

    // Two script overloads share the name "contains": this one for separate coordinates, the next
    // for a point. Both use the same check and tolerance limit, and should be changed together so
    // that they keep giving the same answer.
    bool containsXY (const Path& p, float x, float y, float tolerance)
    {
        // The empty braces are the identity transform, because contains takes none and tests the
        // path as it stands.
        return flattened (p, {}, "contains").contains (x, y, limitedTolerance (tolerance));
    }

    bool containsPoint (const Path& p, PF point, float tolerance)
    {
        return flattened (p, {}, "contains").contains (point, limitedTolerance (tolerance));
    }

    // Takes the line as a finite segment, so a path that only its extension would meet does not
    // count as hit.
    bool intersectsLine (const Path& p, LF line, float tolerance)
    {
        return flattened (p, {}, "intersectsLine").intersectsLine (line, limitedTolerance (tolerance));
    }

    // Has no tolerance to limit, as the framework takes none for this call, but the path is still
    // cut into lines and so needs the area check. With keepSectionOutsidePath true the part
    // outside the path is kept, otherwise the part inside.
    LF clippedLine (const Path& p, LF line, bool keepSectionOutsidePath)
    {
        return flattened (p, {}, "getClippedLine").getClippedLine (line, keepSectionOutsidePath);
    }

    // Measures the path after the transform: 100 units under a scale of 3 give a length of 300.
    float pathLength (const Path& p, const AffineTransform& t, float tolerance)
    {
        // The same transform must go to the check and to the measurement, or the check would judge
        // a path of another size than the one that is cut up.
        return flattened (p, t, "getLength").getLength (t, limitedTolerance (tolerance));
    }

    // The distance is counted along the transformed path, so it is in the same units as the result
    // of pathLength for the same transform. A distance beyond the end gives the last point: 150 on
    // a path of length 100 ends at 100.
    PF pointAlongPath (const Path& p, float distance, const AffineTransform& t, float tolerance)
    {
        return flattened (p, t, "getPointAlongPath").getPointAlongPath (distance, t, limitedTolerance (tolerance));
    }

    // There are two results: the return value is the distance along the path, and the nearest
    // position is written into pointOnPath. It is bound without an out-value policy, so the script
    // passes in a point object of its own and reads it after the call.
    float nearestPoint (const Path& p, PF target, PF& pointOnPath, const AffineTransform& t, float tolerance)
    {
        // The distance returned fits pointAlongPath, provided the same transform is passed there.
        return flattened (p, t, "getNearestPoint").getNearestPoint (target, pointOnPath, t, limitedTolerance (tolerance));
    }

    // Angles are in radians, clockwise from the top. With startAsNewSubPath false the arc is
    // joined to the current position by a line.
    void addArc (Path& p, float x, float y, float w, float h, float from, float to, bool startAsNewSubPath)
    {
        // The angles are checked before the framework is called, so that the path is not touched
        // until they have been accepted.
        VorelGraphicsBinding::checkArcAngles (from, to, "addArc");
        p.addArc (x, y, w, h, from, to, startAsNewSubPath);
    }

    // The same kind of arc given by centre and radii, with a rotation of the whole ellipse added.
    // The box 0, 0, 100, 50 of addArc corresponds to centre 50, 25 and radii 50, 25 here.
    void addCentredArc (Path& p, float cx, float cy, float rx, float ry, float rotation, float from, float to,
                        bool startAsNewSubPath)
    {
        VorelGraphicsBinding::checkArcAngles (from, to, "addCentredArc");
        p.addCentredArc (cx, cy, rx, ry, rotation, from, to, startAsNewSubPath);
    }

    // innerProportion sets the size of the hole: 0 gives a full wedge to the centre, and 0.5
    // leaves out the inner half of the radius.
    void addPieSegment (Path& p, float x, float y, float w, float h, float from, float to, float innerProportion)
    {
        VorelGraphicsBinding::checkArcAngles (from, to, "addPieSegment");
        p.addPieSegment (x, y, w, h, from, to, innerProportion);
    }

    // The rectangle form of the same script operation, which is why its check also reports the
    // name "addPieSegment".
    void addPieSegmentIn (Path& p, juce::Rectangle<float> area, float from, float to, float innerProportion)
    {
        VorelGraphicsBinding::checkArcAngles (from, to, "addPieSegment");
        p.addPieSegment (area, from, to, innerProportion);
    }

    void addPolygon (Path& p, PF centre, int sides, float radius, float startAngle)
    {
        // The corner check is evaluated as an argument, so it is done before addPolygon begins to
        // add to the path.
        p.addPolygon (centre, checkedCorners (sides, "addPolygon"), radius, startAngle);
    }

    // The points alternate between the two radii, and startAngle turns the whole star, in radians.
    void addStar (Path& p, PF centre, int points, float innerRadius, float outerRadius, float startAngle)
    {
        p.addStar (centre, checkedCorners (points, "addStar"), innerRadius, outerRadius, startAngle);
    }

    // Path data comes as a memory block, never as a raw pointer: the size is the block's own.
    void loadPathFromData (Path& p, const juce::MemoryBlock& data)
    {
        // The stored path is appended to what is already there, so a script that wants to replace
        // the contents calls clear first. The block must hold the framework's binary path format,
        // not the text that toString gives.
        p.loadPathFromData (data.getData(), data.getSize());
    }

    // The outline replaces what dest held. The framework allows dest and source to be the same
    // path, so a script may stroke a path into itself.
    void createStrokedPath (const juce::PathStrokeType& s, Path& dest, const Path& source,
                            const AffineTransform& t, float extraAccuracy)
    {
        // Called only for its check; the returned reference is not needed, because the source goes
        // to the framework as an argument below.
        flattened (source, t, "createStrokedPath");
        // Accuracy works the opposite way to a tolerance: a larger number means finer segments.
        // That is why it goes through a limit of its own and not through limitedTolerance.
        s.createStrokedPath (dest, source, t, LPathStrokeType::limitedAccuracy (extraAccuracy));
    }

    // Width and length of the start arrowhead come before those of the end one. All four are plain
    // floats, so swapping them would still compile and bind.
    void createStrokeWithArrowheads (const juce::PathStrokeType& s, Path& dest, const Path& source,
                                     float startWidth, float startLength, float endWidth, float endLength,
                                     const AffineTransform& t, float extraAccuracy)
    {
        // As in createStrokedPath the check has to precede the stroking, with the transform that
        // the stroking uses.
        flattened (source, t, "createStrokeWithArrowheads");
        s.createStrokeWithArrowheads (dest, source, startWidth, startLength, endWidth, endLength, t,
                                      LPathStrokeType::limitedAccuracy (extraAccuracy));
    }

    // Scripts get the style as a number, in the same numbering setJointStyle takes, so a style
    // that was read can be set again.
    int getJointStyle (const juce::PathStrokeType& s)           { return (int) s.getJointStyle(); }
    int getEndStyle (const juce::PathStrokeType& s)             { return (int) s.getEndStyle(); }

    void setJointStyle (juce::PathStrokeType& s, int style)
    {
        // The three styles are numbered 0 to 2, and any other number goes to the nearer end: -1
        // becomes mitered (0) and 7 becomes beveled (2).
        s.setJointStyle ((juce::PathStrokeType::JointStyle) juce::jlimit (0, 2, style));
    }

    void setEndStyle (juce::PathStrokeType& s, int style)
    {
        // The same rule for the line ends, where 0 is butt, 1 is square and 2 is rounded, so 5
        // gives rounded ends.
        s.setEndStyle ((juce::PathStrokeType::EndCapStyle) juce::jlimit (0, 2, style));
    }
}

// Members are bound directly where the framework can take a script's numbers as they come. Those
// that cut curves into lines, take arc angles or corner counts, or read raw data are bound to the
// helpers above. A new member of these kinds needs a helper with the matching check.
void VorelLuaManager::wrapPath (lua_State* L)
{
    using namespace luabind;
    using juce::PathStrokeType;
    using RF = juce::Rectangle<float>;

    // The casts pick one C++ overload each, and luabind then chooses by the script's arguments:
    // lineTo with two numbers or with one point. The stroke type's base class stands before the
    // class that names it in bases, because luabind has to know a base first. Both are registered
    // under one script name, so the later one is what the name refers to afterwards.
    module (L)
    [
        class_<Path> ("Path")
            .def (constructor<>())
            .def (constructor<const Path&>())
            .def ("isEmpty", plain (&Path::isEmpty))
            .def ("getBounds", plain (&Path::getBounds))
            .def ("getBoundsTransformed", plain (&Path::getBoundsTransformed))
            .def ("contains", &containsXY)
            .def ("contains", &containsPoint)
            .def ("intersectsLine", &intersectsLine)
            .def ("getClippedLine", &clippedLine)
            .def ("getLength", &pathLength)
            .def ("getPointAlongPath", &pointAlongPath)
            .def ("getNearestPoint", &nearestPoint)
            .def ("clear", plain (&Path::clear))
            .def ("startNewSubPath", static_cast<void (Path::*) (float, float)> (&Path::startNewSubPath))
            .def ("startNewSubPath", static_cast<void (Path::*) (PF)> (&Path::startNewSubPath))
            .def ("closeSubPath", &Path::closeSubPath)
            .def ("lineTo", static_cast<void (Path::*) (float, float)> (&Path::lineTo))
            .def ("lineTo", static_cast<void (Path::*) (PF)> (&Path::lineTo))
            .def ("quadraticTo", static_cast<void (Path::*) (float, float, float, float)> (&Path::quadraticTo))
            .def ("quadraticTo", static_cast<void (Path::*) (PF, PF)> (&Path::quadraticTo))
            .def ("cubicTo", static_cast<void (Path::*) (float, float, float, float, float, float)> (&Path::cubicTo))
            .def ("cubicTo", static_cast<void (Path::*) (PF, PF, PF)> (&Path::cubicTo))
            .def ("getCurrentPosition", &Path::getCurrentPosition)
            .def ("addRectangle", static_cast<void (Path::*) (float, float, float, float)> (&Path::addRectangle))
            .def ("addRoundedRectangle", static_cast<void (Path::*) (float, float, float, float, float)> (&Path::addRoundedRectangle))
            .def ("addRoundedRectangle", static_cast<void (Path::*) (float, float, float, float, float, float)> (&Path::addRoundedRectangle))
            .def ("addRoundedRectangle", static_cast<void (Path::*) (float, float, float, float, float, float, bool, bool, bool, bool)> (&Path::addRoundedRectangle))
            .def ("addTriangle", static_cast<void (Path::*) (float, float, float, float, float, float)> (&Path::addTriangle))
            .def ("addQuadrilateral", &Path::addQuadrilateral)
            .def ("addEllipse", static_cast<void (Path::*) (float, float, float, float)> (&Path::addEllipse))
            .def ("addEllipse", static_cast<void (Path::*) (RF)> (&Path::addEllipse))
            .def ("addArc", &addArc)
            .def ("addCentredArc", &addCentredArc)
            .def ("addPieSegment", &addPieSegment)
            .def ("addPieSegment", &addPieSegmentIn)
            .def ("addLineSegment", &Path::addLineSegment)
            .def ("addArrow", &Path::addArrow)
            .def ("addPolygon", &addPolygon)
            .def ("addStar", &addStar)
            .def ("addBubble", &Path::addBubble)
            .def ("addPath", static_cast<void (Path::*) (const Path&)> (&Path::addPath))
            .def ("addPath", static_cast<void (Path::*) (const Path&, const AffineTransform&)> (&Path::addPath))
            .def ("swapWithPath", plain (&Path::swapWithPath))
            .def ("applyTransform", plain (&Path::applyTransform))
            .def ("scaleToFit", plain (&Path::scaleToFit))
            .def ("getTransformToScaleToFit", static_cast<AffineTransform (Path::*) (float, float, float, float, bool, juce::Justification) const> (&Path::getTransformToScaleToFit))
            .def ("createPathWithRoundedCorners", &Path::createPathWithRoundedCorners)
            .def ("setUsingNonZeroWinding", plain (&Path::setUsingNonZeroWinding))
            .def ("isUsingNonZeroWinding", &Path::isUsingNonZeroWinding)
            .def ("loadPathFromStream", &Path::loadPathFromStream)
            .def ("loadPathFromData", &loadPathFromData)
            .def ("toString", &Path::toString)
            .def ("restoreFromString", &Path::restoreFromString),

        class_<LPathStrokeType> ("PathStrokeType"),

        class_<PathStrokeType, bases<LPathStrokeType>> ("PathStrokeType")
            .def (constructor<float>())
            .def (constructor<float, PathStrokeType::JointStyle, PathStrokeType::EndCapStyle>())
            .def (constructor<const PathStrokeType&>())
            .enum_ ("JointStyle")
            [
                value ("mitered", PathStrokeType::mitered),
                value ("curved", PathStrokeType::curved),
                value ("beveled", PathStrokeType::beveled)
            ]
            .enum_ ("EndCapStyle")
            [
                value ("butt", PathStrokeType::butt),
                value ("square", PathStrokeType::square),
                value ("rounded", PathStrokeType::rounded)
            ]
            .def ("createStrokedPath", &createStrokedPath)
            .def ("createDashedStroke", &LPathStrokeType::createDashedStroke)
            .def ("createStrokeWithArrowheads", &createStrokeWithArrowheads)
            .def ("getStrokeThickness", plain (&PathStrokeType::getStrokeThickness))
            .def ("setStrokeThickness", plain (&PathStrokeType::setStrokeThickness))
            .def ("getJointStyle", &getJointStyle)
            .def ("setJointStyle", &setJointStyle)
            .def ("getEndStyle", &getEndStyle)
            .def ("setEndStyle", &setEndStyle)
    ];
}
