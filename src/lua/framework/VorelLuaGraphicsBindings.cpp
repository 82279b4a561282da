// Script class of the framework's graphics context ("Graphics"), through which paint callbacks draw.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LGraphics.h"

namespace
{
    using juce::Graphics;
    using juce::String;
    using juce::Justification;
    using RI = juce::Rectangle<int>;
    using RF = juce::Rectangle<float>;

    // The framework reads as many dash lengths as the count says from a raw array and loops for ever
    // on lengths that are all zero: scripts pass a table and a count that may not go past it.
    void drawDashedLine (const Graphics& g, juce::Line<float> line, const luabind::object& dashLengths,
                         int numDashLengths, float lineThickness, int dashIndexToStartFrom)
    {
        const auto lengths = VorelGraphicsBinding::dashLengthsFromTable (dashLengths, numDashLengths,
                                                                         (double) line.getLength(), "drawDashedLine");

        // The framework cycles through pairs of lengths (drawn, left out).
        if (lengths.size() % 2 != 0)
            VorelGraphicsBinding::scriptError ("drawDashedLine: the number of dash lengths must be even");

        if (! juce::isPositiveAndBelow (dashIndexToStartFrom, lengths.size()))
            VorelGraphicsBinding::scriptError ("drawDashedLine: the dash index to start from is outside the dash lengths");

        g.drawDashedLine (line, lengths.getRawDataPointer(), lengths.size(), lineThickness, dashIndexToStartFrom);
    }

    void setImageResamplingQuality (Graphics& g, int quality)
    {
        g.setImageResamplingQuality ((Graphics::ResamplingQuality) juce::jlimit (0, 2, quality));
    }
}

