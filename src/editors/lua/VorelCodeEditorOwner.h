#pragma once

#include "core/VorelFramework.h"

struct VorelCodeEditorFindState;

// What a generic code editor asks of the one that owns it (the code editor of one method tab):
// searches beyond its own text, replacing, moving to a line, and the find bar's shared state.
// Message thread.
class VorelCodeEditorOwner
{
public:
    virtual ~VorelCodeEditorOwner() = default;

    // Lists the matches of the text in the methods open in tabs, or in every method.
    virtual void findInOpenedMethods (const juce::String& search) = 0;
    virtual void findInAllMethods (const juce::String& search) = 0;

    // Replaces the next match of the search text after the last one found.
    virtual void replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase) = 0;

    // Replaces every match of the search text once; text that a replacement inserted is never searched.
    virtual void replaceAllMatches (const juce::String& search, const juce::String& replacement, bool matchCase) = 0;

    // Moves to a line counted from 1 (0 and below are the first, lines past the end the last).
    virtual void gotoLine (int line, bool select) = 0;

    virtual VorelCodeEditorFindState& getFindState() = 0;
};
