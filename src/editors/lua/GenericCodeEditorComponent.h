#pragma once

#include "core/VorelFramework.h"

class VorelCodeEditorOwner;

// The text-editing surface of a code editor tab: the framework's code editor with line numbers,
// and two bars it lays over its own corners on demand, one to find and replace (top right, Ctrl+F,
// Ctrl+H with the replace row) and one to go to a line (bottom right, Ctrl+G). It searches its own
// text itself; searching other methods, replacing and moving to a line go to its owner. Message thread.
class GenericCodeEditorComponent : public juce::CodeEditorComponent
{
public:
    class FindPanel;
    class GoToPanel;

    GenericCodeEditorComponent (VorelCodeEditorOwner& owner, juce::CodeDocument& document,
                                juce::CodeTokeniser* tokeniser);
    ~GenericCodeEditorComponent() override;

    VorelCodeEditorOwner& getOwner() const      { return owner; }

    // The find bar's search text while it is open, else the selected text.
    juce::String getSearchString() const;

    // The find bar's "Match Case" while it is open, else the last state it had.
    bool getMatchCase();

    // Selects the next (forward) or previous match of the search string, starting at the end or the
    // start of the selection and wrapping round the document once; nothing changes without a match.
    void findText (bool forward, bool fromSelectionEnd);

    // The next or previous match, when there is a search string.
    void findAgain (bool forward);

    void showFindPanel (bool withReplace);
    void hideFindPanel();
    void showGoToPanel();
    void hideGoToPanel();

    FindPanel* getFindPanel() const             { return findPanel.get(); }
    GoToPanel* getGoToPanel() const             { return goToPanel.get(); }

    // Handed to the owner.
    void findInOpenedMethods (const juce::String& search);
    void findInAllMethods (const juce::String& search);
    void replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase);
    void replaceAllMatches (const juce::String& search, const juce::String& replacement, bool matchCase);
    void gotoLine (int line);

    // Shows a line counted from 1 as the third on screen with the caret at its start (0 and below
    // mean the first line, lines past the end the last), optionally selecting it (at most 1024
    // characters), takes the keyboard focus and closes the go-to bar. What the owner's go-to does.
    void moveToLine (int line, bool select);

    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void handleEscapeKey() override;

    bool matchCase = false;
    std::unique_ptr<FindPanel> findPanel;
    VorelCodeEditorOwner& owner;
    std::unique_ptr<GoToPanel> goToPanel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GenericCodeEditorComponent)
};
