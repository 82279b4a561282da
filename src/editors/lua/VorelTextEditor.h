#pragma once

#include "core/VorelFramework.h"

// A framework text editor made with a component name and no password character (the method
// editor's Output), and the text helpers that work on any framework text editor. Message thread.
class VorelTextEditor : public juce::TextEditor
{
public:
    explicit VorelTextEditor (const juce::String& componentName) : juce::TextEditor (componentName, 0) {}

    // Inserts the text at the caret in that font and colour, gives the editor back its font and text
    // colour, and scrolls the caret into view.
    static void insertText (juce::TextEditor& editor, const juce::String& text, const juce::Font& font, juce::Colour colour);

    // The line that holds the character index: from the last newline at or before it (included) to
    // the next newline at or after it (excluded).
    static juce::String getLineAtPosition (juce::TextEditor& editor, int index);

    // Appends the attributed text on a line of its own, each attribute's part in its font and colour.
    static void insertAttributedText (juce::TextEditor& editor, const juce::AttributedString& text);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTextEditor)
};
