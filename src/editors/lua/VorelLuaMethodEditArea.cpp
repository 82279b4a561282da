#include "editors/lua/VorelLuaMethodEditArea.h"

VorelLuaMethodEditArea::VorelLuaMethodEditArea()
{
    output.setName ("Output");
    output.setMultiLine (true);
    output.setReadOnly (true);
    addAndMakeVisible (output);
}

void VorelLuaMethodEditArea::insertOutput (const juce::String& text, juce::Colour colour)
{
    const bool hasCourier = juce::Font::findAllTypefaceNames().contains ("Courier New");
    const juce::Font font (hasCourier ? juce::String ("Courier New") : juce::Font::getDefaultMonospacedFontName(),
                           16.0f, juce::Font::plain);

    output.moveCaretToEnd();
    output.setFont (font);
    output.setColour (juce::TextEditor::textColourId, colour);
    output.insertTextAtCaret (text);
}

void VorelLuaMethodEditArea::resized()
{
    output.setBounds (getLocalBounds());
}
