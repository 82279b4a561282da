#pragma once

#include "editors/lua/GenericCodeEditorComponent.h"

// The go-to-line bar of a code editor: a line number of at most five digits; Return or the arrow
// goes there, Escape closes the bar. Message thread.
class GenericCodeEditorComponent::GoToPanel : public juce::Component,
                                              public juce::TextEditor::Listener,
                                              public juce::Button::Listener
{
public:
    GoToPanel();
    ~GoToPanel() override;

    juce::TextEditor lineEditor;
    juce::Label goToLabel;
    juce::ArrowButton goButton;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void buttonClicked (juce::Button* button) override;

private:
    void go();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GoToPanel)
};
