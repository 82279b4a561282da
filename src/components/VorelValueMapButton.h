#pragma once

#include "components/VorelComponent.h"
#include "midi/VorelValueMap.h"

// The base of the buttons that step through a value map (uiButton, uiImageButton): the value map,
// what the framework button they show answers for the widget, its clicks and its repeat while held
// down. The button is a member of the widget above, made after this base. Message thread.
class VorelValueMapButton : public VorelComponent,
                            public juce::Button::Listener,
                            protected juce::Timer
{
public:
    VorelValueMapButton (VorelModulator& owner, VorelCanvasOwner& canvasOwner, juce::Button& shownButton);

    double getComponentValue() override;
    double getComponentMaxValue() override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    bool getToggleState() const override;
    void setToggleState (bool state, bool notify) override;
    bool isToggleButton() const override;
    void click() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void resized() override;
    void paint (juce::Graphics&) override {}

    // A click steps to the next entry of the value map and sends it.
    void buttonClicked (juce::Button* clicked) override;
    void buttonStateChanged (juce::Button*) override {}

    VorelValueMap& getValueMap()                            { return valueMap; }

protected:
    // Clicks again while the mouse is held over the button; stops once it is not.
    void timerCallback() override;

    VorelValueMap valueMap;

private:
    juce::Button& shownButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelValueMapButton)
};
