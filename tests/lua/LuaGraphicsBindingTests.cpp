// Script graphics: primitives, the graphics context and images, fonts and text layout, paths and
// strokes, run headless as tables of script lines and the results they must give.
#include "lua/LuaTestSupport.h"
#include "lua/LuaLookAndFeelTestSupport.h"
#include <luabind/detail/class_rep.hpp>

using VorelTest::LuaPanelFixture;

namespace
{
    // A line that leaves its result in r, and the text of tostring (r) it must give.
    struct Case
    {
        const char* code;
        const char* expected;
    };

    // All cases share the Lua state of f, so globals set by setUp or by an earlier case stay
    // available to later ones. Many tables below rely on that, which makes the order of their rows
    // matter.
    void runCases (LuaPanelFixture& f, const char* setUp, std::initializer_list<Case> cases)
    {
        // An ASSERT leaves only this helper, not the test that called it. The caller goes on with
        // its next statement after a failure here.
        ASSERT_TRUE (f.run (setUp));

        for (const auto& c : cases)
        {
            // The newline separates the case from the added tostring line. Converting in the
            // script lets numbers, booleans and strings be compared as text, so an integral 35
            // must read "35".
            ASSERT_TRUE (f.run (juce::String (c.code) + "\nr = tostring (r)")) << c.code;
            EXPECT_EQ (f.getText ("r"), c.expected) << c.code;
        }
    }

    // A chunk that must fail, and a text its error must contain.
    struct ErrorCase
    {
        const char* code;
        const char* expectedPart;
    };

    // Runs after runCases in the same fixture, so the chunks can use the globals left there. A
    // failed expectation does not stop the remaining chunks.
    void runErrorCases (LuaPanelFixture& f, std::initializer_list<ErrorCase> cases)
    {
        for (const auto& c : cases)
        {
            const auto error = f.runError (c.code);
            // An empty expected part is contained in every text, so a row that uses it leaves the
            // wording open.
            EXPECT_TRUE (error.contains (c.expectedPart)) << c.code << "\n gave: " << error;
        }
    }
}

// Components are checked against the hex digits of 0xff2398fa: 23 is 35, 98 is 152 and fa is 250.
TEST (LuaGraphics, ColoursAndTheirComponents)
{
    LuaPanelFixture f;
    // Blended colours are checked as ranges, since the exact rounding is the framework's: halfway
    // from black to white must fall between 121 and 135. The gradient g made in one row is the
    // fill of the last row. toDisplayString (false) leaves out the alpha digits that toString puts
    // first.
    runCases (f, "c = Colour (0xff2398fa) d = Colour (35, 152, 250, 255)",
    {
        { "r = c:getRed()", "35" },
        { "r = c:getGreen()", "152" },
        { "r = c:getBlue()", "250" },
        { "r = c:getAlpha()", "255" },
        { "r = c:getARGB() == d:getARGB()", "true" },
        { "r = Colour.fromRGB (1, 2, 3):getARGB() == 0xff010203", "true" },
        { "r = Colour.fromRGBA (1, 2, 3, 4):getAlpha()", "4" },
        { "r = Colour.greyLevel (1.0):getARGB() == 0xffffffff", "true" },
        { "r = c:withAlpha (0.0):isTransparent()", "true" },
        { "r = Colour (0x80000000):isOpaque()", "false" },
        { "r = Colour (0xffff0000):overlaidWith (Colour (0x800000ff)):getBlue() > 100", "true" },
        { "m = Colour (0xff000000):interpolatedWith (Colour (0xffffffff), 0.5):getRed() r = m > 120 and m < 136", "true" },
        { "r = Colour.fromString ('ff102030'):getGreen()", "32" },
        { "r = c:toString()", "ff2398fa" },
        { "r = c:toDisplayString (false)", "2398FA" },
        { "r = Colour (c):getARGB() == c:getARGB()", "true" },
        { "g = ColourGradient (Colour (0xff000000), 0, 0, Colour (0xffffffff), 10, 0, false) "
          "r = g:getNumColours() .. ' ' .. g:getColourAtPosition (1.0):getRed()", "2 255" },
        { "ft = FillType (Colour (0xff00ff00)) r = tostring (ft:isColour()) .. tostring (ft:isGradient())", "truefalse" },
        { "ft = FillType (g) r = ft:isGradient()", "true" },
    });
}

