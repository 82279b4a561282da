/*
 * Builds the text editor that opens when the label is edited, with the label's font and colours.
 * The length and character limits are read from the owner at that moment, so a changed limit
 * applies from the next edit on.
 */
#include "components/VorelLabelInternal.h"
#include "components/VorelComponent.h"
#include "core/VorelIds.h"

VorelLabelInternal::VorelLabelInternal (VorelComponent& ownerToUse)
    : juce::Label ("vorelLabel", "label text"), owner (ownerToUse)
{
}

VorelLabelInternal::~VorelLabelInternal() = default;

juce::TextEditor* VorelLabelInternal::createEditorComponent()
{
    auto editor = std::make_unique<juce::TextEditor> (getName());
    editor->applyFontToAllText (getLookAndFeel().getLabelFont (*this));
    copyAllExplicitColoursTo (*editor);

    // A length from a file or a script: no more than the framework's own limit, never negative.
    const int maxLength = juce::jlimit (0, std::numeric_limits<int>::max(), (int) owner.getProperty (Ids::uiLabelInputMaxLength));
    // A negative length has become 0, which juce::TextEditor takes as no limit.
    editor->setInputRestrictions (maxLength, owner.getProperty (Ids::uiLabelInputAllowedChars).toString());

    const int ids[] = { juce::TextEditor::backgroundColourId, juce::TextEditor::textColourId,
                        juce::TextEditor::highlightColourId, juce::TextEditor::highlightedTextColourId,
                        juce::TextEditor::outlineColourId, juce::TextEditor::focusedOutlineColourId,
                        juce::TextEditor::shadowColourId, juce::CaretComponent::caretColourId };

    // The copy above covers only colours set on the label itself; findColour also falls back to
    // its look and feel.
    for (const int id : ids)
        editor->setColour (id, findColour (id));

    // Ownership passes to the calling label.
    return editor.release();
}
