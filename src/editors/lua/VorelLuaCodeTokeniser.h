#pragma once

#include "core/VorelFramework.h"

// Splits Lua code into coloured tokens for the code editors and the preview of their settings. The
// framework's code editor asks it for one token at a time; its token types are the framework's Lua
// tokeniser's (error, comment, keyword, operator, identifier, integer, float, string, bracket,
// punctuation). Long brackets ("[[ ]]", "--[==[ ]==]") are one token however many lines they span,
// so a block comment is coloured to its end. Message thread.
class VorelLuaCodeTokeniser : public juce::LuaTokeniser
{
public:
    VorelLuaCodeTokeniser() = default;

    int readNextToken (juce::CodeDocument::Iterator& source) override;
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;

    // Whether the word is one of the words coloured as keywords.
    static bool isKeyword (const juce::String& word);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaCodeTokeniser)
};
