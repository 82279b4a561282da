/*
 * Builds the find bar's controls, lays them out and turns their events into calls on the code
 * editor that the bar sits in. Each handler looks that editor up through the parent chain when it
 * runs, so a bar without such a parent does nothing. The text, case, scope and target choices are
 * also written into the owner's shared find state as they change. The replace row is made on
 * demand, and its four pointers are set together, so hasReplaceRow() answers for the whole row.
 */
#include "editors/lua/GenericCodeEditorFindPanel.h"
#include "editors/lua/VorelCodeEditorFindState.h"
#include "editors/lua/VorelCodeEditorOwner.h"

namespace
{
    // Item ids count from 1 because a combo box uses id 0 for "nothing selected". The first item
    // is chosen without a notification, so filling a box never looks like a choice by the user.
    void styleChoiceBox (juce::ComboBox& box, const juce::StringArray& items)
    {
        box.addItemList (items, 1);
        box.setEditableText (false);
        box.setJustificationType (juce::Justification::centredLeft);
        box.setSelectedId (1, juce::dontSendNotification);
    }

    // Zero-based item indexes, not ids: they must follow the order of the strings given to
    // styleChoiceBox() in the constructor. "All Open" is the second string, so its index is 1
    // although its id is 2.
    enum { scopeCurrent = 0, scopeAllOpen = 1, scopeAll = 2 };
    enum { targetEditor = 0 };
}

GenericCodeEditorComponent::FindPanel::FindPanel()
    : findLabel ({}, "Find:"),
      matchCaseToggle ("Match Case"),
      previousButton ("<", "Search Previous"),
      nextButton (">", "Search Next"),
      searchButton ({}, 0.0, juce::Colours::white)
{
    findEditor.setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    findLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    // An attached label places itself to the left of its editor and follows it, which is why
    // resized() gives it no bounds and only leaves room for it.
    findLabel.attachToComponent (&findEditor, true);
    matchCaseToggle.setColour (juce::ToggleButton::textColourId, juce::Colours::white);
    previousButton.setConnectedEdges (juce::Button::ConnectedOnRight);
    nextButton.setConnectedEdges (juce::Button::ConnectedOnLeft);
    styleChoiceBox (scopeBox, { "Current", "All Open", "All" });
    styleChoiceBox (targetBox, { "Editor", "Output", "Methods" });
    targetBox.setEnabled (false);

    for (auto* child : std::initializer_list<juce::Component*> { &findEditor, &findLabel, &matchCaseToggle, &previousButton,
                                                                 &nextButton, &searchButton, &scopeBox, &targetBox })
        addAndMakeVisible (child);

    findEditor.addListener (this);

    for (auto* button : std::initializer_list<juce::Button*> { &matchCaseToggle, &previousButton, &nextButton, &searchButton })
        button->addListener (this);

    scopeBox.addListener (this);
    targetBox.addListener (this);
}

GenericCodeEditorComponent::FindPanel::~FindPanel() = default;

void GenericCodeEditorComponent::FindPanel::showReplaceRow()
{
    // A second call keeps the row that is there, along with the text typed into it.
    if (hasReplaceRow())
        return;

    replaceEditor = std::make_unique<juce::TextEditor>();
    replaceEditor->setColour (juce::CaretComponent::caretColourId, juce::Colours::black);
    replaceLabel = std::make_unique<juce::Label> (juce::String(), "Replace:");
    replaceLabel->setFont (juce::Font (13.0f));
    replaceLabel->setColour (juce::Label::textColourId, juce::Colours::white);
    replaceLabel->attachToComponent (replaceEditor.get(), true);
    replaceNextButton = std::make_unique<juce::TextButton> (">", "Replace Next");
    replaceNextButton->setConnectedEdges (juce::Button::ConnectedOnRight);
    replaceAllButton = std::make_unique<juce::TextButton> ("A", "Replace all in current");
    replaceAllButton->setConnectedEdges (juce::Button::ConnectedOnLeft);

    // A row made while another target is chosen starts disabled, the same rule that
    // comboBoxChanged() applies to a row that exists already. The new controls have no size until
    // resized() runs again.
    const auto editorTarget = targetBox.getSelectedItemIndex() == targetEditor;

    for (auto* child : std::initializer_list<juce::Component*> { replaceEditor.get(), replaceLabel.get(),
                                                                 replaceNextButton.get(), replaceAllButton.get() })
    {
        child->setEnabled (editorTarget);
        addAndMakeVisible (child);
    }

    replaceEditor->addListener (this);
    replaceNextButton->addListener (this);
    replaceAllButton->addListener (this);
}

// Walks up the parents on each call instead of keeping a pointer; null while the bar is not inside
// an editor, so callers have to test it.
GenericCodeEditorComponent* GenericCodeEditorComponent::FindPanel::getEditor() const
{
    return findParentComponentOfClass<GenericCodeEditorComponent>();
}

void GenericCodeEditorComponent::FindPanel::paintBar (juce::Graphics& g, juce::Component& bar)
{
    // Kept one pixel inside the bar, since the outline is drawn centred on this edge and its outer
    // half would otherwise be clipped. A bar 200 wide gets an area from 1 to 199.
    const auto area = juce::Rectangle<float> (1.0f, 1.0f, (float) bar.getWidth() - 2.0f, (float) bar.getHeight() - 2.0f);
    // The cast picks the overload that takes 0 to 255 rather than the one that takes 0.0 to 1.0:
    // 0x99 is 153 of 255, or 60% opaque.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 0x99));
    g.fillRoundedRectangle (area, 8.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 0xcc));
    g.drawRoundedRectangle (area, 8.0f, 1.0f);
}

