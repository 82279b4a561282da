#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of Bool properties: a toggle whose text names the state ("Mute/UnMute": "Mute" when
// true, "UnMute" when false); a click writes the new state. It follows the property when it is
// changed elsewhere (undo, a script, another view), so the toggle never shows a state the document
// has left. Message thread.
class VorelBooleanPropertyComponent : public juce::Component,
                                      public VorelPropertyChild,
                                      private juce::Button::Listener,
                                      private juce::Value::Listener
{
public:
    VorelBooleanPropertyComponent (const juce::Value& value, const juce::String& defaults);
    ~VorelBooleanPropertyComponent() override;

    void refresh() override;
    void resized() override;
    void paint (juce::Graphics&) override;

    juce::ToggleButton& getButton()             { return button; }
    const juce::String& getTextWhenOn() const   { return textWhenOn; }
    const juce::String& getTextWhenOff() const  { return textWhenOff; }

private:
    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override;

    juce::Value value;
    juce::ToggleButton button;
    juce::String textWhenOn, textWhenOff;
    juce::String defaults;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelBooleanPropertyComponent)
};
