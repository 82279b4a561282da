// Script classes of the framework's typefaces and fonts.
#include "lua/VorelLuaManager.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include "lua/framework/LFont.h"
#include "lua/framework/VorelLuaIdentityBase.h"

using VorelGraphicsBinding::plain;

namespace
{
    using juce::Font;
    using juce::String;
    using juce::Typeface;

    // Font data comes as a memory block, never as a raw pointer: the size is the block's own.
    Typeface::Ptr typefaceFromData (const juce::MemoryBlock& data)
    {
        // The message names the function as scripts call it, not this helper, so that the author
        // of a script can find the call that failed.
        if (data.isEmpty())
            VorelGraphicsBinding::scriptError ("createSystemTypefaceFor: the font data is empty");

        // Address and length are read from the same block, so the length cannot disagree with the
        // data.
        return Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    // Shares its script name with typefaceFromData. The binding layer picks between them by the
    // argument: a memory block leads to the function above, a font to this one.
    Typeface::Ptr typefaceForFont (const Font& font)        { return Typeface::createSystemTypefaceFor (font); }
    // Sizes outside 1 to 1000 are pulled to the nearer end and not reported: 0 and -5 become 1, 20
    // stays 20, and 5000 becomes 1000. The cache thus keeps at least one entry and a script cannot
    // make it grow without bound.
    void setTypefaceCacheSize (int size)                    { Typeface::setTypefaceCacheSize (juce::jlimit (1, 1000, size)); }
    // The names are returned by value, so the array a script gets is its own and changing it
    // affects nobody else.
    juce::StringArray allTypefaceNames()                    { return Font::findAllTypefaceNames(); }
}

// This runs before wrapFont in the fixed registration order. The typeface pointers made here are
// what one of the font constructors takes, so the two functions together give a script the way
// from raw font data to a usable font.
void VorelLuaManager::wrapTypeface (lua_State* L)
{
    using namespace luabind;

    // "TypefacePtr" declares no members: it exists so that a typeface pointer can be held by a
    // script and handed on. "Typeface" has no script constructor, so typefaces come from the
    // functions in its scope, such as createSystemTypefaceFor, or from a font. Two definitions
    // under one name in a scope form an overload set and do not replace each other.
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

// Follows the same pattern as wrapFile: the class is described on a local object, gets its base,
// then its members, and reaches the state in the last statement.
void VorelLuaManager::wrapFont (lua_State* L)
{
    using namespace luabind;

    // "LFont" is the base of "Font": every font a script gets is also an "LFont".
    class_<Font> font ("Font");
    // The base has to be added while the description is still open, that is, before the module
    // call below hands it over.
    VorelLuaIdentityBase::add<LFont, Font> (font);

    // Constructors are matched with their full argument lists, because C++ default arguments are
    // not seen by the binding: a font made from a height also needs its style flags. The flags are
    // single bits, so a script can add them: bold (1) + italic (2) gives 3. Adding the same flag
    // twice does not work, since bold + bold is 2, which means italic. The two "setSizeAndStyle"
    // overloads differ in their second argument, flags or a style name, and the casts select each
    // one. "getTypeface" is taken from LFont, not from the framework's class.
    font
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
            .def ("toString", &Font::toString);

    // "LFont" comes first because a base class must already be registered when the class derived
    // from it is.
    module (L)
    [
        class_<LFont> ("LFont"),
        font
    ];
}