// Covers whole-number and float rectangles together with the conversions between them, which only
// exist in the direction that makes sense for each class.
TEST (LuaGraphics, RectanglesConvertAndCompute)
{
    LuaPanelFixture f;
    // toInt gives the smallest whole rectangle around the float one: x from 1.5 to 4.5 becomes 1
    // to 5, so the width is 4, and y from 2.5 to 3.5 becomes 2 to 4. Values beyond the int range
    // stop at its limits. removeFromTop changes the rectangle it is called on, so c is a copy and
    // a stays intact for later rows. The count given to findAreaContainingPoints decides how many
    // points are used: with 1, the second is ignored and the area has no size.
    runCases (f, "a = Rectangle (10, 20, 30, 40) b = RectangleFloat (1.5, 2.5, 3, 1)",
    {
        { "r = b:toInt():toString()", "1 2 4 2" },
        { "r = RectangleFloat (-3e9, -3e9, 1, 1):toInt():getX()", "-2147483648" },
        { "r = RectangleFloat (0, 0, 3e9, 1):toInt():getWidth()", "2147483647" },
        { "r = a:toFloat():getCentreX()", "25" },
        { "r = a:getRight() .. ',' .. a:getBottom()", "40,60" },
        { "r = a:getIntersection (Rectangle (0, 0, 20, 30)):toString()", "10 20 10 10" },
        { "r = a:getUnion (Rectangle (0, 0, 5, 5)):toString()", "0 0 40 60" },
        { "r = a:reduced (5):toString()", "15 25 20 30" },
        { "r = a:expanded (1, 2):toString()", "9 18 32 44" },
        { "r = a:translated (1, 1):toString()", "11 21 30 40" },
        { "r = a:withZeroOrigin():toString()", "0 0 30 40" },
        { "c = Rectangle (a) t = c:removeFromTop (10) r = t:toString() .. '|' .. c:toString()", "10 20 30 10|10 30 30 30" },
        { "r = a:contains (15, 25)", "true" },
        { "r = b:contains (Point (2, 3))", "true" },
        { "r = a:isEmpty()", "false" },
        { "r = a.leftTopRightBottom (1, 2, 3, 4):toString()", "1 2 2 2" },
        { "r = b.fromString ('1 2 3 4'):getWidth() .. b:getX()", "31.5" },
        { "r = tostring (a.intersectRectangles (0, 0, 20, 30, 10, 10, 20, 20)) .. tostring (a.intersectRectangles (0, 0, 5, 5, 10, 10, 2, 2))", "truefalse" },
        { "r = b.findAreaContainingPoints ({ Point (1, 5), Point (4, 2), Point (3, 3) }, 3):toString()", "1 2 3 3" },
        { "r = b.findAreaContainingPoints ({ Point (1, 5), Point (4, 2) }, 1):toString()", "1 5 0 0" },
        { "r = RectangleFloat (0, 0, 10, 10):transformedBy (AffineTransform.scale (2)):getWidth()", "20" },
        { "r = a:getSmallestIntegerContainer():toString()", "10 20 30 40" },
    });

    // fromString works on the instance b in the table above but not on the class itself. The point
    // list is checked for its type, its length and each entry, and the message names the entry at
    // fault. getCentre exists as a method, yet its result has no class that scripts know, so the
    // call fails on the way back.
    runErrorCases (f,
    {
        { "x = RectangleFloat.fromString ('1 2 3 4')", "no static 'fromString' in class 'RectangleFloat'" },
        { "x = Rectangle (1, 2, 3, 4):toInt()", "attempt to call method 'toInt'" },
        { "x = RectangleFloat (1, 2, 3, 4):toFloat()", "attempt to call method 'toFloat'" },
        { "x = LRectangle()", "" },
        { "x = b.findAreaContainingPoints ({ Point (1, 5) }, 2)", "2 points asked for, the table holds 1" },
        { "x = b.findAreaContainingPoints ({ Point (1, 5), 7 }, 2)", "entry 2 is not a Point" },
        { "x = b.findAreaContainingPoints (Point (1, 5), 1)", "must be a table" },
        { "x = a:getCentre()", "Trying to use unregistered class" },
    });
}

