#pragma once

#include "core/VorelFramework.h"

class VorelManager;
class VorelPanel;

// Turns the one-line font texts that panels store ("<Sans-Serif>;18;0;0;0;0;1;3") into framework
// fonts and back. Message thread.
class VorelFontManager
{
public:
    explicit VorelFontManager (VorelManager& owner);
    ~VorelFontManager();

    // The three placeholder fonts of the framework's default typefaces, height 14, plain.
    void reloadOSDefaultFonts();

    // The fonts that a panel's resources of type Font bring, in resource order (the active panel's
    // when null; none without an active panel).
    void reloadImportedFonts (VorelPanel* panel);
    const juce::Array<juce::Font>& getImportedFonts() const     { return importedFonts; }

    // 1 for an imported typeface, 3 for a default placeholder typeface, 4 for a typeface in no list.
    int getFontCategory (const juce::Font& font) const;

    // Eight fields joined by ";": typeface, height, bold, italic, underlined, extra kerning,
    // horizontal scale, category.
    juce::String getStringFromFont (const juce::Font& font) const;

    // Reads a font text back: the ";" fields above, else the framework's own font text; the empty
    // text gives a plain font of height 15. Heights are kept between 1 and 1000. Category 1 takes
    // the imported font of that typeface name (the default typeface when none is imported).
    juce::Font getFontFromString (const juce::String& text) const;

private:
    VorelManager& owner;
    juce::Array<juce::Font> osDefaultFonts;
    juce::Array<juce::Font> importedFonts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFontManager)
};
