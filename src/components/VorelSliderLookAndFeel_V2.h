#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// The look of the plain and fixed sliders: the linear track and thumb with the corner sizes, thumb
// sizes and flat sides of the component tree, the "+" and "-" buttons and the value box in the tree's
// colours and font. The rotary knob is the framework's, but its outline, which does not move with the
// value, is drawn once per size and look into a picture that later paints reuse. The rest is the
// framework's. Message thread.
class VorelSliderLookAndFeel_V2 : public juce::LookAndFeel_V2
{
public:
    VorelSliderLookAndFeel_V2 (VorelComponent& owner, juce::ValueTree& componentTree);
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
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

private:
    // The outline of the rotary knob for one size and look, in a picture of the knob's area.
    struct RotaryOutline
    {
        juce::Image image;
        int width = 0, height = 0;
        juce::Colour colour;
        float strokeWidth = 0.0f, startAngle = 0.0f, endAngle = 0.0f;
    };

    RotaryOutline rotaryOutline;
    juce::ValueTree* componentTree;
    VorelComponent* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderLookAndFeel_V2)
};
