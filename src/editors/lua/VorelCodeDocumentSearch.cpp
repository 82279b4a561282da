/*
 * Searches a snapshot of the document's text and remembers where the next search begins. Stepwise
 * finding and replacing share that position, while the two operations over the whole text set it
 * back to the start.
 */
#include "editors/lua/VorelCodeDocumentSearch.h"

void VorelCodeDocumentSearch::restart()
{
    lastFoundPosition = -1;
    nextStart = 0;
}

int VorelCodeDocumentSearch::find (const juce::String& text, const juce::String& search, int from, bool matchCase) const
{
    // The empty-text test also keeps the loops below finite: replaceAllMatches() advances by the
    // search length, which would be 0.
    if (search.isEmpty() || from > text.length())
        return -1;

    return matchCase ? text.indexOf (from, search) : text.indexOfIgnoreCase (from, search);
}

juce::Range<int> VorelCodeDocumentSearch::findNextMatch (const juce::String& search, bool matchCase)
{
    const auto found = find (document.getAllContent(), search, nextStart, matchCase);

    if (found < 0)
    {
        // One empty result marks the end, and the next call starts over at the top.
        restart();
        return {};
    }

    lastFoundPosition = found;
    // One past the start, not the end, so overlapping matches count: "aa" in "aaa" is found at 0,
    // then at 1.
    nextStart = found + 1;
    return { found, found + search.length() };
}

juce::Range<int> VorelCodeDocumentSearch::replaceNextMatch (const juce::String& search, const juce::String& replacement, bool matchCase)
{
    const auto match = findNextMatch (search, matchCase);

    if (match.isEmpty())
        return {};

    document.newTransaction();
    document.deleteSection (match.getStart(), match.getEnd());
    document.insertText (match.getStart(), replacement);
    // Overrides the position findNextMatch() set. Replacing "a" with "aa" at 3 makes the next
    // search start at 5.
    nextStart = match.getStart() + replacement.length();
    return { match.getStart(), nextStart };
}

int VorelCodeDocumentSearch::replaceAllMatches (const juce::String& search, const juce::String& replacement, bool matchCase)
{
    restart();

    // The matches of the text as it is, replaced from the last one back, so that no replacement is
    // searched again and the earlier matches keep their places; one undo step for them all.
    const auto text = document.getAllContent();
    juce::Array<int> matches;

    // Steps over the whole match, as replaced ranges must not overlap: "aa" in "aaaa" gives 0 and
    // 2, where findAllMatches() gives 0, 1 and 2.
    for (int found = find (text, search, 0, matchCase); found >= 0;
         found = find (text, search, found + search.length(), matchCase))
        matches.add (found);

    if (matches.isEmpty())
        return 0;

    document.newTransaction();

    for (int i = matches.size(); --i >= 0;)
    {
        document.deleteSection (matches[i], matches[i] + search.length());
        document.insertText (matches[i], replacement);
    }

    return matches.size();
}

juce::Array<juce::Range<int>> VorelCodeDocumentSearch::findAllMatches (const juce::String& search, bool matchCase)
{
    juce::Array<juce::Range<int>> matches;
    const auto text = document.getAllContent();

    for (int found = find (text, search, 0, matchCase); found >= 0; found = find (text, search, found + 1, matchCase))
        matches.add ({ found, found + search.length() });

    restart();
    return matches;
}
