// Script classes of the framework's glyph arrangements and attributed strings.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"

using VorelGraphicsBinding::plain;

namespace
{
    using juce::GlyphArrangement;
    using juce::Font;
    using juce::String;

    // The framework does not check glyph indexes: a start outside the arrangement reads and writes
    // outside it. Scripts get a script error instead.
    void checkStart (const GlyphArrangement& a, int startIndex, const char* operation)
    {
        // A start equal to the number of glyphs is allowed and stands for an empty range at the
        // end: with 5 glyphs 0 to 5 pass, -1 and 6 do not. An empty arrangement thus still accepts
        // 0. The count needs no check here, because the framework cuts it to the glyphs there are.
        if (startIndex < 0 || startIndex > a.getNumGlyphs())
            VorelGraphicsBinding::scriptError (juce::String (operation) + ": glyph index " + juce::String (startIndex)
                                               + " is outside the arrangement of " + juce::String (a.getNumGlyphs()));
    }

    // Returns a reference to the glyph inside the arrangement, so moving it from a script moves it
    // in the arrangement.
    juce::PositionedGlyph& getGlyph (GlyphArrangement& a, int index)
    {
        // Stricter than checkStart, since a glyph must exist at the index: with 5 glyphs the last
        // valid index is 4, and an empty arrangement has none.
        if (! juce::isPositiveAndBelow (index, a.getNumGlyphs()))
            VorelGraphicsBinding::scriptError ("getGlyph: glyph index " + juce::String (index) + " is outside the arrangement");

        return a.getGlyph (index);
    }

    // A negative count means up to the last glyph, so start 0 with -1 measures the whole
    // arrangement.
    juce::Rectangle<float> glyphBounds (const GlyphArrangement& a, int start, int num, bool includeWhitespace)
    {
        // The text repeats the name under which the method is registered, so that the script error
        // names the call the script made. Keep the two in step when renaming.
        checkStart (a, start, "getBoundingBox");
        return a.getBoundingBox (start, num, includeWhitespace);
    }

    // dx and dy are offsets added to the present positions, so repeated calls add up.
    void moveGlyphs (GlyphArrangement& a, int start, int num, float dx, float dy)
    {
        checkStart (a, start, "moveRangeOfGlyphs");
        a.moveRangeOfGlyphs (start, num, dx, dy);
    }

    // Later glyphs move down to close the gap, so indexes a script has kept from before the call
    // may then mean other glyphs.
    void removeGlyphs (GlyphArrangement& a, int start, int num)
    {
        checkStart (a, start, "removeRangeOfGlyphs");
        a.removeRangeOfGlyphs (start, num);
    }

    // Scales horizontally around the left edge of the first glyph in the range: with 0.5, a glyph
    // 10 units to its right ends up 5 units to its right.
    void stretchGlyphs (GlyphArrangement& a, int start, int num, float scale)
    {
        checkStart (a, start, "stretchRangeOfGlyphs");
        a.stretchRangeOfGlyphs (start, num, scale);
    }

    // Moves the range as a block into the rectangle x, y, w, h. A count of zero or less does
    // nothing here, unlike in the helpers above.
    void justifyGlyphs (GlyphArrangement& a, int start, int num, float x, float y, float w, float h, juce::Justification j)
    {
        checkStart (a, start, "justifyGlyphs");
        a.justifyGlyphs (start, num, x, y, w, h, j);
    }
}

void VorelLuaManager::wrapGlyphArrangement (lua_State* L)
{
    using namespace luabind;
    using G = GlyphArrangement;

    // The methods that take a start index are bound to the helpers above, not to the framework's
    // members; binding one directly would bypass the index check.
    module (L)
    [
        class_<G> ("GlyphArrangement")
            .def (constructor<>())
            .def (constructor<const G&>())
            .def ("getNumGlyphs", plain (&G::getNumGlyphs))
            .def ("getGlyph", &getGlyph)
            .def ("clear", &G::clear)
            .def ("addLineOfText", &G::addLineOfText)
            .def ("addCurtailedLineOfText", &G::addCurtailedLineOfText)
            .def ("addJustifiedText", &G::addJustifiedText)
            .def ("addFittedText", &G::addFittedText)
            .def ("addGlyphArrangement", &G::addGlyphArrangement)
            .def ("addGlyph", &G::addGlyph)
            .def ("draw", static_cast<void (G::*) (const juce::Graphics&) const> (&G::draw))
            .def ("draw", static_cast<void (G::*) (const juce::Graphics&, juce::AffineTransform) const> (&G::draw))
            .def ("createPath", &G::createPath)
            .def ("findGlyphIndexAt", &G::findGlyphIndexAt)
            .def ("getBoundingBox", &glyphBounds)
            .def ("moveRangeOfGlyphs", &moveGlyphs)
            .def ("removeRangeOfGlyphs", &removeGlyphs)
            .def ("stretchRangeOfGlyphs", &stretchGlyphs)
            .def ("justifyGlyphs", &justifyGlyphs)
    ];
}

