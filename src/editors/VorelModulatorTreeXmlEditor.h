#pragma once

#include "core/VorelFramework.h"

// The XML text of the node last shown in the modulator tree, with "Save", which makes the node's
// properties those of the edited XML (its type and children stay) as one undoable step. Message thread.
class VorelModulatorTreeXmlEditor : public juce::Component,
                                    public juce::Button::Listener
{
public:
    explicit VorelModulatorTreeXmlEditor (juce::UndoManager* undoManager);
    ~VorelModulatorTreeXmlEditor() override;

    void setTree (const juce::ValueTree& node);
    void resized() override;
    void buttonClicked (juce::Button* button) override;

    // The shown node's properties become those of the XML text; false (with a warning in the log)
    // when the text is not XML or not a value tree.
    bool applyXml();

    juce::CodeDocument& getDocument()                   { return document; }
    juce::TextButton& getSaveButton()                   { return saveButton; }

private:
    juce::ValueTree tree;
    juce::CodeDocument document;
    std::unique_ptr<juce::CodeEditorComponent> editor;
    juce::TextButton saveButton { "Save", "Click to save XML and apply properties" };
    juce::UndoManager* undoManager;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulatorTreeXmlEditor)
};
