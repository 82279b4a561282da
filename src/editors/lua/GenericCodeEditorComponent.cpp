/*
 * Adds keyboard commands, text search and two overlay bars to the framework's code editor. A bar
 * exists only while it is open, so a null pointer means closed, and resized() places whichever
 * bars exist. The search takes its text and case option from the find bar if there is one, and
 * goes line by line, so text running over into a second line is not found. The find bar is filled
 * from the owner's find state, which outlives it.
 */
#include "editors/lua/GenericCodeEditorComponent.h"
#include "editors/lua/GenericCodeEditorFindPanel.h"
#include "editors/lua/GenericCodeEditorGoToPanel.h"
#include "editors/lua/VorelCodeEditorFindState.h"
#include "editors/lua/VorelCodeEditorOwner.h"

GenericCodeEditorComponent::GenericCodeEditorComponent (VorelCodeEditorOwner& ownerToUse, juce::CodeDocument& document,
                                                        juce::CodeTokeniser* tokeniser)
    : juce::CodeEditorComponent (document, tokeniser), owner (ownerToUse)
{
    setLineNumbersShown (true);
    setColour (juce::CodeEditorComponent::lineNumberTextId, juce::Colours::black);
}

// Defined here because deleting the bars needs their complete classes, which the header only
// declares. Both go while this object is still whole.
GenericCodeEditorComponent::~GenericCodeEditorComponent()
{
    goToPanel.reset();
    findPanel.reset();
}

juce::String GenericCodeEditorComponent::getSearchString() const
{
    if (findPanel != nullptr)
        return findPanel->findEditor.getText();

    return getTextInRange (getHighlightedRegion());
}

// The member is updated only when this runs with the bar open, so after closing it holds the state
// last read here.
bool GenericCodeEditorComponent::getMatchCase()
{
    if (findPanel != nullptr)
        matchCase = findPanel->matchCaseToggle.getToggleState();

    return matchCase;
}

void GenericCodeEditorComponent::findText (bool forward, bool fromSelectionEnd)
{
    auto& document = getDocument();
    const auto start = fromSelectionEnd ? getSelectionEnd() : getSelectionStart();
    const auto search = getSearchString();
    const auto caseSensitive = getMatchCase();
    const auto numLines = document.getNumLines();

    if (search.isEmpty() || numLines <= 0)
        return;

    int line = start.getLineNumber();
    int column = start.getIndexInLine();

    // Every line once; the start line's part beyond the column is not searched again at the end.
    for (int i = 0; i < numLines; ++i)
    {
        const auto text = document.getLine (line);
        int found = -1;

        if (forward)
        {
            // A line shorter than the start column has nothing left to search.
            if (text.length() >= column)
                found = caseSensitive ? text.indexOf (column, search) : text.indexOfIgnoreCase (column, search);
        }
        else
        {
            // Going back, a match must end at or before the column: in "foo foo" with column 4
            // only "foo " is searched, giving 0. Column -1 stands for the whole line, used after
            // the first step.
            const auto before = column >= 0 ? text.substring (0, column) : text;
            found = caseSensitive ? before.lastIndexOf (search) : before.lastIndexOfIgnoreCase (search);
        }

        if (found >= 0)
        {
            selectRegion (juce::CodeDocument::Position (document, line, found),
                          juce::CodeDocument::Position (document, line, found + search.length()));
            return;
        }

        if (forward)
        {
            column = 0;
            line = (line + 1) % numLines;
        }
        else
        {
            column = -1;
            line = line > 0 ? line - 1 : numLines - 1;
        }
    }
}

// Forward starts at the selection's end and backward at its start, so the match now selected is
// not found again at once.
void GenericCodeEditorComponent::findAgain (bool forward)
{
    if (getSearchString().isNotEmpty())
        findText (forward, forward);
}

void GenericCodeEditorComponent::showFindPanel (bool withReplace)
{
    if (findPanel == nullptr)
    {
        findPanel = std::make_unique<FindPanel>();
        addAndMakeVisible (*findPanel);
        // Adding a child does not size it; this gives the new bar its bounds.
        resized();
    }

    auto& state = owner.getFindState();
    findPanel->findEditor.setText (getTextInRange (getHighlightedRegion()), false);
    findPanel->matchCaseToggle.setToggleState (state.matchCase, juce::dontSendNotification);
    findPanel->scopeBox.setText (state.scope, juce::dontSendNotification);
    findPanel->targetBox.setText (state.target, juce::dontSendNotification);
    // Set after the options and with a change message, so that whatever reacts to the text finds
    // them in place.
    findPanel->findEditor.setText (state.text, true);

    if (withReplace)
    {
        findPanel->showReplaceRow();
        findPanel->resized();
    }

    // JUCE asserts when a component that is not on screen grabs the focus.
    if (findPanel->isShowing())
        findPanel->findEditor.grabKeyboardFocus();

    findPanel->findEditor.selectAll();
    state.panelVisible = true;
}

