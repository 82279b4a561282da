#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of Expression properties: the expression's text, stored only when it parses (Return,
// focus lost or the check button); a text that does not parse turns the editor pink and says why.
// Nothing is evaluated. Message thread.
class VorelExpressionProperty : public juce::Component,
                                public VorelPropertyChild,
                                private juce::TextEditor::Listener,
                                private juce::Button::Listener
{
public:
    explicit VorelExpressionProperty (const juce::Value& value);
    ~VorelExpressionProperty() override;

    // Parses the text; stores it when it parses, else warns and keeps the property. After the
    // warning the editor has the keys again, to mend the text.
    bool checkAndStore();

    // The parser's error for a text, empty when it parses.
    static juce::String parseError (const juce::String& text);

    void refresh() override;
    void resized() override;

    juce::TextEditor& getTextEditor()                   { return editor; }
    juce::Button& getApplyButton()                      { return *apply; }

private:
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorFocusLost (juce::TextEditor&) override;
    void buttonClicked (juce::Button*) override;
    juce::Colour normalBackground() const;
    void store();

    // Warns once about the text: the warning's own window takes the focus from the editor, and that
    // focus loss must not open a second warning inside the first one's loop.
    void warn (const juce::String& error, bool giveFocusBack);

    juce::Value value;
    juce::TextEditor editor;
    std::unique_ptr<juce::DrawableButton> apply;
    bool warning = false;
    // The text last warned about: leaving the editor with it unchanged says nothing more.
    juce::String textWarned;
    bool hasWarned = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelExpressionProperty)
};
