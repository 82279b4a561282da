#pragma once

#include "core/VorelFramework.h"

class VorelLuaMethodEditor;

// The "Find and replace" tab below the method tabs: finds the search text step by step in the
// current method tab, lists its matches in the open tabs or in all methods in the Output, and
// replaces the next match in the current tab or every match in the tabs or methods the scope
// names. The search goes on from the last match of each tab's own document. Message thread.
class VorelLuaMethodFind : public juce::Component,
                           public juce::TextEditor::Listener,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener
{
public:
    // The scope box's ids.
    enum Scope { current = 1, allOpen = 2, all = 3 };

    explicit VorelLuaMethodFind (VorelLuaMethodEditor& owner);
    ~VorelLuaMethodFind() override;

    // The next match in the current method tab, selected.
    void findNext();

    // The next match in the current method tab replaced; the search goes on after the replacement.
    void replaceNext();

    // Every match replaced: in the current tab, the open tabs or all methods, as the scope says.
    // The number replaced.
    int replaceAll();

    // "Find" and Return in the search field: findNext, or the matches of the scope listed.
    void find();

    void focusSearchField();

    Scope getScope() const;
    juce::TextEditor& getSearchField()          { return searchField; }
    juce::TextEditor& getReplaceField()         { return replaceField; }
    juce::ToggleButton& getMatchCaseToggle()    { return matchCase; }
    juce::ComboBox& getScopeBox()               { return scopeBox; }
    juce::TextButton& getFindButton()           { return findButton; }
    juce::TextButton& getNextButton()           { return nextButton; }
    juce::TextButton& getAllButton()            { return allButton; }

    void resized() override;
    void visibilityChanged() override;
    bool keyPressed (const juce::KeyPress&) override        { return false; }

    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox*) override        {}

private:
    VorelLuaMethodEditor& owner;
    juce::TextEditor searchField, replaceField;
    juce::TextButton findButton { "Find" }, nextButton { "Next" }, allButton { "All" };
    juce::Label findLabel { {}, "Find" }, replaceLabel { {}, "Replace" };
    juce::ToggleButton matchCase { "Match Case" };
    juce::ComboBox scopeBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodFind)
};
