/*
 * Binds a label to a property's Value, so a finished edit reaches the property without a callback
 * here. The read-only styling comes last in the constructor because it reads back the colours set
 * earlier.
 */
#include "editors/VorelTextPropertyComponent.h"

VorelTextPropertyComponent::VorelTextPropertyComponent (const juce::Value& valueToUse, int maximumCharacters,
                                                        bool isMultiLine, bool isReadOnly)
    : value (valueToUse),
      label (std::make_unique<VorelTextPropLabel> (*this, maximumCharacters, isMultiLine))
{
    // With no parent yet, this gives the default look and feel; the colours are copied once.
    auto& lf = getLookAndFeel();
    label->setColour (juce::Label::backgroundColourId, lf.findColour (juce::ComboBox::backgroundColourId));
    label->setColour (juce::Label::outlineColourId, lf.findColour (juce::ComboBox::outlineColourId));
    label->setColour (juce::TextEditor::highlightColourId, lf.findColour (juce::TextEditor::focusedOutlineColourId));
    addAndMakeVisible (*label);

    if (isMultiLine)
        label->setJustificationType (juce::Justification::topLeft);

    label->getTextValue().referTo (value);

    if (isReadOnly)
    {
        label->setColour (juce::Label::backgroundColourId,
                          label->findColour (juce::Label::backgroundColourId).withAlpha ((juce::uint8) 0x80));
        label->setColour (juce::Label::textColourId, label->findColour (juce::Label::textColourId).brighter (0.5f));
        // Overrides the click editing that the label's own constructor switched on.
        label->setEditable (false, false, false);
        label->setWantsKeyboardFocus (false);
    }
}

VorelTextPropertyComponent::~VorelTextPropertyComponent() = default;

void VorelTextPropertyComponent::refresh()
{
    // Closes a text editor that is open and drops its unfinished text; label listeners are not
    // told.
    label->setText (value.toString(), juce::dontSendNotification);
}

void VorelTextPropertyComponent::resized()
{
    label->setBounds (0, 0, getWidth(), getHeight());
}
