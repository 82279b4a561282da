#pragma once

#include "components/VorelSliderWidget.h"
#include "components/VorelImageSliderLF.h"
#include "midi/VorelValueMap.h"

// The film-strip slider that steps through a list of choices (uiFixedImageSlider): the positions of
// the fixed slider, drawn as the frames of the image slider. Message thread.
class VorelFixedImageSlider : public VorelSliderWidget
{
public:
    VorelFixedImageSlider (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelFixedImageSlider() override;

    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    juce::String getTextForValue (double value) override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;

    void paint (juce::Graphics&) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    VorelValueMap& getValueMap()                            { return valueMap; }
    VorelFilmStripPainter& getPainter()                     { return lookAndFeel; }

    // Looks the strip resource up again and cuts it.
    void reloadFilmStrip()                                  { reloadFilmStripOf (lookAndFeel); }

private:
    VorelValueMap valueMap;
    VorelImageSliderLF lookAndFeel { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFixedImageSlider)
};
