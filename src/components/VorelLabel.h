#pragma once

#include "components/VorelLabelBase.h"
#include "components/VorelLabelInternal.h"

// The static text (uiLabel) in a font of the font manager, with its background and outline; a user's
// edit keeps its length and character limits. Message thread.
class VorelLabel : public VorelLabelBase
{
public:
    VorelLabel (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelLabel() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::Label& getOwnedLabel()                            { return innerLabel; }

private:
    VorelLabelInternal innerLabel { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLabel)
};
