#pragma once

#include "components/VorelComponent.h"
#include "components/VorelImageSliderLF.h"
#include "components/VorelSliderInternal.h"

// The knob or fader drawn from a film strip (uiImageSlider): the frame shown follows the value; the
// range is the tree's as it stands; it rests on whole values only. Message thread.
class VorelImageSlider : public VorelComponent,
                         public juce::SettableTooltipClient,
                         public juce::Slider::Listener
{
public:
    VorelImageSlider (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelImageSlider() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;
    void restoreState (const juce::ValueTree& savedState) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void paint (juce::Graphics&) override {}
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void sliderValueChanged (juce::Slider* slider) override;

    juce::Slider& getOwnedSlider()                          { return slider; }
    VorelFilmStripPainter& getPainter()                     { return lookAndFeel; }

    // Looks the strip resource up again and cuts it.
    void reloadFilmStrip();

private:
    VorelImageSliderLF lookAndFeel { *this };
    juce::Image image;
    VorelSliderInternal slider { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImageSlider)
};
