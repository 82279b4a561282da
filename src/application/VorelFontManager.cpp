#include "application/VorelFontManager.h"
#include "application/VorelManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelResourceManager.h"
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

void VorelFontManager::reloadImportedFonts (VorelPanel* panel)
{
    importedFonts.clear();

    if (panel == nullptr)
        panel = owner.getActivePanel();

    if (panel == nullptr)
        return;

    // The fonts hold their typefaces, so they stay usable after the panel has gone.
    auto& resources = panel->getResourceManager();

    for (int i = 0; i < resources.getNumResources(); ++i)
    {
        if (auto* resource = resources.getResource (i); resource != nullptr && resource->getType() == VorelPanelResourceType::Font)
        {
            const auto font = resource->asFont();

            // A file that holds no usable font gives a placeholder font, which must not make the
            // placeholder typefaces count as imported.
            if (getFontCategory (font) != 3)
                importedFonts.add (font);
        }
    }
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

    // An imported typeface is known by no name to the system: start from the imported font itself.
    // Category 1 naming a typeface that no panel imports stays on the default typeface.
    if (fields.size() >= 8 && field (7).trim().isNotEmpty() && field (7).getIntValue() == 1 && field (0).isNotEmpty())
    {
        font = juce::Font (height, style);

        for (const auto& imported : importedFonts)
        {
            if (imported.getTypefaceName() == field (0))
            {
                // The resource is one face: asking it for another style would drop the typeface.
                font = imported;
                font.setHeight (height);
                font.setUnderline ((style & juce::Font::underlined) != 0);
                break;
            }
        }
    }

    font.setExtraKerningFactor ((float) juce::jlimit (-10.0, 10.0, number (5, 0.0)));
    font.setHorizontalScale ((float) juce::jlimit (0.01, 100.0, number (6, 1.0)));
    return font;
}
