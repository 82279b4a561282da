#pragma once

#include "components/VorelSliderWidget.h"
#include "components/VorelSliderLookAndFeel_V2.h"
#include "midi/VorelValueMap.h"

// The slider that steps through a list of choices (uiFixedSlider): its positions are the entries of
// the value map in uiFixedSliderContent, its text box shows the entry's text and MIDI carries the
// entry's number. Message thread.
class VorelFixedSlider : public VorelSliderWidget,
                         public juce::SettableTooltipClient
{
public:
    VorelFixedSlider (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelFixedSlider() override;

    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    juce::String getTextForValue (double value) override;

    void paint (juce::Graphics&) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    VorelValueMap& getValueMap()                            { return valueMap; }

private:
    // The look every plain and fixed slider shares.
    juce::SharedResourcePointer<VorelSliderLookAndFeel_V2> lookAndFeel;
    VorelValueMap valueMap;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFixedSlider)
};
