/*
 * Declares a widget that joins a two-entry value map to a child toggle button, with one pair of
 * value accessors working in the positions 0 and 1 and the other in the mapped numbers.
 */
#pragma once

#include "components/VorelComponent.h"
#include "midi/VorelValueMap.h"

// The on/off toggle (uiToggleButton): off sends uiButtonFalseValue, on uiButtonTrueValue; it may
// belong to a radio group of the panel. Message thread.
class VorelToggleButton : public VorelComponent,
                          public juce::Button::Listener
{
public:
    VorelToggleButton (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelToggleButton() override;

    // A finite value other than 0 turns the toggle on; with sendChangeMessage the value also goes
    // to the modulator's processor.
    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override                  { return 1.0; }
    // Takes a mapped number, not a position; one found in neither entry changes nothing.
    void setComponentMidiValue (int newValue, bool sendChangeMessage) override;
    int getComponentMidiValue() override;
    bool getToggleState() const override;
    void setToggleState (bool state, bool notify) override;
    bool isToggleButton() const override                    { return true; }
    void click() override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void resized() override;
    // Nothing to draw here: resized gives the child button the whole area.
    void paint (juce::Graphics&) override {}
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void buttonClicked (juce::Button* clicked) override;
    void buttonStateChanged (juce::Button*) override {}

    VorelValueMap& getValueMap()                            { return valueMap; }
    juce::ToggleButton& getOwnedButton()                    { return button; }

private:
    VorelValueMap valueMap;
    juce::ToggleButton button { "Button" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelToggleButton)
};