// Points can be changed in place through x and y, while translated and the transform functions
// return new objects.
TEST (LuaGraphics, PointsLinesAndTransforms)
{
    LuaPanelFixture f;
    // The second row sets p.x back to 3 because later rows count on the point (3, 4).
    // getDistanceFromPoint also writes the nearest point of the line into its second argument, so
    // on.x becomes 4. The quarter turn takes (1, 0) to about (0, 1); adding 0.5 and flooring
    // absorbs the float error. The six-number constructor goes row by row, so the third and sixth
    // numbers are the translation.
    runCases (f, "p = Point (3, 4) t = AffineTransform.rotation (math.pi / 2, 0, 0)",
    {
        { "r = p:getDistanceFromOrigin()", "5" },
        { "p.x = 6 r = p:getX() p.x = 3", "6" },
        { "r = p:translated (1, 1):toString()", "4, 5" },
        { "r = p:isOrigin()", "false" },
        { "q = p:transformedBy (AffineTransform.translation (1, 2)) r = q.x .. ',' .. q.y", "4,6" },
        { "l = Line (0, 0, 10, 0) r = l:getLength() .. ' ' .. tostring (l:isHorizontal())", "10 true" },
        { "r = Line (Point (0, 0), Point (0, 5)):getEnd().y", "5" },
        { "r = Line (0, 0, 10, 0):getPointAlongLineProportionally (0.3).x", "3" },
        { "r = Line (0, 0, 10, 0):getIntersection (Line (5, -5, 5, 5)).x", "5" },
        { "on = Point() d = Line (0, 0, 10, 0):getDistanceFromPoint (Point (4, 3), on) r = d .. ' ' .. on.x", "3 4" },
        { "s = AffineTransform.rotation (0.5, 1, 2):scaled (2, 2):translated (3, 4) "
          "r = tostring (AffineTransform.rotation (0.5, 1, 2):isOnlyTranslation()) .. tostring (s:isIdentity())", "falsefalse" },
        { "base = AffineTransform.scale (2) moved = base:translated (5, 0) r = base:getTranslationX() .. ' ' .. moved:getTranslationX()", "0 5" },
        { "q = Point (1, 0):transformedBy (t) r = math.floor (q.y + 0.5)", "1" },
        { "r = AffineTransform():isIdentity()", "true" },
        { "r = AffineTransform.scale (2, 3):inverted():getScaleFactor() < 1", "true" },
        { "r = AffineTransform (1, 0, 7, 0, 1, 8):getTranslationY()", "8" },
    });
}

// Scripts may store or add these constants as plain numbers, so their values are pinned here as
// well as their names.
TEST (LuaGraphics, JustificationAndPlacementConstants)
{
    LuaPanelFixture f;
    // The flags add up: centred is 4 + 32 = 36, centredLeft 1 + 32 = 33 and bottomRight 2 + 16 =
    // 18. Where two constants are joined with .. the result is their digits side by side, so "12"
    // means 1 and 2. For applyTo, a 10 by 10 source fits a 20 by 40 target at scale 2, and the 20
    // left over in height puts it at y 10.
    runCases (f, "",
    {
        { "r = Justification.centred", "36" },
        { "r = Justification.centredLeft", "33" },
        { "r = Justification.bottomRight", "18" },
        { "r = Justification.horizontallyJustified", "64" },
        { "r = Justification (Justification.centred):getOnlyHorizontalFlags()", "4" },
        { "r = Justification (Justification.topRight):testFlags (Justification.top)", "true" },
        { "r = RectanglePlacement.doNotResize", "768" },
        { "r = RectanglePlacement.centred", "36" },
        { "r = RectanglePlacement (RectanglePlacement.fillDestination):getFlags()", "128" },
        { "r = RectanglePlacement (RectanglePlacement.centred):applyTo (0, 0, 10, 10, 0, 0, 20, 40):toString()", "0 10 20 20" },
        { "r = Graphics.mediumResamplingQuality", "1" },
        { "r = Image.ARGB", "2" },
        { "r = Font.bold + Font.italic + Font.underlined", "7" },
        { "r = PathStrokeType.curved .. PathStrokeType.rounded", "12" },
        { "r = AttributedString.byWord .. AttributedString.leftToRight", "11" },
    });
}

