#pragma once

#include "components/VorelSliderWidget.h"
#include "components/VorelImageSliderLF.h"

// The knob or fader drawn from a film strip (uiImageSlider): the frame shown follows the value; the
// range is the tree's as it stands; it rests on whole values only. Message thread.
class VorelImageSlider : public VorelSliderWidget,
                         public juce::SettableTooltipClient
{
public:
    VorelImageSlider (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelImageSlider() override;

    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;

    void paint (juce::Graphics&) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void sliderValueChanged (juce::Slider* slider) override;

    VorelFilmStripPainter& getPainter()                     { return lookAndFeel; }

    // Looks the strip resource up again and cuts it.
    void reloadFilmStrip()                                  { reloadFilmStripOf (lookAndFeel); }

private:
    VorelImageSliderLF lookAndFeel { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImageSlider)
};
