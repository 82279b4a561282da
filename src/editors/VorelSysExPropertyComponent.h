#pragma once

#include "editors/VorelPropertyChild.h"

class VorelPanel;
class VorelSysExEditor;

// The editor of SysEx formula properties: the formula as an editable line, an "Edit" button that
// opens the formula in a SysEx editor dialog, and copy and paste buttons for the system clipboard.
// The line follows the property when it is changed elsewhere. The dialog closes with the row.
// Message thread.
class VorelSysExPropertyComponent : public juce::Component,
                                    public juce::ChangeListener,
                                    public VorelPropertyChild,
                                    private juce::Label::Listener,
                                    private juce::Button::Listener,
                                    private juce::Value::Listener
{
public:
    VorelSysExPropertyComponent (const juce::Value& value, const juce::ValueTree& propertyTree,
                                 const juce::Identifier& propertyName, VorelPanel* panel,
                                 const juce::ValueTree& vendors);
    ~VorelSysExPropertyComponent() override;

    void refresh() override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // Whether a clipboard text may become the formula: only the characters of formula tokens, and
    // something besides separators.
    static bool isPastableFormula (const juce::String& text);

    juce::String getDialogTitle() const;
    void openEditor();
    void copyToClipboard();
    void pasteFromClipboard();
    // The paste of a clipboard text; false (and nothing changed) when it is not a formula.
    bool pasteText (const juce::String& text);

    juce::Label& getFormulaLabel()                      { return formulaLabel; }
    juce::Button& getEditButton()                       { return editButton; }
    juce::Button& getCopyButton()                       { return *copyButton; }
    juce::Button& getPasteButton()                      { return *pasteButton; }
    // The open editor dialog's content, or null.
    VorelSysExEditor* getOpenEditor() const;
    juce::DialogWindow* getDialog() const               { return dialog.getComponent(); }

private:
    void labelTextChanged (juce::Label*) override;
    void buttonClicked (juce::Button*) override;
    void valueChanged (juce::Value&) override           { refresh(); }

    juce::Value value;
    juce::Label formulaLabel { "sysexPreview", "F0 00 F7" };
    juce::TextButton editButton { "Edit" };
    std::unique_ptr<juce::DrawableButton> copyButton, pasteButton;
    juce::ValueTree propertyTree;
    juce::Identifier propertyName;
    VorelPanel* panel;
    juce::ValueTree vendors;
    juce::Component::SafePointer<juce::DialogWindow> dialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSysExPropertyComponent)
};