// One image is painted on from row to row and read back pixel by pixel, so each row sees what the
// earlier ones left.
TEST (LuaGraphics, DrawingIntoAnImageAndReadingPixelsBack)
{
    LuaPanelFixture f;
    // drawRect sets no colour and uses the green of the row before. A line of thickness 1 at y 5
    // covers 4.5 to 5.5, so pixel row 4 is only half covered; that is why the test asks for more
    // than 100 and not for 255. The clip row joins the widths 1 and 20 into "120", which shows
    // that restoreState brought the full area back. Reading a pixel outside the image gives 0.
    // Text and stroke rows only show that the call is accepted.
    runCases (f, "img = Image (Image.ARGB, 20, 10, true) g = Graphics (img)",
    {
        { "g:fillAll (Colour (0xff0000ff)) r = img:getPixelAt (0, 0):getARGB() == 0xff0000ff", "true" },
        { "g:setColour (Colour (0xffff0000)) g:fillRect (2, 2, 3, 3) r = img:getPixelAt (3, 3):getRed()", "255" },
        { "r = img:getPixelAt (6, 6):getBlue()", "255" },
        { "g:setColour (Colour (0xff00ff00)) g:fillRect (Rectangle (10, 0, 2, 2)) r = img:getPixelAt (11, 1):getGreen()", "255" },
        { "g:drawRect (0, 0, 20, 10, 1) r = img:getPixelAt (19, 9):getGreen()", "255" },
        { "g:saveState() g:reduceClipRegion (0, 0, 1, 1) b = g:getClipBounds() g:restoreState() r = b:getWidth() .. g:getClipBounds():getWidth()", "120" },
        { "g:setColour (Colour (0xffffffff)) g:drawLine (0, 5, 20, 5, 1) r = img:getPixelAt (10, 4):getRed() > 100", "true" },
        { "g:drawDashedLine (Line (0, 8, 20, 8), { 2, 2 }, 2, 1, 0) r = img:getPixelAt (0, 7):getRed() > 100", "true" },
        { "img:setPixelAt (0, 0, Colour (0xff123456)) r = img:getPixelAt (0, 0):getGreen()", "52" },
        { "r = img:getPixelAt (500, -3):getARGB()", "0" },
        { "r = img:rescaled (10, 5, Graphics.mediumResamplingQuality):getWidth()", "10" },
        { "r = Image():isNull()", "true" },
        { "g:setFont (12) f1 = g:getCurrentFont():getHeight() g:setFont (Font (20, Font.bold)) r = f1 .. ' ' .. g:getCurrentFont():getHeight()", "12 20" },
        { "g:drawText ('Hi', 0, 0, 20, 10, Justification (Justification.centred), false) r = 'drawn'", "drawn" },
        { "g:drawFittedText ('Hello', Rectangle (0, 0, 20, 10), Justification (Justification.left), 1, 1.0) r = 'fitted'", "fitted" },
        { "p = Path() p:addEllipse (0, 0, 10, 10) g:setColour (Colour (0xff00ffff)) g:fillPath (p) r = img:getPixelAt (5, 5):getBlue()", "255" },
        { "g:strokePath (p, PathStrokeType (1), AffineTransform()) r = 'stroked'", "stroked" },
        { "src = Image (Image.RGB, 4, 4, true) Graphics (src):fillAll (Colour (0xffabcdef)) "
          "g:drawImageAt (src, 16, 0, false) r = img:getPixelAt (17, 1):getRed()", "171" },
        { "g:drawImageTransformed (src, AffineTransform.translation (0, 6), false) r = img:getPixelAt (1, 7):getGreen()", "205" },
    });

    // Dash lists are checked before anything is drawn: for enough entries, an even count, a start
    // index within the list, and lengths that are not all zero. Dashes of 1e-6 along a line of 1e9
    // would mean about 1e15 pieces and are refused as too short. restoreState fails because the
    // one saveState above was already closed. An image too large or of an unknown format is
    // reported as a constructor mismatch.
    runErrorCases (f,
    {
        { "g:drawText ('x', 0, 0, 10, 10, Justification (Justification.left))", "No matching overload found, candidates:" },
        { "g:fillRect (1, 2, 3)", "No matching overload found, candidates:" },
        { "x = Graphics.setColour", "no static 'setColour' in class 'Graphics'" },
        { "g:drawDashedLine (Line (0, 0, 10, 0), { 0, 0 }, 2, 1, 0)", "at least one dash length must be above 0" },
        { "g:drawDashedLine (Line (0, 0, 10, 0), { 2, 2 }, 4, 1, 0)", "4 dash lengths asked for, the table holds 2" },
        { "g:drawDashedLine (Line (0, 0, 10, 0), { 2, 2, 2 }, 3, 1, 0)", "must be even" },
        { "g:drawDashedLine (Line (0, 0, 10, 0), { 2, 2 }, 2, 1, 5)", "outside the dash lengths" },
        { "g:drawDashedLine (Line (0, 0, 1e9, 0), { 1e-6, 1e-6 }, 2, 1, 0)", "too short" },
        { "g:restoreState()", "no state saved by saveState is open" },
        { "g:beginTransparencyLayer (0.5)", "only the Graphics of a paint callback" },
        { "x = Image (Image.ARGB, 100000, 100000, true)", "No matching overload found, candidates:" },
        { "x = Image (7, 10, 10, true)", "No matching overload found, candidates:" },
        { "x = img:rescaled (0, 5, 1)", "cannot be made" },
    });
}