// Works without an open bar too. It destroys the bar, so bar code that calls this must not touch
// the bar afterwards.
void GenericCodeEditorComponent::hideFindPanel()
{
    owner.getFindState().panelVisible = false;
    findPanel.reset();
}

void GenericCodeEditorComponent::showGoToPanel()
{
    if (goToPanel == nullptr)
    {
        goToPanel = std::make_unique<GoToPanel>();
        addAndMakeVisible (*goToPanel);
        resized();
    }

    if (goToPanel->isShowing())
        goToPanel->lineEditor.grabKeyboardFocus();

    // Selects any number left from before, so typing replaces it.
    goToPanel->lineEditor.selectAll();
}

void GenericCodeEditorComponent::hideGoToPanel()
{
    goToPanel.reset();
}

void GenericCodeEditorComponent::findInOpenedMethods (const juce::String& search)
{
    owner.findInOpenedMethods (search);
}

void GenericCodeEditorComponent::findInAllMethods (const juce::String& search)
{
    owner.findInAllMethods (search);
}

void GenericCodeEditorComponent::replaceNextMatch (const juce::String& search, const juce::String& replacement, bool caseSensitive)
{
    owner.replaceNextMatch (search, replacement, caseSensitive);
}

void GenericCodeEditorComponent::replaceAllMatches (const juce::String& search, const juce::String& replacement, bool caseSensitive)
{
    owner.replaceAllMatches (search, replacement, caseSensitive);
}

void GenericCodeEditorComponent::gotoLine (int line)
{
    owner.gotoLine (line, false);
}

void GenericCodeEditorComponent::moveToLine (int line, bool select)
{
    auto& document = getDocument();
    const auto lastLine = juce::jmax (0, document.getNumLines() - 1);

    scrollToLine (juce::jlimit (0, lastLine, line - 3));

    const auto target = juce::jlimit (0, lastLine, line - 1);
    const juce::CodeDocument::Position lineStart (document, target, 0);
    moveCaretTo (lineStart, false);

    if (select)
    {
        // The line break is trimmed so that the selection stays on this line. The caret already
        // stands at the line's start, and moving it with true extends the selection from there.
        const auto length = document.getLine (target).trimCharactersAtEnd ("\r\n").length();
        moveCaretTo (juce::CodeDocument::Position (document, target, juce::jmin (length, 1024)), true);
    }

    if (isShowing())
        grabKeyboardFocus();

    // Closed last, after the focus has moved to the editor, as this destroys the bar that may have
    // asked for the move.
    hideGoToPanel();
}

void GenericCodeEditorComponent::resized()
{
    juce::CodeEditorComponent::resized();

    if (findPanel != nullptr)
    {
        // Leaves a margin in narrow editors: a width of 600 gives a bar of 260 at x 334, a width
        // of 200 one of 168 at x 26.
        const auto w = juce::jmin (getWidth() - 32, 260);
        findPanel->setBounds (getWidth() - w - 6, 4, w, 100);
    }

    if (goToPanel != nullptr)
    {
        const auto w = juce::jmin (getWidth() - 32, 160);
        goToPanel->setBounds (getWidth() - w - 6, getHeight() - 40, w, 40);
    }
}

bool GenericCodeEditorComponent::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    // Upper case makes the comparison independent of the case in which the key code arrives.
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) key.getKeyCode());

    // Alt is excluded because AltGr arrives as Ctrl+Alt on Windows and is needed for typing
    // characters.
    if (mods.isCtrlDown() && ! mods.isAltDown())
    {
        if (letter == 'F')      { showFindPanel (false); return true; }
        if (letter == 'H')      { showFindPanel (true);  return true; }
        if (letter == 'G')      { showGoToPanel();       return true; }
    }

    if (key.getKeyCode() == juce::KeyPress::F3Key && mods.isShiftDown())
    {
        // Ctrl+Shift+F3 the previous match, Shift+F3 the next; the key is taken without a search text too.
        findAgain (! mods.isCtrlDown());
        return true;
    }

    return juce::CodeEditorComponent::keyPressed (key);
}

void GenericCodeEditorComponent::handleEscapeKey()
{
    juce::CodeEditorComponent::handleEscapeKey();
    // Closes the find bar only; an open go-to bar stays.
    hideFindPanel();
}
