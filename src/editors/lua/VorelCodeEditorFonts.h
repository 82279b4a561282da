#pragma once

#include "core/VorelFramework.h"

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
};
