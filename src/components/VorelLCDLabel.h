#pragma once

#include "components/VorelLabelBase.h"

// The display-like label (uiLCDLabel): the text in one of the built-in display fonts on a rounded
// face. Message thread.
class VorelLCDLabel : public VorelLabelBase
{
public:
    VorelLCDLabel (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelLCDLabel() override;

    void setComponentValue (double, bool) override                      {}
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override      {}

    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::Label& getOwnedLabel()                            { return innerLabel; }

private:
    void applyDisplayFont();

    juce::Label innerLabel { "vorelLabel", "LCD TEST" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLCDLabel)
};
