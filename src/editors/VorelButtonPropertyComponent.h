#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of ActionButton properties: a button with the row's label; a click sets the property
// to true, which the owner of the tree acts on. Message thread.
class VorelButtonPropertyComponent : public juce::Component,
                                     public VorelPropertyChild,
                                     private juce::Button::Listener
{
public:
    VorelButtonPropertyComponent (const juce::Value& value, const juce::String& buttonText);
    ~VorelButtonPropertyComponent() override;

    void refresh() override {}
    void resized() override;

    juce::TextButton& getButton()   { return button; }

private:
    void buttonClicked (juce::Button*) override;

    juce::Value value;
    juce::String buttonText;
    juce::TextButton button;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelButtonPropertyComponent)
};
