#pragma once

#include "components/VorelComponent.h"
#include "midi/VorelValueMap.h"

// The text button (uiButton): each click steps to the next entry of its value map and sends that
// entry; held down with repeat on, it clicks again every repeat period. Message thread.
class VorelButton : public VorelComponent,
                    public juce::Button::Listener,
                    private juce::Timer
{
public:
    VorelButton (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelButton() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    void setComponentText (const juce::String& text) override;
    bool getToggleState() const override;
    void setToggleState (bool state, bool notify) override;
    bool isToggleButton() const override;
    void click() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void resized() override;
    void paint (juce::Graphics&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void buttonClicked (juce::Button* clicked) override;
    void buttonStateChanged (juce::Button*) override {}

    VorelValueMap& getValueMap()                     { return valueMap; }
    juce::TextButton& getOwnedButton()               { return button; }

private:
    void timerCallback() override;

    VorelValueMap valueMap;
    juce::TextButton button { "vorelButton" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelButton)
};
