#pragma once

#include "core/VorelFramework.h"
#include <cmath>

// What the code editor settings need of the program's fonts: the lists the user picks from, and
// the one-line font texts that settings are stored as. The font manager gives it. Message thread.
class VorelCodeEditorFonts
{
public:
    virtual ~VorelCodeEditorFonts() = default;

    // "Courier New" when the system has it, else the framework's default monospaced typeface.
    virtual juce::String getDefaultMonoFontName() const = 0;

    virtual juce::String getStringFromFont (const juce::Font& font) const = 0;
    virtual juce::Font getFontFromString (const juce::String& text) const = 0;

    // Fills a choice box with the typeface names, and the font at a running index over them.
    virtual void fillCombo (juce::ComboBox& combo) = 0;
    virtual juce::Font getFont (int index) const = 0;

    // The font as a code editor can show it. A code editor divides by its line height, the font's
    // height rounded: a height below a pixel (a size of 0 in the settings, kept as 0.1, or one read
    // from a saved panel) would stop the program, so such a font is shown a pixel high.
    static juce::Font usableInCodeEditor (const juce::Font& font)
    {
        const auto height = font.getHeight();
        return font.withHeight (std::isfinite (height) ? juce::jlimit (1.0f, 10000.0f, height) : 14.0f);
    }
};
