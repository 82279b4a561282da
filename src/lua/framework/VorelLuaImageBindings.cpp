// Script classes of the framework's images, image types and formats, drawables and the relative
// coordinates that position drawables.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaTableHelpers.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LImage.h"
#include "lua/framework/LRelativeCoordinate.h"

using VorelGraphicsBinding::plain;

namespace
{
    using juce::Image;
    using PF = juce::Point<float>;

    juce::Image loadImageFrom (const juce::File& file)         { return juce::ImageFileFormat::loadFrom (file); }

    juce::Image convertImage (const juce::ImageType& type, const juce::Image& source)   { return type.convert (source); }
}

void VorelLuaManager::wrapImage (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<juce::ImageType> ("ImageType")
            .def ("create", &LImage::create)
            .def ("getTypeID", &juce::ImageType::getTypeID)
            .def ("convert", &convertImage),

        class_<Image> ("Image")
            .def (constructor<>())
            .def (constructor<const Image&>())
            .def (constructor<LImage::Format, LImage::Side, LImage::Side, bool>())
            .def (constructor<LImage::Format, LImage::Side, LImage::Side, bool, const juce::ImageType&>())
            .enum_ ("PixelFormat")
            [
                value ("UnknownFormat", Image::UnknownFormat),
                value ("RGB", Image::RGB),
                value ("ARGB", Image::ARGB),
                value ("SingleChannel", Image::SingleChannel)
            ]
            .def ("isValid", plain (&Image::isValid))
            .def ("isNull", plain (&Image::isNull))
            .def ("getWidth", plain (&Image::getWidth))
            .def ("getHeight", plain (&Image::getHeight))
            .def ("isRGB", plain (&Image::isRGB))
            .def ("isARGB", plain (&Image::isARGB))
            .def ("isSingleChannel", plain (&Image::isSingleChannel))
            .def ("hasAlphaChannel", plain (&Image::hasAlphaChannel))
            .def ("rescaled", &LImage::rescaled)
            .def ("duplicateIfShared", &Image::duplicateIfShared)
            .def ("getPixelAt", &Image::getPixelAt)
            .def ("setPixelAt", &Image::setPixelAt)
            .def ("multiplyAlphaAt", &Image::multiplyAlphaAt)
            .def ("multiplyAllAlphas", &Image::multiplyAllAlphas)
            .def ("desaturate", &Image::desaturate)
            .def ("moveImageSection", &Image::moveImageSection)
            .def ("getReferenceCount", plain (&Image::getReferenceCount)),

        class_<juce::ImageFileFormat> ("ImageFileFormat")
            .def ("getFormatName", &juce::ImageFileFormat::getFormatName)
            .def ("canUnderstand", &juce::ImageFileFormat::canUnderstand)
            .def ("loadFrom", &loadImageFrom)
    ];
}

void VorelLuaManager::wrapDrawableComposite (lua_State* L)
{
    using namespace luabind;
    using juce::Drawable;
    using juce::DrawableComposite;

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

        class_<DrawableComposite> ("DrawableComposite")
            .def (constructor<>())
            .def (constructor<const DrawableComposite&>())
            .def ("setBoundingBox", static_cast<void (DrawableComposite::*) (juce::Rectangle<float>)> (&DrawableComposite::setBoundingBox))
            .def ("getBoundingBox", plain (&DrawableComposite::getBoundingBox))
            .def ("resetBoundingBoxToContentArea", &DrawableComposite::resetBoundingBoxToContentArea)
            .def ("getContentArea", plain (&DrawableComposite::getContentArea))
            .def ("setContentArea", &DrawableComposite::setContentArea)
            .def ("resetContentAreaAndBoundingBoxToFitChildren", &DrawableComposite::resetContentAreaAndBoundingBoxToFitChildren)
            .def ("getDrawableBounds", &DrawableComposite::getDrawableBounds)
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
        if (luabind::type (table) != LUA_TTABLE)
            VorelGraphicsBinding::scriptError (juce::String (operation) + ": the points are returned in a table");

        for (int i = 0; i < count; ++i)
            VorelLuaBinding::setTableEntry (table, i + 1, [&points, i] (lua_State* state)
            {
                luabind::detail::convert_to_lua (state, points[i]);
            });
    }

    void resolveThreePoints (const RelativeParallelogram& p, const luabind::object& table, Scope* scope)
    {
        PF points[3];
        p.resolveThreePoints (points, scope);
        storePoints (table, points, 3, "resolveThreePoints");
    }

    void resolveFourCorners (const RelativeParallelogram& p, const luabind::object& table, Scope* scope)
    {
        PF points[4];
        p.resolveFourCorners (points, scope);
        storePoints (table, points, 4, "resolveFourCorners");
    }

    juce::Rectangle<float> parallelogramBounds (const RelativeParallelogram& p, Scope* scope)  { return p.getBounds (scope); }

    juce::Rectangle<float> boundingBoxOf (const luabind::object& corners)
    {
        const auto points = VorelGraphicsBinding::pointsFromTable (corners, 3, "getBoundingBox");
        return RelativeParallelogram::getBoundingBox (points.getRawDataPointer());
    }

    PF pointForInternalCoord (const luabind::object& corners, PF internalPoint)
    {
        const auto points = VorelGraphicsBinding::pointsFromTable (corners, 3, "getPointForInternalCoord");
        return RelativeParallelogram::getPointForInternalCoord (points.getRawDataPointer(), internalPoint);
    }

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
