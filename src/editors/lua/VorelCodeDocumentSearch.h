#pragma once

#include "core/VorelFramework.h"

// Finds and replaces a text in a code document, one match after another from the last match found.
// An empty search text finds nothing. Message thread.
class VorelCodeDocumentSearch
{
public:
    explicit VorelCodeDocumentSearch (juce::CodeDocument& documentToSearch) : document (documentToSearch) {}

    // The character index of the last match found; -1 for none.
    int getLastFoundPosition() const        { return lastFoundPosition; }

    // The next search starts at the beginning of the document.
    void restart();

    // The next match after the last one found (the first when none was); empty, and the search
    // starts again from the beginning, when there is none.
    juce::Range<int> findNextMatch (const juce::String& search, bool matchCase);

    // Replaces the next match as one undo step and returns the range of the inserted replacement
    // (empty when nothing matched). The next search starts after the inserted text, so a replacement
    // that holds the search text is not matched again.
    juce::Range<int> replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase);

    // Replaces each match that the document holds once, as one undo step; the number replaced.
    int replaceAllMatches (const juce::String& search, const juce::String& replacement, bool matchCase);

    // Every match in the document, in order; leaves the search at the beginning.
    juce::Array<juce::Range<int>> findAllMatches (const juce::String& search, bool matchCase);

private:
    int find (const juce::String& text, const juce::String& search, int from, bool matchCase) const;

    juce::CodeDocument& document;
    int lastFoundPosition = -1;
    int nextStart = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelCodeDocumentSearch)
};