// Style flags are bits that add up: bold 1, italic 2 and underlined 4, so the font made here
// reports 5.
TEST (LuaGraphics, FontsAndTheirStyleFlags)
{
    LuaPanelFixture f;
    // withHeight and withStyle return a changed copy, which is why fnt still reports 14 after the
    // call with 20; setBold changes the font itself. The name of the monospaced font function is
    // registered with a trailing space and needs brackets.
    runCases (f, "fnt = Font (Font.getDefaultSansSerifFontName(), 14, Font.bold + Font.underlined)",
    {
        { "r = fnt:isBold()", "true" },
        { "r = fnt:isUnderlined()", "true" },
        { "r = fnt:getStyleFlags()", "5" },
        { "r = Font.italic", "2" },
        { "r = fnt:getHeight()", "14" },
        { "r = fnt:withHeight (20):getHeight() .. ' ' .. fnt:getHeight()", "20 14" },
        { "r = fnt:withStyle (Font.italic):getStyleFlags()", "2" },
        { "f2 = Font (10, Font.plain) f2:setBold (true) r = f2:isBold()", "true" },
        { "r = fnt:getStringWidthFloat ('MMMM') > fnt:getStringWidthFloat ('M')", "true" },
        { "r = fnt:getStringWidth ('') ", "0" },
        { "r = Font.fromString (fnt:toString()):getHeight()", "14" },
        { "r = type (Font ['getDefaultMonospacedFontName ']())", "string" },
        { "r = fnt:getTypeface():getAscent() > 0", "true" },
        { "r = Font (Font.getDefaultTypefaceForFont (fnt)):getHeight() > 0", "true" },
        { "r = Font ('x', 'Regular', 9):getTypefaceStyle()", "Regular" },
    });

    // The same function name without its trailing space is not found, so the two spellings must
    // not be taken for one. Empty font data is refused with a message of its own.
    runErrorCases (f,
    {
        { "x = Font()", "No matching overload found, candidates:" },
        { "x = LFont()", "" },
        { "x = Font.getDefaultMonospacedFontName()", "no static 'getDefaultMonospacedFontName' in class 'Font'" },
        { "Typeface.createSystemTypefaceFor (MemoryBlock())", "the font data is empty" },
    });
}

// A glyph arrangement is addressed by index ranges, an attributed string by its attributes. Both
// are built once and then changed by the rows.
TEST (LuaGraphics, GlyphArrangementsAndAttributedStrings)
{
    LuaPanelFixture f;
    // A count of -1 for getBoundingBox means all glyphs from the start index on. The move is
    // measured as a difference, since the position itself depends on the installed font. The
    // result "13" is 1 glyph left in the copy beside 3 in the original, so the copy is
    // independent. Attribute is reachable only through AttributedString; the global name stays
    // nil.
    runCases (f, "fnt = Font (12, Font.plain) ga = GlyphArrangement() ga:addLineOfText (fnt, 'abc', 0, 10)",
    {
        { "r = ga:getNumGlyphs()", "3" },
        { "r = ga:getBoundingBox (0, -1, true):getWidth() > 0", "true" },
        { "x0 = ga:getBoundingBox (0, 1, true):getX() ga:moveRangeOfGlyphs (0, 1, 5, 0) r = ga:getBoundingBox (0, 1, true):getX() - x0", "5" },
        { "p = Path() ga:createPath (p) r = p:isEmpty()", "false" },
        { "copy = GlyphArrangement (ga) copy:removeRangeOfGlyphs (0, 2) r = copy:getNumGlyphs() .. ga:getNumGlyphs()", "13" },
        { "ga2 = GlyphArrangement() ga2:addFittedText (fnt, 'one two', 0, 0, 100, 20, Justification (Justification.centred), 1, 1.0) r = ga2:getNumGlyphs() > 0", "true" },
        { "s = AttributedString ('hello') s:append (' there', Colour (0xffff0000)) r = s:getText()", "hello there" },
        { "r = s:getNumAttributes() > 0", "true" },
        { "a = s:getAttribute (0) a.colour = Colour (0xff00ff00) r = a.colour:getGreen()", "255" },
        { "att = AttributedString.Attribute (Range (0, 2), fnt, Colour (0xff0000ff)) r = att.range:getEnd()", "2" },
        { "r = tostring (Attribute)", "nil" },
        { "s:setWordWrap (AttributedString.byChar) r = s:getWordWrap()", "2" },
    });

    // The index is checked before the glyph is handed over: 99 is reported as outside, while 0 is
    // a valid index and fails only because scripts have no class for a glyph.
    runErrorCases (f,
    {
        { "ga:moveRangeOfGlyphs (-5, 2, 1, 1)", "outside the arrangement" },
        { "ga:removeRangeOfGlyphs (10, 1)", "outside the arrangement" },
        { "x = ga:getGlyph (99)", "outside the arrangement" },
        { "x = ga:getGlyph (0)", "Trying to use unregistered class" },
        { "x = s:getAttribute (100)", "outside the string" },
    });
}

