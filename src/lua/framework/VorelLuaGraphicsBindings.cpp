// Script class of the framework's graphics context ("Graphics"), through which paint callbacks draw.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LGraphics.h"
#include <cmath>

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
        // The table is read once, into an array of the function's own. From here on lengths.size()
        // is used and the script's count is not looked at again. The line's length goes along so
        // that the dashes can be judged against the line they divide.
        const auto lengths = VorelGraphicsBinding::dashLengthsFromTable (dashLengths, numDashLengths,
                                                                         (double) line.getLength(), "drawDashedLine");

        // The framework cycles through pairs of lengths (drawn, left out).
        if (lengths.size() % 2 != 0)
            VorelGraphicsBinding::scriptError ("drawDashedLine: the number of dash lengths must be even");

        // The index counts from 0, as in C++: with four lengths 0 to 3 pass, and 4 or -1 is
        // refused. An empty array passes the test for an even number, since 0 % 2 is 0, but ends
        // here because no index lies below 0.
        if (! juce::isPositiveAndBelow (dashIndexToStartFrom, lengths.size()))
            VorelGraphicsBinding::scriptError ("drawDashedLine: the dash index to start from is outside the dash lengths");

        // The pointer refers into the local array, which lives until the call has returned.
        g.drawDashedLine (line, lengths.getRawDataPointer(), lengths.size(), lineThickness, dashIndexToStartFrom);
    }

    // Vector drawing: sizes and positions in device pixels are bounded before the framework cuts
    // curves into lines (see VorelGraphicsBinding::checkArea).
    float scaleOf (const Graphics& g)
    {
        // Asked for again at each check and not kept, because addTransform can change it between
        // two drawing calls.
        return g.getInternalContext().getPhysicalPixelScaleFactor();
    }

    // Takes in what is drawn around the area as well as the area itself. Callers without an
    // outline pass 0; others pass the largest size that may reach past the edges.
    void checkArea (const Graphics& g, RF area, float thickness, const char* operation)
    {
        // The margin goes on at each side: an area at 10, 10 of size 20 x 20 with thickness 4 is
        // checked as 6, 6 of size 28 x 28. Thickness -4 gives the same, where without std::abs it
        // would shrink the area. A thickness that is not finite goes in as it is and makes the
        // position not finite, so the check gets to see it.
        VorelGraphicsBinding::checkArea (area.expanded (std::isfinite (thickness) ? std::abs (thickness) : thickness),
                                         scaleOf (g), operation);
    }

    using Path = juce::Path;
    using AffineTransform = juce::AffineTransform;

    void fillPath (const Graphics& g, const Path& p)
    {
        // The empty braces are the identity transform: the path is checked where its own
        // coordinates put it, as the fill below uses no transform either.
        VorelGraphicsBinding::checkPathArea (p, {}, scaleOf (g), "fillPath");
        g.fillPath (p);
    }

    // The second form of the script's fillPath, told from the first by its extra argument. Its
    // errors therefore carry the name fillPath too.
    void fillPathTransformed (const Graphics& g, const Path& p, const AffineTransform& t)
    {
        // The check needs the same transform as the fill: a path 10 wide passed with a scale of
        // 100 covers 1000, which its own bounds don't show.
        VorelGraphicsBinding::checkPathArea (p, t, scaleOf (g), "fillPath");
        g.fillPath (p, t);
    }

    // Checks twice before it draws: first the path as transformed, then the larger area that the
    // stroke covers around it.
    void strokePath (const Graphics& g, const Path& p, const juce::PathStrokeType& stroke, const AffineTransform& t)
    {
        VorelGraphicsBinding::checkPathArea (p, t, scaleOf (g), "strokePath");
        // The bounds are already transformed but the thickness is not, so it is scaled here.
        // Thickness 3 with scale factor 2 gives a margin of 6; with factor 0.5 it stays 3, as jmax
        // keeps the factor from going below 1 and the margin from being underestimated.
        checkArea (g, p.getBoundsTransformed (t), stroke.getStrokeThickness() * juce::jmax (1.0f, t.getScaleFactor()), "strokePath");
        g.strokePath (p, stroke, t);
    }

    // Takes the context as non-const because it changes the clip region, which holds for later
    // drawing until the state is restored. The result tells whether anything is left to draw in.
    bool reduceClipToPath (Graphics& g, const Path& p, const AffineTransform& t)
    {
        VorelGraphicsBinding::checkPathArea (p, t, scaleOf (g), "reduceClipRegion");
        return g.reduceClipRegion (p, t);
    }

    void fillEllipse (const Graphics& g, float x, float y, float w, float h)
    {
        // A fill has no outline, so the margin is 0 and the ellipse's own rectangle is checked.
        checkArea (g, { x, y, w, h }, 0.0f, "fillEllipse");
        g.fillEllipse (x, y, w, h);
    }

    // The rectangle forms only take the area apart and call the form with four numbers, so that
    // each shape is checked in one place.
    void fillEllipseIn (const Graphics& g, RF area)                 { fillEllipse (g, area.getX(), area.getY(), area.getWidth(), area.getHeight()); }

    void drawEllipse (const Graphics& g, float x, float y, float w, float h, float thickness)
    {
        checkArea (g, { x, y, w, h }, thickness, "drawEllipse");
        g.drawEllipse (x, y, w, h, thickness);
    }

    void drawEllipseIn (const Graphics& g, RF area, float thickness) { drawEllipse (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), thickness); }

    void fillRoundedRectangle (const Graphics& g, float x, float y, float w, float h, float corner)
    {
        // The corner size takes the place of the thickness. It widens the checked area more than
        // the shape needs, but brings the corner under the same check as the other numbers.
        checkArea (g, { x, y, w, h }, corner, "fillRoundedRectangle");
        g.fillRoundedRectangle (x, y, w, h, corner);
    }

    void fillRoundedRectangleIn (const Graphics& g, RF area, float corner)
    {
        fillRoundedRectangle (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner);
    }

    void drawRoundedRectangle (const Graphics& g, float x, float y, float w, float h, float corner, float thickness)
    {
        // One margin has to cover both sizes, so the larger counts: corner 8 and thickness 2 give
        // 8.
        checkArea (g, { x, y, w, h }, juce::jmax (std::abs (corner), std::abs (thickness)), "drawRoundedRectangle");
        g.drawRoundedRectangle (x, y, w, h, corner, thickness);
    }

    void drawRoundedRectangleIn (const Graphics& g, RF area, float corner, float thickness)
    {
        drawRoundedRectangle (g, area.getX(), area.getY(), area.getWidth(), area.getHeight(), corner, thickness);
    }

    void drawLineThick (const Graphics& g, float x1, float y1, float x2, float y2, float thickness)
    {
        // The rectangle is made from two opposite corners in whatever order they come: a line from
        // 50, 10 to 20, 40 gives 20, 10 with size 30 x 30. A level or upright line gives a
        // rectangle without height or width, which the thickness then widens.
        checkArea (g, RF (juce::Point<float> (x1, y1), juce::Point<float> (x2, y2)), thickness, "drawLine");
        g.drawLine (x1, y1, x2, y2, thickness);
    }

    // Lines without a thickness are 1 unit thick and take the same path through the check.
    void drawLine (const Graphics& g, float x1, float y1, float x2, float y2)   { drawLineThick (g, x1, y1, x2, y2, 1.0f); }

    void drawArrow (const Graphics& g, juce::Line<float> line, float thickness, float headWidth, float headLength)
    {
        // The head can be wider or longer than the line is thick, so the largest of the three
        // sizes is the margin: 2, 10 and 12 give 12.
        checkArea (g, RF (line.getStart(), line.getEnd()),
                   juce::jmax (std::abs (thickness), std::abs (headWidth), std::abs (headLength)), "drawArrow");
        g.drawArrow (line, thickness, headWidth, headLength);
    }

    // Checks smaller than half a pixel, or too small to move a float position on, would loop for ever.
    void fillCheckerBoard (const Graphics& g, RF area, float checkWidth, float checkHeight, juce::Colour c1, juce::Colour c2)
    {
        // Comes before the test of the check sizes; together they bound the number of checks
        // drawn. An area 1000 wide can hold at most 2000 columns of the smallest width, 0.5.
        checkArea (g, area, 0.0f, "fillCheckerBoard");

        // Written as a negated comparison so that a size that is not a number is refused too: each
        // comparison with it is false. Exactly 0.5 passes.
        if (! (checkWidth >= 0.5f && checkHeight >= 0.5f))
            VorelGraphicsBinding::scriptError ("fillCheckerBoard: the checks must be at least half a pixel wide and high");

        g.fillCheckerBoard (area, checkWidth, checkHeight, c1, c2);
    }

    // A transform may not scale drawing beyond what the size checks allow for.
    void addTransform (Graphics& g, const AffineTransform& t)
    {
        // std::isfinite is needed beside the limit, because a value that is not a number is not
        // greater than anything and would pass the second test. The limit itself is still allowed,
        // on either side of 0.
        for (auto v : { t.mat00, t.mat01, t.mat02, t.mat10, t.mat11, t.mat12 })
            if (! std::isfinite (v) || std::abs (v) > VorelGraphicsBinding::maxCoordinate)
                VorelGraphicsBinding::scriptError ("addTransform: the transform's numbers must lie within "
                                                     + juce::String (VorelGraphicsBinding::maxCoordinate) + " of 0");

        // Transforms add up, so the scale in force is multiplied by the new one. Starting from 1,
        // a first scaling by 200 passes, but a second one by 200 would make 40000 and is refused.
        if (scaleOf (g) * t.getScaleFactor() > 10000.0f)
            VorelGraphicsBinding::scriptError ("addTransform: drawing may not be scaled up more than 10000 times");

        // Reached only when both checks have passed, so a refused transform leaves the context as
        // it was. From here on scaleOf includes the new scale.
        g.addTransform (t);
    }

    void setImageResamplingQuality (Graphics& g, int quality)
    {
        // Limited before the cast so that the value is one of the enum's: -1 becomes 0, the lowest
        // quality, and 7 becomes 2, the highest.
        g.setImageResamplingQuality ((Graphics::ResamplingQuality) juce::jlimit (0, 2, quality));
    }
}

