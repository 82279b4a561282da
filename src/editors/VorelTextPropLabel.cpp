/*
 * Builds on the label's own text editor, adding the length limit and line mode each time one is
 * created for an edit.
 */
#include "editors/VorelTextPropLabel.h"

VorelTextPropLabel::VorelTextPropLabel (VorelTextPropertyComponent& ownerToUse, int maxChars, bool isMultiLine)
    : juce::Label ({}, {}), owner (ownerToUse), maximumCharacters (maxChars), multiLine (isMultiLine)
{
    // The final false means that losing the focus keeps the edit.
    setEditable (true, true, false);
}

juce::TextEditor* VorelTextPropLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setInputRestrictions (maximumCharacters);

    if (multiLine)
    {
        editor->setMultiLine (true, true);
        editor->setReturnKeyStartsNewLine (true);
    }

    return editor;
}