// Dashed strokes take their lengths from a Lua table and write the outline into a path that the
// script passes in first.
TEST (LuaGraphics, PathsAndStrokes)
{
    LuaPanelFixture f;
    // Dashes of 4 and gaps of 2 along 20 units cover 0 to 4, 6 to 10, 12 to 16 and 18 to 20. So x
    // 2 is inside, x 5 is in a gap, and the outline still spans the full 20 with height 1. A
    // stroke of thickness 0 gives an empty path. Adding q again, shifted by 20, makes the width
    // 30. An empty memory block loads as an empty path without an error.
    runCases (f, "line = Path() line:startNewSubPath (0, 0) line:lineTo (20, 0) stroke = PathStrokeType (1)",
    {
        { "r = line:getLength (AffineTransform(), 1)", "20" },
        { "d = Path() stroke:createDashedStroke (d, line, { 4, 2 }, AffineTransform(), 1) "
          "b = d:getBounds() r = math.floor (b:getX() + 0.5) .. ' ' .. math.floor (b:getWidth() + 0.5) .. ' ' .. b:getHeight()",
          "0 20 1" },
        { "r = d:contains (5, 0, 0.1) and 'gap filled' or 'gap'", "gap" },
        { "r = d:contains (2, 0, 0.1)", "true" },
        { "e = Path() PathStrokeType (0):createDashedStroke (e, line, { 4, 2 }, AffineTransform(), 1) r = e:isEmpty()", "true" },
        { "r = PathStrokeType (1.5, PathStrokeType.curved, PathStrokeType.rounded):getEndStyle()", "2" },
        { "s = Path() stroke:createStrokedPath (s, line, AffineTransform(), 1) r = s:getBounds():getHeight()", "1" },
        { "q = Path() q:addQuadrilateral (0, 0, 10, 0, 10, 10, 0, 10) r = q:getBounds():toString()", "0 0 10 10" },
        { "both = Path (q) both:addPath (q, AffineTransform.translation (20, 0)) r = both:getBounds():getWidth()", "30" },
        { "one = Path() one:addPath (q) r = one:getBounds():getWidth()", "10" },
        { "r = q:contains (Point (5, 5), 1)", "true" },
        { "star = Path() star:addStar (Point (0, 0), 5, 2, 4, 0) r = star:isEmpty()", "false" },
        { "round = Path() round:restoreFromString (q:toString()) r = round:getBounds():getWidth()", "10" },
        { "mb = MemoryBlock() ld = Path() ld:loadPathFromData (mb) r = ld:isEmpty()", "true" },
        { "r = q:getPointAlongPath (5, AffineTransform(), 1).x", "5" },
    });

    // The first chunk shows that a bad dash entry leaves the target path as it was: the table must
    // be read in full before the path is touched. It raises "unchanged" itself, and gets that far
    // only if both asserts held. The corner limit of 10000 keeps a script from asking for a
    // polygon of a hundred million points.
    runErrorCases (f,
    {
        { "d2 = Path() d2:addRectangle (1, 1, 1, 1) ok = pcall (function() stroke:createDashedStroke (d2, line, { 4, 'x' }, AffineTransform(), 1) end) "
          "assert (not ok) assert (d2:getBounds():getWidth() == 1) error ('unchanged')", "unchanged" },
        { "stroke:createDashedStroke (Path(), line, {}, AffineTransform(), 1)", "no dash lengths given" },
        { "stroke:createDashedStroke (Path(), line, { 0, 0 }, AffineTransform(), 1)", "at least one dash length must be above 0" },
        { "stroke:createDashedStroke (Path(), line, 3, AffineTransform(), 1)", "must be a table" },
        { "stroke:createDashedStroke (Path(), line, { -1, 2 }, AffineTransform(), 1)", "not below 0" },
        { "Path():addQuadrilateral (0, 0, 10, 0, 10, 10, 0)", "No matching overload found, candidates:" },
        { "Path():addPolygon (Point (0, 0), 100000000, 5, 0)", "at most 10000 corners" },
        { "x = PathStrokeType()", "No matching overload found, candidates:" },
    });
}

