#pragma once

#include "components/VorelFilmStripPainter.h"

class VorelComponent;

// The look of the image sliders: the face is the film-strip frame of the value, in rotary and linear
// styles alike; the value box in the owner's colours, font and justification. Message thread.
class VorelImageSliderLF : public juce::LookAndFeel_V2,
                           public VorelFilmStripPainter
{
public:
    explicit VorelImageSliderLF (VorelComponent& owner);
    ~VorelImageSliderLF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderBackground (juce::Graphics&, int, int, int, int, float, float, float,
                                     const juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawLinearSliderThumb (juce::Graphics&, int, int, int, int, float, float, float,
                                const juce::Slider::SliderStyle, juce::Slider&) override {}
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;

private:
    VorelComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImageSliderLF)
};
