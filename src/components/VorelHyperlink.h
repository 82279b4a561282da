#pragma once

#include "components/VorelComponent.h"
#include "core/VorelHyperlinkButton.h"
#include "midi/VorelValueMap.h"

// A text link (uiHyperlink) that opens uiHyperlinkUrl through the program's launcher and, like a
// toggle, steps through the entries of its value map (uiButtonContent) on every click, sending the
// entry's index as its modulator's value. Message thread.
class VorelHyperlink : public VorelComponent,
                       public juce::Button::Listener
{
public:
    VorelHyperlink (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelHyperlink() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override                     { return valueMap.getCurrentNonMappedValue(); }
    double getComponentMaxValue() override                  { return valueMap.getNumValues() - 1; }
    int getComponentMidiValue() override                    { return valueMap.getCurrentMappedValue(); }
    juce::String getComponentText() override                { return button.getButtonText(); }
    void setComponentText (const juce::String& text) override;
    void click() override                                   { button.triggerClick(); }
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    VorelValueMap& getValueMap()                            { return valueMap; }
    VorelHyperlinkButton& getOwnedButton()                  { return button; }

    void resized() override;
    void paint (juce::Graphics&) override                   {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void buttonClicked (juce::Button* clicked) override;

private:
    void setLink (const juce::String& address);
    void applyFont();

    VorelValueMap valueMap;
    VorelHyperlinkButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelHyperlink)
};