void VorelLuaManager::wrapGraphics (lua_State* L)
{
    using namespace luabind;
    using juce::Colour;
    using juce::Image;
    using juce::Path;
    using juce::AffineTransform;
    using juce::RectanglePlacement;
    using G = Graphics;

    module (L)
    [
        class_<G> ("Graphics")
            .def (constructor<const Image&>())
            .enum_ ("ResamplingQuality")
            [
                value ("lowResamplingQuality", G::lowResamplingQuality),
                value ("mediumResamplingQuality", G::mediumResamplingQuality),
                value ("highResamplingQuality", G::highResamplingQuality)
            ]
            .def ("setColour", &G::setColour)
            .def ("setOpacity", &G::setOpacity)
            .def ("setGradientFill", static_cast<void (G::*) (const juce::ColourGradient&)> (&G::setGradientFill))
            .def ("setTiledImageFill", &G::setTiledImageFill)
            .def ("setFillType", &G::setFillType)
            .def ("setFont", static_cast<void (G::*) (const juce::Font&)> (&G::setFont))
            .def ("setFont", static_cast<void (G::*) (float)> (&G::setFont))
            .def ("getCurrentFont", &G::getCurrentFont)
            .def ("drawSingleLineText", &G::drawSingleLineText)
            .def ("drawMultiLineText", &G::drawMultiLineText)
            .def ("drawText", static_cast<void (G::*) (const String&, int, int, int, int, Justification, bool) const> (&G::drawText))
            .def ("drawText", static_cast<void (G::*) (const String&, RI, Justification, bool) const> (&G::drawText))
            .def ("drawText", static_cast<void (G::*) (const String&, RF, Justification, bool) const> (&G::drawText))
            .def ("drawFittedText", static_cast<void (G::*) (const String&, int, int, int, int, Justification, int, float) const> (&G::drawFittedText))
            .def ("drawFittedText", static_cast<void (G::*) (const String&, RI, Justification, int, float) const> (&G::drawFittedText))
            .def ("fillAll", static_cast<void (G::*)() const> (&G::fillAll))
            .def ("fillAll", static_cast<void (G::*) (Colour) const> (&G::fillAll))
            .def ("fillRect", static_cast<void (G::*) (int, int, int, int) const> (&G::fillRect))
            .def ("fillRect", static_cast<void (G::*) (RI) const> (&G::fillRect))
            .def ("fillRoundedRectangle", static_cast<void (G::*) (float, float, float, float, float) const> (&G::fillRoundedRectangle))
            .def ("fillRoundedRectangle", static_cast<void (G::*) (RF, float) const> (&G::fillRoundedRectangle))
            .def ("fillCheckerBoard", &G::fillCheckerBoard)
            .def ("drawRect", static_cast<void (G::*) (int, int, int, int, int) const> (&G::drawRect))
            .def ("drawRect", static_cast<void (G::*) (RI, int) const> (&G::drawRect))
            .def ("drawRoundedRectangle", static_cast<void (G::*) (float, float, float, float, float, float) const> (&G::drawRoundedRectangle))
            .def ("drawRoundedRectangle", static_cast<void (G::*) (RF, float, float) const> (&G::drawRoundedRectangle))
            .def ("fillEllipse", static_cast<void (G::*) (float, float, float, float) const> (&G::fillEllipse))
            .def ("fillEllipse", static_cast<void (G::*) (RF) const> (&G::fillEllipse))
            .def ("drawEllipse", static_cast<void (G::*) (float, float, float, float, float) const> (&G::drawEllipse))
            .def ("drawEllipse", static_cast<void (G::*) (RF, float) const> (&G::drawEllipse))
            .def ("drawLine", static_cast<void (G::*) (float, float, float, float) const> (&G::drawLine))
            .def ("drawLine", static_cast<void (G::*) (float, float, float, float, float) const> (&G::drawLine))
            .def ("drawDashedLine", &drawDashedLine)
            .def ("drawVerticalLine", &G::drawVerticalLine)
            .def ("drawHorizontalLine", &G::drawHorizontalLine)
            .def ("fillPath", static_cast<void (G::*) (const Path&, const AffineTransform&) const> (&G::fillPath))
            .def ("fillPath", static_cast<void (G::*) (const Path&) const> (&G::fillPath))
            .def ("strokePath", &G::strokePath)
            .def ("drawArrow", &G::drawArrow)
            .def ("setImageResamplingQuality", &setImageResamplingQuality)
            .def ("drawImageAt", &G::drawImageAt)
            .def ("drawImage", static_cast<void (G::*) (const Image&, int, int, int, int, int, int, int, int, bool) const> (&G::drawImage))
            .def ("drawImage", static_cast<void (G::*) (const Image&, RF, RectanglePlacement, bool) const> (&G::drawImage))
            .def ("drawImageTransformed", &G::drawImageTransformed)
            .def ("drawImageWithin", &G::drawImageWithin)
            .def ("getClipBounds", &G::getClipBounds)
            .def ("clipRegionIntersects", &G::clipRegionIntersects)
            .def ("reduceClipRegion", static_cast<bool (G::*) (int, int, int, int)> (&G::reduceClipRegion))
            .def ("reduceClipRegion", static_cast<bool (G::*) (RI)> (&G::reduceClipRegion))
            .def ("reduceClipRegion", static_cast<bool (G::*) (const Path&, const AffineTransform&)> (&G::reduceClipRegion))
            .def ("reduceClipRegion", static_cast<bool (G::*) (const Image&, const AffineTransform&)> (&G::reduceClipRegion))
            .def ("excludeClipRegion", &G::excludeClipRegion)
            .def ("isClipEmpty", &G::isClipEmpty)
            .def ("saveState", &LGraphics::saveState)
            .def ("restoreState", &LGraphics::restoreState)
            .def ("beginTransparencyLayer", &LGraphics::beginTransparencyLayer)
            .def ("endTransparencyLayer", &LGraphics::endTransparencyLayer)
            .def ("setOrigin", static_cast<void (G::*) (int, int)> (&G::setOrigin))
            .def ("addTransform", &G::addTransform)
            .def ("resetToDefaultState", &G::resetToDefaultState)
            .def ("isVectorDevice", &G::isVectorDevice)
    ];
}
