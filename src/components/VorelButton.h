#pragma once

#include "components/VorelValueMapButton.h"

// The text button (uiButton): each click steps to the next entry of its value map and sends that
// entry; held down with repeat on, it clicks again every repeat period. Message thread.
class VorelButton : public VorelValueMapButton
{
public:
    VorelButton (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelButton() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    void setComponentText (const juce::String& text) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    juce::TextButton& getOwnedButton()               { return button; }

private:
    juce::TextButton button { "vorelButton" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelButton)
};
