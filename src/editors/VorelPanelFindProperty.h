#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;
class VorelPanelComponentProperties;

// The property filter above the property pane's tabs: the text, confirmed with Return, restricts the
// "General" tab to the rows whose property name or label matches; Escape shows all rows again.
// Message thread.
class VorelPanelFindProperty : public juce::Component,
                               public juce::TextEditor::Listener
{
public:
    VorelPanelFindProperty (VorelPanelEditor& owner, VorelPanelComponentProperties* target);
    ~VorelPanelFindProperty() override;

    juce::TextEditor& getFilterInput()                  { return *filterInput; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

private:
    VorelPanelEditor& owner;
    VorelPanelComponentProperties* target;
    std::unique_ptr<juce::TextEditor> filterInput;
    std::unique_ptr<juce::DrawableButton> filterButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelFindProperty)
};
