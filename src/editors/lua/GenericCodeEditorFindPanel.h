#pragma once

#include "editors/lua/GenericCodeEditorComponent.h"

// The find-and-replace bar of a code editor: the search text, the optional replace row, "Match
// Case", where to search (scope) and in what (target). Typing searches incrementally in the editor;
// Return searches by scope. Message thread.
class GenericCodeEditorComponent::FindPanel : public juce::Component,
                                              public juce::TextEditor::Listener,
                                              public juce::Button::Listener,
                                              public juce::ComboBox::Listener
{
public:
    FindPanel();
    ~FindPanel() override;

    // Adds the replace row when it is not there yet.
    void showReplaceRow();
    bool hasReplaceRow() const                  { return replaceEditor != nullptr; }

    juce::TextEditor findEditor;
    juce::Label findLabel;
    juce::ToggleButton matchCaseToggle;
    juce::TextButton previousButton, nextButton;
    juce::ArrowButton searchButton;
    juce::ComboBox scopeBox, targetBox;
    std::unique_ptr<juce::TextEditor> replaceEditor;
    std::unique_ptr<juce::Label> replaceLabel;
    std::unique_ptr<juce::TextButton> replaceNextButton, replaceAllButton;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void textEditorTextChanged (juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;

    // The rounded, see-through look that both bars share.
    static void paintBar (juce::Graphics& g, juce::Component& bar);

private:
    GenericCodeEditorComponent* getEditor() const;
    void searchByScope();
    void replace (bool all);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FindPanel)
};
