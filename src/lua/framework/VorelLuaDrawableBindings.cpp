// Script classes of the framework's drawables and of the relative coordinates that position them.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaTableHelpers.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LRelativeCoordinate.h"

using VorelGraphicsBinding::plain;

namespace
{
    using PF = juce::Point<float>;
}

// The composite is filled and given its casts first, and handed to the module together with
// Drawable at the end. No base class is named in its class_, so the two casts are what links the
// types.
void VorelLuaManager::wrapDrawableComposite (lua_State* L)
{
    using namespace luabind;
    using juce::Drawable;
    using juce::DrawableComposite;

    // Beside the drawable, not derived from it for scripts: a composite offers its own members
    // only. The casts between the two are known all the same, so that a composite handed over as a
    // drawable (the look-and-feel's factory) reaches its members, and one given where a drawable is
    // wanted is taken.
    class_<DrawableComposite> composite ("DrawableComposite");
    // setBoundingBox is overloaded in the framework; the cast registers the form that takes a
    // rectangle, not the one for a parallelogram.
    composite
            .def (constructor<>())
            .def (constructor<const DrawableComposite&>())
            .def ("setBoundingBox", static_cast<void (DrawableComposite::*) (juce::Rectangle<float>)> (&DrawableComposite::setBoundingBox))
            .def ("getBoundingBox", plain (&DrawableComposite::getBoundingBox))
            .def ("resetBoundingBoxToContentArea", &DrawableComposite::resetBoundingBoxToContentArea)
            .def ("getContentArea", plain (&DrawableComposite::getContentArea))
            .def ("setContentArea", &DrawableComposite::setContentArea)
            .def ("resetContentAreaAndBoundingBoxToFitChildren", &DrawableComposite::resetContentAreaAndBoundingBoxToFitChildren)
            .def ("getDrawableBounds", &DrawableComposite::getDrawableBounds);
    // From composite to drawable a static cast is enough, because every DrawableComposite is a
    // Drawable.
    composite.add_cast (detail::registered_class<DrawableComposite>::id, detail::registered_class<Drawable>::id,
                        detail::static_cast_<DrawableComposite, Drawable>::execute);
    // The way down needs the run-time check: a drawable of another kind, such as a path, gives
    // null, and luabind then does not treat it as a composite.
    composite.add_cast (detail::registered_class<Drawable>::id, detail::registered_class<DrawableComposite>::id,
                        detail::dynamic_cast_<Drawable, DrawableComposite>::execute);

    module (L)
    [
        class_<Drawable> ("Drawable")
            .def ("draw", &Drawable::draw)
            .def ("drawAt", &Drawable::drawAt)
            .def ("drawWithin", &Drawable::drawWithin)
            .def ("setOriginWithOriginalSize", &Drawable::setOriginWithOriginalSize)
            .def ("setTransformToFit", &Drawable::setTransformToFit)
            .def ("getParent", &Drawable::getParent)
            .def ("getDrawableBounds", &Drawable::getDrawableBounds),

        composite
    ];
}

namespace
{
    using juce::RelativeParallelogram;
    using Scope = juce::Expression::Scope;

    // The framework writes three or four points through a raw pointer: scripts pass a table, whose
    // entries 1 to n become new points.
    void storePoints (const luabind::object& table, const PF* points, int count, const char* operation)
    {
        // The table is an output argument, so anything else is reported before the first write.
        // The message starts with the operation's name, which tells the script's author which call
        // was at fault.
        if (luabind::type (table) != LUA_TTABLE)
            VorelGraphicsBinding::scriptError (juce::String (operation) + ": the points are returned in a table");

        // Lua tables count from 1, so points[0] goes to entry 1 and, with a count of 3, points[2]
        // to entry 3. Entries beyond the count are not written, so a table used before may still
        // hold older ones.
        for (int i = 0; i < count; ++i)
            VorelLuaBinding::setTableEntry (table, i + 1, [&points, i] (lua_State* state)
            {
                // This pushes one point onto the Lua stack as the value for the entry.
                luabind::detail::convert_to_lua (state, points[i]);
            });
    }

    // The array must hold as many points as the framework writes, and the count given to
    // storePoints must match it. The scope supplies the values of names used in the coordinates.
    void resolveThreePoints (const RelativeParallelogram& p, const luabind::object& table, Scope* scope)
    {
        PF points[3];
        p.resolveThreePoints (points, scope);
        storePoints (table, points, 3, "resolveThreePoints");
    }

    // The first three points are top left, top right and bottom left, as in resolveThreePoints.
    // The fourth is top right plus bottom left minus top left: (0, 0), (10, 0) and (0, 5) give
    // (10, 5).
    void resolveFourCorners (const RelativeParallelogram& p, const luabind::object& table, Scope* scope)
    {
        PF points[4];
        p.resolveFourCorners (points, scope);
        storePoints (table, points, 4, "resolveFourCorners");
    }