// Relative coordinates are resolved with nil for the scope here, which is enough as they hold
// plain numbers and refer to no named markers.
TEST (LuaGraphics, DrawablesAndRelativeCoordinates)
{
    LuaPanelFixture f;
    // The parallelogram is 10 wide and 20 high. Its three points are top left, top right and
    // bottom left, so the third has y 20; the fourth corner is bottom right, with x 10. Both
    // resolve functions fill the table passed in, so pts is made anew each time. A composite
    // without children has empty drawable bounds, whatever its content area.
    runCases (f, "dc = DrawableComposite() para = RelativeParallelogram (RectangleFloat (0, 0, 10, 20))",
    {
        { "dc:setContentArea (RectangleFloat (0, 0, 5, 6)) r = dc:getContentArea():getHeight()", "6" },
        { "r = dc:getDrawableBounds():isEmpty()", "true" },
        { "r = RelativeCoordinate (10):resolve (nil)", "10" },
        { "r = RelativeCoordinate (RelativeCoordinate (3)):resolve (nil)", "3" },
        { "r = RelativePoint (1, 2):resolve (nil).y", "2" },
        { "pts = {} para:resolveThreePoints (pts, nil) r = #pts .. ' ' .. pts[3].y", "3 20" },
        { "pts = {} para:resolveFourCorners (pts, nil) r = #pts .. ' ' .. pts[4].x", "4 10" },
        { "r = para:getBounds (nil):getWidth()", "10" },
        { "r = RelativeParallelogram.getBoundingBox ({ Point (0, 0), Point (4, 0), Point (0, 3) }):getHeight()", "3" },
        { "r = RelativeParallelogram.getPointForInternalCoord ({ Point (0, 0), Point (4, 0), Point (0, 3) }, Point (2, 1)).x", "2" },
    });

    // The table for the results is required, since the points have no other way back to the
    // script.
    runErrorCases (f,
    {
        { "x = RelativeParallelogram.getBoundingBox ({ Point (0, 0) })", "3 points asked for, the table holds 1" },
        { "para:resolveThreePoints (nil, nil)", "returned in a table" },
        { "x = JRelativeCoordinate()", "" },
        { "x = dc:getBoundingBox()", "Trying to use unregistered class" },
    });
}

// A framework class whose wrapper adds members lists the wrapper as its base; the drawable composite
// stands beside the drawable, with its own members only.
TEST (LuaGraphics, ClassesListTheBasesOfTheirFamily)
{
    LuaPanelFixture f;
    lua_State* L = f.state();

    // Lists the expected direct bases by name. An empty list is a check too: it shows that the
    // class stands on its own.
    const struct
    {
        const char* name;
        std::vector<std::string> bases;
    } rows[] = {
        { "Time", { "Ltime" } }, { "StringArray", { "LStringArray" } }, { "RectangleFloat", { "LRectangle" } },
        { "File", { "LFile" } }, { "Font", { "LFont" } }, { "LFile", {} }, { "LFont", {} },
        { "DrawableComposite", {} }, { "Drawable", {} },
    };

    for (const auto& row : rows)
    {
        // The global is pushed as a raw value because the base list is held in luabind's own class
        // record, which scripts cannot read.
        f.global (row.name).push (L);
        // The cast is made only after is_class_rep agrees; other userdata would be read as a class
        // record it is not.
        auto* rep = luabind::detail::is_class_rep (L, -1) ? static_cast<luabind::detail::class_rep*> (lua_touserdata (L, -1))
                                                          : nullptr;
        // Popped before the ASSERT, which may leave the function, so the stack stays balanced
        // either way. The record lives on after the pop because the global still refers to it.
        lua_pop (L, 1);
        ASSERT_NE (rep, nullptr) << row.name;

        std::vector<std::string> bases;
        for (auto* base : rep->bases())
            bases.push_back (base->name());

        // Compares the whole list in order, so an additional base fails as well as a missing one.
        EXPECT_EQ (bases, row.bases) << row.name;
    }

    // Reading an unknown member of an instance gives nil and no error, so comparing with nil is
    // enough to show that it is absent.
    ASSERT_TRUE (f.run ("dc = DrawableComposite() r = tostring (dc.drawAt == nil and dc.getParent == nil)"));
    EXPECT_EQ (f.getText ("r"), "true") << "a composite has no members of the drawable";
    // One day in milliseconds goes through Time and back, which shows that methods are still found
    // on a class with a wrapper base.
    ASSERT_TRUE (f.run ("r = tostring (Time (86400000):toMilliseconds())"));
    EXPECT_EQ (f.getText ("r"), "86400000");

    // Files and fonts that the system hands over answer the wrapper's operations as well.
    ASSERT_TRUE (f.run ("d = File.getSpecialLocation (File.tempDirectory)\n"
                        "img = Image (Image.ARGB, 4, 4, true) g = Graphics (img)\n"
                        "r = tostring (d:isValid()) .. ' ' .. type (d:getSize())\n"
                        "   .. ' ' .. tostring (g:getCurrentFont():getTypeface() ~= nil)"));
    EXPECT_EQ (f.getText ("r"), "true number true");
    // The wrapper class has a name but no constructor for scripts, so calling it must give an
    // error, whatever its text.
    EXPECT_FALSE (f.runError ("x = LFile()").isEmpty());
}

// The utility state is a Lua state apart from the one the other tests use, with its own globals.
// Classes registered in one are not visible in the other, so it needs its own registration.
TEST (LuaGraphics, TheUtilityStateHasTheGraphicsClassesToo)
{
    LuaPanelFixture f;
    auto* utility = f.lua().getUtilityState();
    // Stops here if there is no such state, because the loop hands the pointer to luabind.
    ASSERT_NE (utility, nullptr);

    for (const char* name : { "Graphics", "Image", "Colour", "Font", "Path", "PathStrokeType", "RectangleFloat",
                              "Rectangle", "AffineTransform", "GlyphArrangement", "AttributedString", "DrawableComposite" })
        EXPECT_NE (luabind::type (luabind::globals (utility)[name]), LUA_TNIL) << name;
}

