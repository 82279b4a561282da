#pragma once

#include "core/VorelFramework.h"

// What the font property editor needs of the application's font manager, which lives above the
// editors: the font texts and the list of typefaces to offer. Message thread.
class VorelFontSource
{
public:
    virtual ~VorelFontSource() = default;

    virtual juce::String getStringFromFont (const juce::Font& font) const = 0;
    virtual juce::Font getFontFromString (const juce::String& text) const = 0;
    virtual void fillCombo (juce::ComboBox& combo) = 0;
};