void GenericCodeEditorComponent::FindPanel::paint (juce::Graphics& g)
{
    paintBar (g, *this);
}

void GenericCodeEditorComponent::FindPanel::resized()
{
    // Leaves 45 pixels on the left for the label and 45 on the right for the buttons. In a bar 300
    // wide the field runs from 45 to 255 and the arrow from 260 to 290.
    findEditor.setBounds (45, 5, getWidth() - 90, 24);
    searchButton.setBounds (findEditor.getRight() + 5, 6, 30, 24);
    // The options row moves down by 30 pixels when the replace row takes its place, so the bar
    // needs a height of at least 59 without that row and 89 with it.
    int optionsY = 35;

    if (hasReplaceRow())
    {
        replaceEditor->setBounds (45, 35, getWidth() - 90, 24);
        replaceNextButton->setBounds (replaceEditor->getRight(), 35, 20, 24);
        replaceAllButton->setBounds (replaceNextButton->getRight(), 35, 20, 24);
        optionsY = 65;
    }

    // From here each control starts where the previous one ends, whatever the width of the bar:
    // the last button ends at 250, so a narrower bar cuts it off.
    matchCaseToggle.setBounds (0, optionsY, 75, 22);
    targetBox.setBounds (matchCaseToggle.getRight(), optionsY, 70, 24);
    scopeBox.setBounds (targetBox.getRight() + 5, optionsY, 70, 24);
    previousButton.setBounds (scopeBox.getRight(), optionsY, 15, 24);
    nextButton.setBounds (previousButton.getRight(), optionsY, 15, 24);
}

void GenericCodeEditorComponent::FindPanel::textEditorTextChanged (juce::TextEditor&)
{
    auto* editor = getEditor();

    // With another target chosen, typing neither searches nor changes the stored search text.
    if (editor == nullptr || targetBox.getSelectedItemIndex() != targetEditor)
        return;

    editor->findText (true, false);
    editor->getOwner().getFindState().text = findEditor.getText();
}

void GenericCodeEditorComponent::FindPanel::textEditorReturnKeyPressed (juce::TextEditor& source)
{
    // Without a replace row the pointer is null and cannot equal the address of a real field, so
    // Return then searches.
    if (&source == replaceEditor.get())
        replace (false);
    else
        searchByScope();
}

void GenericCodeEditorComponent::FindPanel::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    // Deletes this bar: nothing may touch it afterwards.
    if (auto* editor = getEditor())
        editor->hideFindPanel();
}

void GenericCodeEditorComponent::FindPanel::buttonClicked (juce::Button* button)
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // The two replace buttons are compared through get(), which is null until the row exists and
    // so matches no clicked button. Next and previous stay in this editor whatever the scope says.
    // The toggle has already flipped when this is called, so its new state is what gets stored; no
    // search is started by it.
    if (button == &searchButton)
        searchByScope();
    else if (button == &nextButton)
        editor->findText (true, true);
    else if (button == &previousButton)
        editor->findText (false, false);
    else if (button == &matchCaseToggle)
        editor->getOwner().getFindState().matchCase = matchCaseToggle.getToggleState();
    else if (button == replaceNextButton.get())
        replace (false);
    else if (button == replaceAllButton.get())
        replace (true);
}

void GenericCodeEditorComponent::FindPanel::comboBoxChanged (juce::ComboBox* box)
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    auto& state = editor->getOwner().getFindState();

    if (box == &targetBox)
    {
        // The scope can be chosen only for the editor target, and the replace row is usable only
        // there.
        const auto editorTarget = targetBox.getSelectedItemIndex() == targetEditor;
        scopeBox.setEnabled (editorTarget);

        if (hasReplaceRow())
            for (auto* child : std::initializer_list<juce::Component*> { replaceEditor.get(), replaceLabel.get(),
                                                                         replaceNextButton.get(), replaceAllButton.get() })
                child->setEnabled (editorTarget);

        // The choice is stored as its visible text, not as an index, in the same form as the
        // defaults of the find state ("Editor", "Current"). Renaming an item changes what is
        // stored.
        state.target = targetBox.getText();
    }
    else if (box == &scopeBox)
    {
        state.scope = scopeBox.getText();
    }
}

void GenericCodeEditorComponent::FindPanel::searchByScope()
{
    auto* editor = getEditor();

    if (editor == nullptr)
        return;

    // The two wider scopes hand the text to the editor's searches over several methods. The
    // current scope acts like the next button, and only while the target is the editor.
    switch (scopeBox.getSelectedItemIndex())
    {
        case scopeAllOpen:  editor->findInOpenedMethods (findEditor.getText()); break;
        case scopeAll:      editor->findInAllMethods (findEditor.getText()); break;
        case scopeCurrent:
            if (targetBox.getSelectedItemIndex() == targetEditor)
                editor->findText (true, true);
            break;
        default:            break;
    }
}

void GenericCodeEditorComponent::FindPanel::replace (bool all)
{
    auto* editor = getEditor();

    if (editor == nullptr || ! hasReplaceRow())
        return;

    // The values come from the controls as they stand now, not from the shared find state, and are
    // copies that no longer depend on the bar once the editor is called.
    const auto search = findEditor.getText();
    const auto replacement = replaceEditor->getText();
    const auto caseSensitive = matchCaseToggle.getToggleState();

    if (all)
        editor->replaceAllMatches (search, replacement, caseSensitive);
    else
        editor->replaceNextMatch (search, replacement, caseSensitive);
}
