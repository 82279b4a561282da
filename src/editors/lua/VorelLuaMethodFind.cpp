/*
 * Builds the find and replace bar and routes its buttons and Return keys to the code that does the
 * searching. The search text, replacement, case setting and scope are read from the controls when
 * an action runs, so no copy of them can go stale. Work on the current tab goes to its code
 * editor; listing or replacing across open tabs or all methods goes to VorelLuaMethodSearch. The
 * bar keeps no search position of its own.
 */
#include "editors/lua/VorelLuaMethodFind.h"
#include "editors/lua/VorelKeyboardFocus.h"
#include "editors/lua/VorelLuaMethodCodeEditor.h"
#include "editors/lua/VorelLuaMethodEditor.h"
#include "editors/lua/VorelLuaMethodSearch.h"

namespace
{
    void styleField (juce::TextEditor& field)
    {
        // Multi-line here gives wrapping and keeps line breaks in pasted text. Return must not
        // start a new line: with that on, JUCE would insert a break and not call
        // textEditorReturnKeyPressed, which starts the search or the replacement.
        field.setMultiLine (true, true);
        field.setReturnKeyStartsNewLine (false);
        field.setReadOnly (false);
        field.setScrollbarsShown (true);
        field.setCaretVisible (true);
        field.setPopupMenuEnabled (true);
        field.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
        field.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
        field.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00000000));
        field.setFont (juce::Font (16.0f, juce::Font::plain));
    }

    void styleLabel (juce::Label& label, const juce::Font& font)
    {
        label.setFont (font);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setEditable (false, false, false);
        label.setColour (juce::Label::textColourId, juce::Colours::black);
        label.setColour (juce::TextEditor::textColourId, juce::Colours::black);
        label.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    }
}

VorelLuaMethodFind::VorelLuaMethodFind (VorelLuaMethodEditor& ownerEditor)
    : owner (ownerEditor)
{
    setName ("Search and Replace");

    for (auto* field : { &searchField, &replaceField })
    {
        styleField (*field);
        field->addListener (this);
    }

    const std::pair<juce::TextButton*, juce::uint32> buttons[] = { { &findButton, 0xffbababa }, { &nextButton, 0xffcbf2aa },
                                                                   { &allButton, 0xffa9cfff } };
    for (auto [button, colour] : buttons)
    {
        button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
        button->setColour (juce::TextButton::buttonColourId, juce::Colour (colour));
        button->addListener (this);
    }

    styleLabel (findLabel, juce::Font (juce::Font::getDefaultSansSerifFontName(), 16.0f, juce::Font::bold | juce::Font::italic));
    styleLabel (replaceLabel, juce::Font (16.0f, juce::Font::bold | juce::Font::italic));

    scopeBox.setEditableText (false);
    scopeBox.setJustificationType (juce::Justification::centredLeft);
    // No item is selected at the start, so the box shows this text while its selected id is 0.
    // getScope turns that 0 into current, which keeps the text and the behaviour in agreement.
    scopeBox.setTextWhenNothingSelected ("Current");
    scopeBox.addItem ("Current", current);
    scopeBox.addItem ("All Open", allOpen);
    scopeBox.addItem ("All", all);
    scopeBox.addListener (this);

    for (auto* child : std::initializer_list<juce::Component*> { &searchField, &findButton, &replaceField, &nextButton, &allButton,
                                                                 &findLabel, &matchCase, &scopeBox, &replaceLabel })
        addAndMakeVisible (child);

    setSize (424, 64);
}

VorelLuaMethodFind::~VorelLuaMethodFind() = default;

VorelLuaMethodFind::Scope VorelLuaMethodFind::getScope() const
{
    const int id = scopeBox.getSelectedId();
    return id == allOpen ? allOpen : (id == all ? all : current);
}

void VorelLuaMethodFind::findNext()
{
    // With no method tab open there is no code editor, and the call does nothing.
    if (auto* codeEditor = owner.getCurrentCodeEditor())
        codeEditor->findNextMatch (searchField.getText(), matchCase.getToggleState());
}

void VorelLuaMethodFind::replaceNext()
{
    if (auto* codeEditor = owner.getCurrentCodeEditor())
        codeEditor->replaceNextMatch (searchField.getText(), replaceField.getText(), matchCase.getToggleState());
}

int VorelLuaMethodFind::replaceAll()
{
    const auto search = searchField.getText();
    const auto replacement = replaceField.getText();
    const bool caseMatters = matchCase.getToggleState();

    // The current tab is handled by its own editor, and 0 is returned when there is none. For the
    // other scopes the flag passed below is true for all methods and false for the open tabs.
    if (getScope() == current)
    {
        auto* codeEditor = owner.getCurrentCodeEditor();
        return codeEditor != nullptr ? codeEditor->replaceEveryMatch (search, replacement, caseMatters) : 0;
    }

    return VorelLuaMethodSearch::replaceInMethods (owner, getScope() == all, search, replacement, caseMatters);
}

void VorelLuaMethodFind::find()
{
    // No default is needed, since getScope returns one of these three values whatever the box
    // holds.
    switch (getScope())
    {
        case allOpen: VorelLuaMethodSearch::listInOpenedMethods (owner, searchField.getText(), matchCase.getToggleState()); break;
        case all:     VorelLuaMethodSearch::listInAllMethods (owner, searchField.getText(), matchCase.getToggleState()); break;
        case current: findNext(); break;
    }
}

void VorelLuaMethodFind::focusSearchField()
{
    if (isShowing())
        VorelKeyboardFocus::give (searchField);
}

void VorelLuaMethodFind::textEditorReturnKeyPressed (juce::TextEditor& editor)
{
    if (&editor == &searchField)
        find();
    else if (&editor == &replaceField)
        replaceNext();
}

void VorelLuaMethodFind::buttonClicked (juce::Button* button)
{
    // "Next" replaces the next match; stepping on without replacing is done by "Find" with the
    // current scope.
    if (button == &findButton)
        find();
    else if (button == &nextButton)
        replaceNext();
    else if (button == &allButton)
        replaceAll();
}

void VorelLuaMethodFind::visibilityChanged()
{
    // JUCE also calls this when the bar is hidden, and it can be made visible inside a hidden
    // parent. In both cases it is not showing and must not take the focus.
    if (! isShowing())
        return;

    focusSearchField();
    searchField.selectAll();
}

void VorelLuaMethodFind::resized()
{
    const float w = (float) getWidth();
    // The top row scales with the width, while the bottom row has fixed places except for the
    // replace label. Parts are rounded singly and their sums reused as positions, which keeps
    // neighbours flush. At width 424 the shares are 140, 42 and 191: the replace field spans 191
    // to 331, "Next" 331 to 373 and "All" 373 to 415.
    const auto of = [w] (float proportion) { return juce::roundToInt (proportion * w); };

    searchField.setBounds (4, 4, of (0.3302f), 32);
    findButton.setBounds (of (0.3302f) + 4, 4, of (0.0991f), 32);
    replaceField.setBounds (of (0.4505f), 4, of (0.3302f), 32);
    nextButton.setBounds (of (0.3302f) + of (0.4505f), 4, of (0.0991f), 32);
    allButton.setBounds (of (0.0991f) + of (0.4505f) + of (0.3302f), 4, of (0.0991f), 32);
    findLabel.setBounds (4, 40, 64, 24);
    matchCase.setBounds (72, 40, 96, 24);
    scopeBox.setBounds (176, 40, 128, 24);
    replaceLabel.setBounds (of (0.4505f) + 121, 40, 64, 24);
}