// The factories must hand over objects under their most derived registered class, so that a script
// can call the members of that class and not just those of a common base.
TEST (LuaGraphics, FactoryDrawablesReachScriptsByTheirDynamicClass)
{
    LuaPanelFixture f;

    // The factories are called as scripts call them, through the class "LookAndFeel".
    ASSERT_TRUE (f.run ("composite = LookAndFeel.createDrawableComposite()\n"
                        "path = LookAndFeel.createDrawablePath()\n"
                        "rectangle = LookAndFeel.createDrawableRectangle()\n"
                        "image = LookAndFeel.createDrawableImage()\n"
                        "text = LookAndFeel.createDrawableText()\n"
                        "shadow = LookAndFeel.createDropShadowEffect()\n"
                        "glow = LookAndFeel.createGlowEffect()"));

    // setContentArea belongs to the composite alone. That it can be called shows the script did
    // not receive a plain drawable.
    ASSERT_TRUE (f.run ("composite:setContentArea (RectangleFloat (0, 0, 3, 4)) r = tostring (composite:getContentArea():getHeight())"));
    EXPECT_EQ (f.getText ("r"), "4");
    // The path drawable lacks that method, so the error has to name it.
    EXPECT_TRUE (f.runError ("path:setContentArea (RectangleFloat (0, 0, 3, 4))").contains ("setContentArea"));
    ASSERT_TRUE (f.run ("r = tostring (path:getDrawableBounds():isEmpty())"));
    EXPECT_EQ (f.getText ("r"), "true");

    // The cast to a reference throws if the object has another type, so the test ends here and
    // never reads through a wrong pointer.
    const auto& drawn = dynamic_cast<juce::DrawableRectangle&> (*f.get<juce::Drawable*> ("rectangle"));
    const auto corners = drawn.getRectangle();
    // A rectangle fresh from the factory has no extent: its three defining corners lie at the
    // origin, and the corner size is zero.
    EXPECT_TRUE (corners.topLeft.isOrigin() && corners.topRight.isOrigin() && corners.bottomLeft.isOrigin());
    EXPECT_TRUE (drawn.getCornerSize().isOrigin());
    EXPECT_NE (dynamic_cast<juce::DrawableImage*> (f.get<juce::Drawable*> ("image")), nullptr);
    EXPECT_NE (dynamic_cast<juce::DrawableText*> (f.get<juce::Drawable*> ("text")), nullptr);

    // Effects are fetched through their common base ImageEffectFilter, and the cast then tells the
    // shadow from the glow.
    auto* shadow = dynamic_cast<juce::DropShadowEffect*> (f.get<juce::ImageEffectFilter*> ("shadow"));
    auto* glow = dynamic_cast<juce::GlowEffect*> (f.get<juce::ImageEffectFilter*> ("glow"));
    ASSERT_NE (shadow, nullptr);
    ASSERT_NE (glow, nullptr);

    // The label and button classes are registered separately from the graphics ones and must be in
    // the state before the factories below return such objects.
    VorelTest::ensureControlClasses (f.state());
    ASSERT_TRUE (f.run ("label = LookAndFeel.createLabel() textButton = LookAndFeel.createTextButton()\n"
                        "imageButton = LookAndFeel.createImageButton() toggle = LookAndFeel.createToggleButton()"));
    // The pointers read from here on refer to objects that the script's globals keep reachable, so
    // they may be used only until those globals are cleared at the end.
    auto* label = f.get<juce::Label*> ("label");
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (label->getText().isEmpty() && label->getName().isEmpty());
    EXPECT_NE (dynamic_cast<juce::TextButton*> (f.get<juce::Button*> ("textButton")), nullptr);
    EXPECT_NE (dynamic_cast<juce::ImageButton*> (f.get<juce::Button*> ("imageButton")), nullptr);
    EXPECT_NE (dynamic_cast<juce::ToggleButton*> (f.get<juce::Button*> ("toggle")), nullptr);

    // Clearing the globals and forcing a collection makes the objects be destroyed while the
    // fixture still exists, so a fault in their release shows up within this test. The C++
    // pointers and the reference taken above must not be used after this.
    ASSERT_TRUE (f.run ("composite = nil path = nil rectangle = nil image = nil text = nil shadow = nil glow = nil\n"
                        "label = nil textButton = nil imageButton = nil toggle = nil\n"
                        "collectgarbage ('collect')"));
}
