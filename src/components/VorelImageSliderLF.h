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

    // The strip named by the owner's uiImageSliderResource, looked up again and cut at the tree's
    // frame size; recutStrip cuts the strip it has again.
    void reloadStrip();
    void recutStrip();
    // What both image sliders do with the frame size, placement and orientation of their tree;
    // false for any other property.
    bool applyStripProperty (const juce::Identifier& property);

private:
    VorelComponent& owner;
    juce::Image strip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImageSliderLF)
};
