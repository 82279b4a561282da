#pragma once

#include "components/VorelSliderWidget.h"
#include "components/VorelSliderLookAndFeel_V2.h"

// The general slider widget (uiSlider): a rotary or linear framework slider with its text box, whose
// range, style, colours, text box and mouse behaviour live in the component tree. A user's move
// outside edit mode becomes the modulator's new value; values from elsewhere only move it.
// Message thread.
class VorelSlider : public VorelSliderWidget,
                    public juce::SettableTooltipClient
{
public:
    VorelSlider (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelSlider() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider*) override     {}
    void sliderDragEnded (juce::Slider*) override       {}


private:
    // The slider's own defaults, in the order it saves them.
    static juce::NamedValueSet makeDefaults (VorelCanvasOwner& canvasOwner);
    void applyRange();

    // The look every plain and fixed slider shares.
    juce::SharedResourcePointer<VorelSliderLookAndFeel_V2> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSlider)
};
