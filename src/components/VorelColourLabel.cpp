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
    return editor;
}
