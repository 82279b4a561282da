#pragma once

#include "core/VorelFramework.h"

// The text box of the font editor's small knobs: bold, centred, in the slider's text-box colours.
class VorelFontSliderLabel : public juce::Label
{
public:
    explicit VorelFontSliderLabel (juce::Slider& slider);
    ~VorelFontSliderLabel() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFontSliderLabel)
};
