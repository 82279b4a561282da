#pragma once

#include "core/VorelFramework.h"
#include "components/VorelColourLabel.h"

// The small colour field: a label filled with the colour and showing its eight hexadecimal digits. A
// click edits the digits in place, a right click opens a colour selector in a call-out box. Users
// listen for its change messages and read getColour. The pop-up goes with the field. Message thread.
class VorelColourEditorComponent : public juce::Component,
                                   public juce::ChangeListener,
                                   public juce::ChangeBroadcaster,
                                   private juce::Label::Listener
{
public:
    explicit VorelColourEditorComponent (juce::ChangeListener* listener = nullptr);
    ~VorelColourEditorComponent() override;

    void setColour (juce::Colour newColour, bool notify);
    juce::Colour getColour() const                      { return colour; }
    void updateLabel();

    void mouseDown (const juce::MouseEvent&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::Label& getLabel()                             { return label; }
    // The open pop-up's content, or null.
    juce::Component* getPopup() const                   { return popup.getComponent(); }

    // Every hexadecimal digit of the text in order, others skipped, keeping the last 32 bits.
    static juce::Colour parseColourText (const juce::String& text);
    // Eight upper-case digits, alpha first (the label).
    static juce::String toLabelText (juce::Colour c);
    // Lower-case digits without leading zeros (the stored property).
    static juce::String toPropertyText (juce::Colour c);
    // Black on light colours, white on dark ones, by perceived brightness.
    static juce::Colour contrastingColour (juce::Colour c);
    // The label's text colour: the contrasting colour with red, green and blue at 0.8.
    static juce::Colour labelTextColour (juce::Colour c);

private:
    void labelTextChanged (juce::Label*) override;
    void showPopup();

    VorelColourLabel label;
    juce::Colour colour { 0x00000000 };
    bool showResetButton = true;
    juce::Component::SafePointer<juce::Component> popup;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelColourEditorComponent)
};
