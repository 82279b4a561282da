/*
 * Runs the small bar that takes a line number and passes it to the enclosing code editor. Return
 * and the arrow button share go(), while Escape only asks the editor to hide the bar.
 */
#include "editors/lua/GenericCodeEditorGoToPanel.h"
#include "editors/lua/GenericCodeEditorFindPanel.h"

GenericCodeEditorComponent::GoToPanel::GoToPanel()
    : goToLabel ({}, "Go To:"),
      goButton ({}, 0.0, juce::Colours::white)
{
    lineEditor.setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    // Digits only, so no sign can be typed and the largest entry is 99999.
    lineEditor.setInputRestrictions (5, "1234567890");
    goToLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    goToLabel.attachToComponent (&lineEditor, true);

    addAndMakeVisible (lineEditor);
    addAndMakeVisible (goToLabel);
    addAndMakeVisible (goButton);

    lineEditor.addListener (this);
    goButton.addListener (this);
}

GenericCodeEditorComponent::GoToPanel::~GoToPanel() = default;

void GenericCodeEditorComponent::GoToPanel::paint (juce::Graphics& g)
{
    FindPanel::paintBar (g, *this);
}

void GenericCodeEditorComponent::GoToPanel::resized()
{
    // The same geometry as the first row of the find bar: 45 pixels on the left hold the attached
    // label.
    lineEditor.setBounds (45, 5, getWidth() - 90, 24);
    goButton.setBounds (lineEditor.getRight() + 5, 6, 30, 24);
}

// An empty field reads as 0 and is still passed on. Outside an editor nothing happens.
void GenericCodeEditorComponent::GoToPanel::go()
{
    // The owner's go-to closes this bar: nothing may touch it afterwards.
    if (auto* editor = findParentComponentOfClass<GenericCodeEditorComponent>())
        editor->gotoLine (lineEditor.getText().getIntValue());
}

void GenericCodeEditorComponent::GoToPanel::textEditorReturnKeyPressed (juce::TextEditor&)
{
    go();
}

void GenericCodeEditorComponent::GoToPanel::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (auto* editor = findParentComponentOfClass<GenericCodeEditorComponent>())
        editor->hideGoToPanel();
}

void GenericCodeEditorComponent::GoToPanel::buttonClicked (juce::Button*)
{
    go();
}
