#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// The look of the plain and fixed sliders: the linear track and thumb with the corner sizes, thumb
// sizes and flat sides of the component tree, the "+" and "-" buttons and the value box in the tree's
// colours and font. The rotary knob is the framework's and the value box the framework's label, but
// each is drawn once per size, look and value into a picture that every later paint of a knob or box
// that looks the same reuses (VorelSharedPictures). The rest is the framework's. Message thread.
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
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

private:
    // What the last knob drawn showed, and its picture (shared with every knob like it).
    struct KnobState
    {
        const juce::Slider* slider;
        int colourGeneration, width, height;
        bool enabled, mouseOver;
        float startAngle, endAngle, angle;

        bool operator== (const KnobState& o) const noexcept
        {
            return slider == o.slider && colourGeneration == o.colourGeneration && width == o.width && height == o.height
                && enabled == o.enabled && mouseOver == o.mouseOver && startAngle == o.startAngle
                && endAngle == o.endAngle && angle == o.angle;
        }
    };

    // What the last value box drawn showed.
    struct BoxState
    {
        const juce::Label* label = nullptr;
        int width = 0, height = 0;
        bool enabled = false;
        juce::Font font;
        juce::String content;

        bool operator== (const BoxState& o) const
        {
            return label == o.label && width == o.width && height == o.height && enabled == o.enabled
                && font == o.font && content == o.content;
        }
    };

    KnobState lastKnob {};
    BoxState lastBox;
    juce::Component::SafePointer<juce::Label> lastBoxLabel;
    juce::Image lastKnobPicture, lastBoxPicture;
    juce::Point<int> lastKnobOffset;
    juce::ValueTree* componentTree;
    VorelComponent* owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderLookAndFeel_V2)
};
