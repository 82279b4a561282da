// Script classes of the framework's typefaces, fonts, glyph arrangements and attributed strings.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LFont.h"

using VorelGraphicsBinding::plain;

namespace
{
    using juce::Font;
    using juce::String;
    using juce::Typeface;

    // Font data comes as a memory block, never as a raw pointer: the size is the block's own.
    Typeface::Ptr typefaceFromData (const juce::MemoryBlock& data)
    {
        if (data.isEmpty())
            VorelGraphicsBinding::scriptError ("createSystemTypefaceFor: the font data is empty");

        return Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    Typeface::Ptr typefaceForFont (const Font& font)        { return Typeface::createSystemTypefaceFor (font); }
    void setTypefaceCacheSize (int size)                    { Typeface::setTypefaceCacheSize (juce::jlimit (1, 1000, size)); }
    juce::StringArray allTypefaceNames()                    { return Font::findAllTypefaceNames(); }
}

void VorelLuaManager::wrapTypeface (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<Typeface::Ptr> ("TypefacePtr"),

        class_<Typeface> ("Typeface")
            .scope
            [
                def ("scanFolderForFonts", &Typeface::scanFolderForFonts),
                def ("clearTypefaceCache", &Typeface::clearTypefaceCache),
                def ("setTypefaceCacheSize", &setTypefaceCacheSize),
                def ("createSystemTypefaceFor", &typefaceFromData),
                def ("createSystemTypefaceFor", &typefaceForFont)
            ]
            .def ("getName", plain (&Typeface::getName))
            .def ("getStyle", plain (&Typeface::getStyle))
            .def ("isSuitableForFont", &Typeface::isSuitableForFont)
            .def ("getAscent", &Typeface::getAscent)
            .def ("getDescent", &Typeface::getDescent)
            .def ("getHeightToPointsFactor", &Typeface::getHeightToPointsFactor)
            .def ("getStringWidth", &Typeface::getStringWidth)
            .def ("getOutlineForGlyph", &Typeface::getOutlineForGlyph)
            .def ("isHinted", &Typeface::isHinted)
            .def ("applyVerticalHintingTransform", &Typeface::applyVerticalHintingTransform)
    ];
}

void VorelLuaManager::wrapFont (lua_State* L)
{
    using namespace luabind;

    module (L)
    [
        class_<LFont> ("LFont"),

        class_<Font> ("Font")
            .def (constructor<float, int>())
            .def (constructor<const String&, float, int>())
            .def (constructor<const String&, const String&, float>())
            .def (constructor<const Typeface::Ptr&>())
            .enum_ ("FontStyleFlags")
            [
                value ("plain", Font::plain),
                value ("bold", Font::bold),
                value ("italic", Font::italic),
                value ("underlined", Font::underlined)
            ]
            .scope
            [
                def ("fromString", &Font::fromString),
                def ("setFallbackFontStyle", &Font::setFallbackFontStyle),
                def ("getFallbackFontStyle", &Font::getFallbackFontStyle),
                def ("setFallbackFontName", &Font::setFallbackFontName),
                def ("getFallbackFontName", &Font::getFallbackFontName),
                def ("findAllTypefaceStyles", &Font::findAllTypefaceStyles),
                def ("findAllTypefaceNames", &allTypefaceNames),
                def ("getDefaultTypefaceForFont", &Font::getDefaultTypefaceForFont),
                def ("getDefaultStyle", &Font::getDefaultStyle),
                // The registered name ends with a blank, as it always has; scripts use it that way.
                def ("getDefaultMonospacedFontName ", &Font::getDefaultMonospacedFontName),
                def ("getDefaultSerifFontName", &Font::getDefaultSerifFontName),
                def ("getDefaultSansSerifFontName", &Font::getDefaultSansSerifFontName)
            ]
            .def ("setTypefaceName", &Font::setTypefaceName)
            .def ("getTypefaceName", plain (&Font::getTypefaceName))
            .def ("getTypefaceStyle", plain (&Font::getTypefaceStyle))
            .def ("setTypefaceStyle", &Font::setTypefaceStyle)
            .def ("withTypefaceStyle", &Font::withTypefaceStyle)
            .def ("getAvailableStyles", &Font::getAvailableStyles)
            .def ("withHeight", &Font::withHeight)
            .def ("withPointHeight", &Font::withPointHeight)
            .def ("setHeight", &Font::setHeight)
            .def ("setHeightWithoutChangingWidth", &Font::setHeightWithoutChangingWidth)
            .def ("getHeight", plain (&Font::getHeight))
            .def ("getHeightInPoints", &Font::getHeightInPoints)
            .def ("getAscent", &Font::getAscent)
            .def ("getAscentInPoints", &Font::getAscentInPoints)
            .def ("getDescent", &Font::getDescent)
            .def ("getDescentInPoints", &Font::getDescentInPoints)
            .def ("getStyleFlags", plain (&Font::getStyleFlags))
            .def ("withStyle", &Font::withStyle)
            .def ("setStyleFlags", &Font::setStyleFlags)
            .def ("setBold", &Font::setBold)
            .def ("boldened", &Font::boldened)
            .def ("isBold", plain (&Font::isBold))
            .def ("setItalic", &Font::setItalic)
            .def ("italicised", &Font::italicised)
            .def ("setUnderline", &Font::setUnderline)
            .def ("isUnderlined", plain (&Font::isUnderlined))
            .def ("getHorizontalScale", plain (&Font::getHorizontalScale))
            .def ("setHorizontalScale", &Font::setHorizontalScale)
            .def ("getExtraKerningFactor", plain (&Font::getExtraKerningFactor))
            .def ("withExtraKerningFactor", &Font::withExtraKerningFactor)
            .def ("setExtraKerningFactor", &Font::setExtraKerningFactor)
            .def ("setSizeAndStyle", static_cast<void (Font::*) (float, int, float, float)> (&Font::setSizeAndStyle))
            .def ("setSizeAndStyle", static_cast<void (Font::*) (float, const String&, float, float)> (&Font::setSizeAndStyle))
            .def ("getStringWidth", &Font::getStringWidth)
            .def ("getStringWidthFloat", &Font::getStringWidthFloat)
            .def ("getTypeface", &LFont::getTypeface)
            .def ("toString", &Font::toString)
    ];
}

