#include "application/VorelFontManager.h"
#include <sstream>
#include <cmath>

VorelFontManager::VorelFontManager (VorelManager& ownerToUse)
    : owner (ownerToUse)
{
    reloadOSDefaultFonts();
}

VorelFontManager::~VorelFontManager() = default;

void VorelFontManager::reloadOSDefaultFonts()
{
    osDefaultFonts.clear();
    osDefaultFonts.add (juce::Font (juce::Font::getDefaultMonospacedFontName(), 14.0f, juce::Font::plain));
    osDefaultFonts.add (juce::Font (juce::Font::getDefaultSansSerifFontName(), 14.0f, juce::Font::plain));
    osDefaultFonts.add (juce::Font (juce::Font::getDefaultSerifFontName(), 14.0f, juce::Font::plain));
}

void VorelFontManager::reloadImportedFonts (VorelPanel*)
{
    // Panel resources hold no fonts yet, so no panel brings any.
    importedFonts.clear();
}

int VorelFontManager::getFontCategory (const juce::Font& font) const
{
    for (const auto& candidate : importedFonts)
        if (candidate.getTypefaceName() == font.getTypefaceName())
            return 1;

    for (const auto& candidate : osDefaultFonts)
        if (candidate.getTypefaceName() == font.getTypefaceName())
            return 3;

    return 4;
}

// A number as a default C++ stream writes a double: general notation, six significant digits.
static juce::String streamNumber (double value)
{
    std::ostringstream stream;
    stream << value;
    return juce::String (stream.str());
}

static bool styleHasWord (const juce::String& styleName, const juce::String& word)
{
    juce::StringArray words;
    words.addTokens (styleName, " -", {});

    for (const auto& w : words)
        if (w.equalsIgnoreCase (word))
            return true;

    return false;
}

juce::String VorelFontManager::getStringFromFont (const juce::Font& font) const
{
    const auto style = font.getTypefaceStyle();
    const bool bold = styleHasWord (style, "Bold");
    const bool italic = styleHasWord (style, "Italic") || styleHasWord (style, "Oblique");

    juce::StringArray fields;
    fields.add (font.getTypefaceName());
    fields.add (streamNumber (font.getHeight()));
    fields.add (bold ? "1" : "0");
    fields.add (italic ? "1" : "0");
    fields.add (font.isUnderlined() ? "1" : "0");
    fields.add (streamNumber (font.getExtraKerningFactor()));
    fields.add (streamNumber (font.getHorizontalScale()));
    fields.add (juce::String (getFontCategory (font)));
    return fields.joinIntoString (";");
}

juce::Font VorelFontManager::getFontFromString (const juce::String& text) const
{
    if (text.isEmpty())
        return juce::Font (15.0f);

    if (! text.containsChar (';'))
        return juce::Font::fromString (text);

    juce::StringArray fields;
    fields.addTokens (text, ";", {});

    const auto field = [&fields] (int index) { return index < fields.size() ? fields[index] : juce::String(); };
    const auto number = [&field] (int index, double fallback)
    {
        const auto t = field (index).trim();
        const double v = t.isEmpty() ? fallback : t.getDoubleValue();
        return std::isfinite (v) ? v : fallback;
    };

    int style = juce::Font::plain;

    if (field (2).getIntValue() != 0)   style |= juce::Font::bold;
    if (field (3).getIntValue() != 0)   style |= juce::Font::italic;
    if (field (4).getIntValue() != 0)   style |= juce::Font::underlined;

    const auto height = (float) juce::jlimit (1.0, 1000.0, number (1, 15.0));
    const auto typeface = field (0).isNotEmpty() ? field (0) : juce::Font::getDefaultSansSerifFontName();

    juce::Font font (typeface, height, style);
    font.setExtraKerningFactor ((float) juce::jlimit (-10.0, 10.0, number (5, 0.0)));
    font.setHorizontalScale ((float) juce::jlimit (0.01, 100.0, number (6, 1.0)));
    return font;
}
