#include "components/VorelColourLabel.h"
#include "components/VorelColourEditorComponent.h"

VorelColourLabel::VorelColourLabel()
    : juce::Label ({}, {})
{
}

VorelColourLabel::~VorelColourLabel() = default;

juce::TextEditor* VorelColourLabel::createEditorComponent()
{
    auto* editor = juce::Label::createEditorComponent();
    editor->setInputRestrictions (8, "ABCDEFabcdef01234567890");

    const auto background = findColour (juce::Label::backgroundColourId);
    editor->setColour (juce::TextEditor::highlightColourId,
                       background.interpolatedWith (VorelColourEditorComponent::contrastingColour (background), 0.5f));
    editor->setFont (getLookAndFeel().getLabelFont (*this));
    copyAllExplicitColoursTo (*editor);

    // The digits being typed stand on the colour itself, made opaque over white as a see-through
    // colour shows on a light row, in the colour that contrasts with it, whatever the look-and-feel's
    // text editors use; so do the caret and the selected digits.
    const auto shown = juce::Colours::white.overlaidWith (background);
    const auto ink = VorelColourEditorComponent::contrastingColour (shown);
    const auto highlight = shown.interpolatedWith (ink, 0.5f);
    editor->setColour (juce::TextEditor::backgroundColourId, shown);
    editor->setColour (juce::TextEditor::textColourId, ink);
    editor->setColour (juce::TextEditor::highlightColourId, highlight);
    editor->setColour (juce::TextEditor::highlightedTextColourId, VorelColourEditorComponent::contrastingColour (highlight));
    editor->setColour (juce::CaretComponent::caretColourId, ink);
    editor->applyColourToAllText (ink);
    return editor;
}
