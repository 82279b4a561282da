/*
 * Writes coloured text into a framework text editor and reads single lines back out of it. The
 * editor applies its current font and text colour to what is inserted next, so both insert helpers
 * set these before each insertion.
 */
#include "editors/lua/VorelTextEditor.h"

void VorelTextEditor::insertText (juce::TextEditor& editor, const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    const auto previousFont = editor.getFont();
    const auto previousColour = editor.findColour (juce::TextEditor::textColourId);

    editor.setFont (font);
    editor.setColour (juce::TextEditor::textColourId, colour);
    editor.insertTextAtCaret (text);
    editor.setFont (previousFont);
    editor.setColour (juce::TextEditor::textColourId, previousColour);
}

juce::String VorelTextEditor::getLineAtPosition (juce::TextEditor& editor, int index)
{
    const auto text = editor.getText();
    index = juce::jlimit (0, text.length(), index);

    // Without a newline before the index, -1 is raised to 0. In "ab\ncd" index 4 gives "\ncd",
    // newline included; an index on a newline gives an empty string.
    const int start = juce::jmax (0, text.substring (0, index + 1).lastIndexOfChar ('\n'));
    const int end = text.indexOfChar (index, '\n');
    return text.substring (start, end < 0 ? text.length() : end);
}

void VorelTextEditor::insertAttributedText (juce::TextEditor& editor, const juce::AttributedString& text)
{
    editor.moveCaretToEnd();

    if (editor.getText().isEmpty() || ! editor.getText().endsWith ("\n"))
        editor.insertTextAtCaret ("\n");

    const auto& all = text.getText();

    // Attribute ranges are offsets into the whole text. Unlike insertText, this leaves the last
    // part's font and colour set.
    for (int i = 0; i < text.getNumAttributes(); ++i)
    {
        const auto& attribute = text.getAttribute (i);
        editor.setFont (attribute.font);
        editor.setColour (juce::TextEditor::textColourId, attribute.colour);
        editor.insertTextAtCaret (all.substring (attribute.range.getStart(), attribute.range.getEnd()));
    }
}