// Members are bound straight to the framework where they need no check here, and to the functions
// above where they do. Names bound more than once are overloads that luabind tells apart by the
// arguments.
void VorelLuaManager::wrapGraphics (lua_State* L)
{
    using namespace luabind;
    using juce::Colour;
    using juce::Image;
    using juce::RectanglePlacement;
    using G = Graphics;

    // The casts pick one overload of a framework member. A member pointer carries no default
    // arguments, so scripts have to pass each one, such as the last bool of drawText.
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
            .def ("fillRoundedRectangle", &fillRoundedRectangle)
            .def ("fillRoundedRectangle", &fillRoundedRectangleIn)
            .def ("fillCheckerBoard", &fillCheckerBoard)
            .def ("drawRect", static_cast<void (G::*) (int, int, int, int, int) const> (&G::drawRect))
            .def ("drawRect", static_cast<void (G::*) (RI, int) const> (&G::drawRect))
            .def ("drawRoundedRectangle", &drawRoundedRectangle)
            .def ("drawRoundedRectangle", &drawRoundedRectangleIn)
            .def ("fillEllipse", &fillEllipse)
            .def ("fillEllipse", &fillEllipseIn)
            .def ("drawEllipse", &drawEllipse)
            .def ("drawEllipse", &drawEllipseIn)
            .def ("drawLine", &drawLine)
            .def ("drawLine", &drawLineThick)
            .def ("drawDashedLine", &drawDashedLine)
            .def ("drawVerticalLine", &G::drawVerticalLine)
            .def ("drawHorizontalLine", &G::drawHorizontalLine)
            .def ("fillPath", &fillPathTransformed)
            .def ("fillPath", &fillPath)
            .def ("strokePath", &strokePath)
            .def ("drawArrow", &drawArrow)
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
            .def ("reduceClipRegion", &reduceClipToPath)
            .def ("reduceClipRegion", static_cast<bool (G::*) (const Image&, const AffineTransform&)> (&G::reduceClipRegion))
            .def ("excludeClipRegion", &G::excludeClipRegion)
            .def ("isClipEmpty", &G::isClipEmpty)
            .def ("saveState", &LGraphics::saveState)
            .def ("restoreState", &LGraphics::restoreState)
            .def ("beginTransparencyLayer", &LGraphics::beginTransparencyLayer)
            .def ("endTransparencyLayer", &LGraphics::endTransparencyLayer)
            .def ("setOrigin", static_cast<void (G::*) (int, int)> (&G::setOrigin))
            .def ("addTransform", &addTransform)
            .def ("resetToDefaultState", &G::resetToDefaultState)
            .def ("isVectorDevice", &G::isVectorDevice)
    ];
}
