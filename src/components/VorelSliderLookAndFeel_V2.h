#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// The look of the plain and fixed sliders: the linear track and thumb with the corner sizes, thumb
// sizes and flat sides of the component tree, the "+" and "-" buttons and the value box in the tree's
// colours and font. The rotary knob is the framework's and the value box the framework's label, but
// each is drawn once per size, look and value into a picture that every later paint of a knob or box
// that looks the same reuses (VorelSharedPictures). The rest is the framework's.
// One object serves every such slider (a panel opens hundreds): it keeps nothing of any slider, but
// reads each slider's tree through the slider (VorelSliderInternal), its colours from the slider
// itself, and keeps the pictures a slider showed last in that slider. Message thread.
class VorelSliderLookAndFeel_V2 : public juce::LookAndFeel_V2
{
public:
    VorelSliderLookAndFeel_V2();
    ~VorelSliderLookAndFeel_V2() override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                const juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;
    juce::Button* createSliderButton (juce::Slider&, bool isIncrement) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderLookAndFeel_V2)
};
