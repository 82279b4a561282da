#pragma once

#include "core/VorelFramework.h"

class VorelColourEditorComponent;

// The content of a colour field's pop-up: the framework's colour selector, and a button that resets
// the colour to opaque black. It holds its field weakly: a field that is gone (its row was rebuilt)
// is no longer told anything: the selector reports to this content, which passes it on while the
// field lives. Message thread.
class VorelColourSelectorComp : public juce::Component,
                                private juce::Button::Listener,
                                private juce::ChangeListener
{
public:
    VorelColourSelectorComp (VorelColourEditorComponent& owner, bool showResetButton);
    ~VorelColourSelectorComp() override;

    void resized() override;

    juce::ColourSelector& getSelector()                 { return *selector; }
    juce::TextButton* getResetButton()                  { return resetButton.get(); }

private:
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::Component::SafePointer<VorelColourEditorComponent> owner;
    std::unique_ptr<juce::ColourSelector> selector;
    std::unique_ptr<juce::TextButton> resetButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelColourSelectorComp)
};