namespace
{
    using juce::AttributedString;

    // A copy: a reference into the string would outlive it once the string is collected.
    AttributedString::Attribute getAttribute (const AttributedString& s, int index)
    {
        // With 3 attributes the valid indexes are 0 to 2. The test has to come before the access
        // below, which relies on it.
        if (! juce::isPositiveAndBelow (index, s.getNumAttributes()))
            VorelGraphicsBinding::scriptError ("getAttribute: attribute index " + juce::String (index) + " is outside the string");

        return s.getAttribute (index);
    }

    int getWordWrap (const AttributedString& s)                 { return (int) s.getWordWrap(); }
    // The mode comes from the script as a plain number and is limited first, so the cast yields a
    // real enumerator: -1 becomes 0 (none) and 7 becomes 2 (byChar). The limits must follow if the
    // enum grows.
    void setWordWrap (AttributedString& s, int mode)            { s.setWordWrap ((AttributedString::WordWrap) juce::jlimit (0, 2, mode)); }
    int getReadingDirection (const AttributedString& s)         { return (int) s.getReadingDirection(); }
    // Same limiting as for the word wrap: values below 0 become natural, values above 2 become
    // rightToLeft.
    void setReadingDirection (AttributedString& s, int dir)     { s.setReadingDirection ((AttributedString::ReadingDirection) juce::jlimit (0, 2, dir)); }
}

void VorelLuaManager::wrapAttributedString (lua_State* L)
{
    using namespace luabind;
    using A = AttributedString;
    using juce::Colour;

    // The enum values are plain numbers for scripts, which is why the getters and setters of both
    // modes work with int. Attribute is nested and reached as AttributedString.Attribute. Its
    // fields can be written, but getAttribute returns a copy, so a change to it does not reach the
    // string; setColour and setFont with a range do that, and without a range they apply to the
    // whole text.
    module (L)
    [
        class_<A> ("AttributedString")
            .def (constructor<>())
            .def (constructor<const String&>())
            .def (constructor<const A&>())
            .enum_ ("WordWrap")
            [
                value ("none", A::none),
                value ("byWord", A::byWord),
                value ("byChar", A::byChar)
            ]
            .enum_ ("ReadingDirection")
            [
                value ("natural", A::natural),
                value ("leftToRight", A::leftToRight),
                value ("rightToLeft", A::rightToLeft)
            ]
            .scope
            [
                class_<A::Attribute> ("Attribute")
                    .def (constructor<const A::Attribute&>())
                    .def (constructor<juce::Range<int>, const Font&, Colour>())
                    .def_readwrite ("range", &A::Attribute::range)
                    .def_readwrite ("font", &A::Attribute::font)
                    .def_readwrite ("colour", &A::Attribute::colour)
            ]
            .def ("getText", plain (&A::getText))
            .def ("setText", &A::setText)
            .def ("append", static_cast<void (A::*) (const String&)> (&A::append))
            .def ("append", static_cast<void (A::*) (const String&, const Font&)> (&A::append))
            .def ("append", static_cast<void (A::*) (const String&, Colour)> (&A::append))
            .def ("append", static_cast<void (A::*) (const String&, const Font&, Colour)> (&A::append))
            .def ("append", static_cast<void (A::*) (const A&)> (&A::append))
            .def ("clear", &A::clear)
            .def ("getJustification", plain (&A::getJustification))
            .def ("setJustification", plain (&A::setJustification))
            .def ("getWordWrap", &getWordWrap)
            .def ("setWordWrap", &setWordWrap)
            .def ("getReadingDirection", &getReadingDirection)
            .def ("setReadingDirection", &setReadingDirection)
            .def ("getLineSpacing", plain (&A::getLineSpacing))
            .def ("setLineSpacing", plain (&A::setLineSpacing))
            .def ("getNumAttributes", plain (&A::getNumAttributes))
            .def ("getAttribute", &getAttribute)
            .def ("setColour", static_cast<void (A::*) (juce::Range<int>, Colour)> (&A::setColour))
            .def ("setColour", static_cast<void (A::*) (Colour)> (&A::setColour))
            .def ("setFont", static_cast<void (A::*) (juce::Range<int>, const Font&)> (&A::setFont))
            .def ("setFont", static_cast<void (A::*) (const Font&)> (&A::setFont))
    ];
}
