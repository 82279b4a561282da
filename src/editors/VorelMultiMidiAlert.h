#pragma once

#include "core/VorelFramework.h"

// The composer of one item of a multi-message list: message type, number and value mappings, the
// number and the value (-1 the modulator's value, -2 its number) and a SysEx formula. Kept between
// uses, so it shows the last choices again. OK ends it with 1; Cancel or Escape with 0. Message thread.
class VorelMultiMidiAlert : public juce::AlertWindow
{
public:
    VorelMultiMidiAlert();
    ~VorelMultiMidiAlert() override;

    // The item for the current choices: type, number mapping, value mapping, number, value, formula.
    juce::String getMessageItem() const;

    juce::Slider& getNumberSlider()                     { return controllerNumber; }
    juce::Slider& getValueSlider()                      { return controllerValue; }

    // The stored mapping name of a choice text ("Direct" is "ByteValue").
    static juce::String mappingName (const juce::String& choice);

private:
    juce::Slider controllerValue { "Controller Value" }, controllerNumber { "Controller Number" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMultiMidiAlert)
};