namespace
{
    using juce::GlyphArrangement;

    // The framework does not check glyph indexes: a start outside the arrangement reads and writes
    // outside it. Scripts get a script error instead.
    void checkStart (const GlyphArrangement& a, int startIndex, const char* operation)
    {
        if (startIndex < 0 || startIndex > a.getNumGlyphs())
            VorelGraphicsBinding::scriptError (juce::String (operation) + ": glyph index " + juce::String (startIndex)
                                               + " is outside the arrangement of " + juce::String (a.getNumGlyphs()));
    }

    juce::PositionedGlyph& getGlyph (GlyphArrangement& a, int index)
    {
        if (! juce::isPositiveAndBelow (index, a.getNumGlyphs()))
            VorelGraphicsBinding::scriptError ("getGlyph: glyph index " + juce::String (index) + " is outside the arrangement");

        return a.getGlyph (index);
    }

    juce::Rectangle<float> glyphBounds (const GlyphArrangement& a, int start, int num, bool includeWhitespace)
    {
        checkStart (a, start, "getBoundingBox");
        return a.getBoundingBox (start, num, includeWhitespace);
    }

    void moveGlyphs (GlyphArrangement& a, int start, int num, float dx, float dy)
    {
        checkStart (a, start, "moveRangeOfGlyphs");
        a.moveRangeOfGlyphs (start, num, dx, dy);
    }

    void removeGlyphs (GlyphArrangement& a, int start, int num)
    {
        checkStart (a, start, "removeRangeOfGlyphs");
        a.removeRangeOfGlyphs (start, num);
    }

    void stretchGlyphs (GlyphArrangement& a, int start, int num, float scale)
    {
        checkStart (a, start, "stretchRangeOfGlyphs");
        a.stretchRangeOfGlyphs (start, num, scale);
    }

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
        if (! juce::isPositiveAndBelow (index, s.getNumAttributes()))
            VorelGraphicsBinding::scriptError ("getAttribute: attribute index " + juce::String (index) + " is outside the string");

        return s.getAttribute (index);
    }

    int getWordWrap (const AttributedString& s)                 { return (int) s.getWordWrap(); }
    void setWordWrap (AttributedString& s, int mode)            { s.setWordWrap ((AttributedString::WordWrap) juce::jlimit (0, 2, mode)); }
    int getReadingDirection (const AttributedString& s)         { return (int) s.getReadingDirection(); }
    void setReadingDirection (AttributedString& s, int dir)     { s.setReadingDirection ((AttributedString::ReadingDirection) juce::jlimit (0, 2, dir)); }
}

void VorelLuaManager::wrapAttributedString (lua_State* L)
{
    using namespace luabind;
    using A = AttributedString;
    using juce::Colour;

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