    juce::Rectangle<float> parallelogramBounds (const RelativeParallelogram& p, Scope* scope)  { return p.getBounds (scope); }

    // The three corners come in the order top left, top right, bottom left, and the framework
    // works out the fourth. Corners (0, 0), (10, 0) and (0, 5) give a box at 0, 0 of 10 by 5.
    juce::Rectangle<float> boundingBoxOf (const luabind::object& corners)
    {
        // The framework reads three points through a bare pointer without a length, hence the
        // count of 3. The array must stay alive until the call below has returned.
        const auto points = VorelGraphicsBinding::pointsFromTable (corners, 3, "getBoundingBox");
        return RelativeParallelogram::getBoundingBox (points.getRawDataPointer());
    }

    // The internal point is a distance along the top edge and one along the left edge, in units
    // and not as fractions. With corners (5, 5), (15, 5) and (5, 10), the internal point (2, 3)
    // becomes (7, 8).
    PF pointForInternalCoord (const luabind::object& corners, PF internalPoint)
    {
        const auto points = VorelGraphicsBinding::pointsFromTable (corners, 3, "getPointForInternalCoord");
        return RelativeParallelogram::getPointForInternalCoord (points.getRawDataPointer(), internalPoint);
    }

    // This is the reverse of pointForInternalCoord: with the same corners, (7, 8) gives (2, 3)
    // again.
    PF internalCoordForPoint (const luabind::object& corners, PF point)
    {
        const auto points = VorelGraphicsBinding::pointsFromTable (corners, 3, "getInternalCoordForPoint");
        return RelativeParallelogram::getInternalCoordForPoint (points.getRawDataPointer(), point);
    }
}

void VorelLuaManager::wrapRelativeCoordinate (lua_State* L)
{
    using namespace luabind;
    using juce::RelativePoint;
    using juce::RelativeCoordinate;
    using juce::String;

    // What scripts call RelativeCoordinate is LRelativeCoordinate; the framework's own class
    // appears as JRelativeCoordinate, without constructors or members. It must be registered
    // first, as luabind looks up a base when it registers the derived class. Through that base a
    // script's coordinate is accepted where the framework's is wanted, as in RelativePoint's
    // constructor from two coordinates. The three functions in RelativeParallelogram's scope take
    // a table of corners and no object, while resolveThreePoints and resolveFourCorners are called
    // on a parallelogram and fill the table they are given.
    module (L)
    [
        class_<RelativePoint> ("RelativePoint")
            .def (constructor<>())
            .def (constructor<PF>())
            .def (constructor<float, float>())
            .def (constructor<const RelativeCoordinate&, const RelativeCoordinate&>())
            .def (constructor<const String&>())
            .def ("resolve", &RelativePoint::resolve)
            .def ("moveToAbsolute", &RelativePoint::moveToAbsolute)
            .def ("toString", &RelativePoint::toString)
            .def ("isDynamic", &RelativePoint::isDynamic),

        class_<RelativeCoordinate> ("JRelativeCoordinate"),

        class_<LRelativeCoordinate, bases<RelativeCoordinate>> ("RelativeCoordinate")
            .def (constructor<const juce::Expression&>())
            .def (constructor<const RelativeCoordinate&>())
            .def (constructor<double>())
            .def (constructor<const String&>())
            .def ("resolve", &RelativeCoordinate::resolve)
            .def ("isRecursive", &RelativeCoordinate::isRecursive)
            .def ("isDynamic", &RelativeCoordinate::isDynamic)
            .def ("moveToAbsolute", &RelativeCoordinate::moveToAbsolute)
            .def ("getExpression", &RelativeCoordinate::getExpression)
            .def ("toString", &RelativeCoordinate::toString),

        class_<RelativeParallelogram> ("RelativeParallelogram")
            .def (constructor<>())
            .def (constructor<const juce::Rectangle<float>&>())
            .def (constructor<const RelativePoint&, const RelativePoint&, const RelativePoint&>())
            .def (constructor<const String&, const String&, const String&>())
            .scope
            [
                def ("getBoundingBox", &boundingBoxOf),
                def ("getPointForInternalCoord", &pointForInternalCoord),
                def ("getInternalCoordForPoint", &internalCoordForPoint)
            ]
            .def ("resolveThreePoints", &resolveThreePoints)
            .def ("resolveFourCorners", &resolveFourCorners)
            .def ("getBounds", &parallelogramBounds)
            .def ("getPath", &RelativeParallelogram::getPath)
            .def ("resetToPerpendicular", &RelativeParallelogram::resetToPerpendicular)
    ];
}
