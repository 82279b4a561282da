#pragma once

#include "components/VorelComponent.h"
#include "components/VorelSliderInternal.h"
#include "components/VorelSliderLookAndFeel_V2.h"

// The general slider widget (uiSlider): a rotary or linear framework slider with its text box, whose
// range, style, colours, text box and mouse behaviour live in the component tree. A user's move
// outside edit mode becomes the modulator's new value; values from elsewhere only move it.
// Message thread.
class VorelSlider : public VorelComponent,
                    public juce::SettableTooltipClient,
                    public juce::Slider::Listener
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
    void restoreState (const juce::ValueTree& savedState) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider*) override     {}
    void sliderDragEnded (juce::Slider*) override       {}

    juce::Slider& getOwnedSlider()                      { return slider; }

private:
    void applyRange();

    VorelSliderLookAndFeel_V2 lookAndFeel;
    VorelSliderInternal slider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSlider)
};
