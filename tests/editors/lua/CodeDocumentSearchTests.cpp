/*
 * Checks searching and replacing in a code document at the level of text and character positions,
 * with no editor involved. The search object remembers where its last match began, and later calls
 * go on from there, so the number and order of calls on one object matter. A position of -1 means
 * that there is no current match.
 */
#include "editors/lua/VorelCodeDocumentSearch.h"
#include <gtest/gtest.h>

TEST (EditorsLuaCodeDocumentSearch, ReplacesNextAndAllEndingWhenTheReplacementHoldsTheSearchText)
{
    // nextCalls is how often replaceNextMatch runs, with 0 standing for one replaceAllMatches
    // instead. lastFound is the start of the last match after the final call.
    struct Case { const char* text; const char* search; const char* replacement; bool matchCase; int nextCalls;
                  const char* result; int lastFound; };
    // In "a a" with "aa" for "a", the first call gives "aa a" with its match at 0. The second goes
    // on from 2, past the inserted text, and finds the other "a" at 3. The third finds nothing and
    // does not wrap round, so the text stays "aa aa" and the position drops to -1.
    const Case cases[] =
    {
        // Replace all (nextCalls 0): each match that was there once, whatever the replacement holds.
        { "a b a", "a", "aa", false, 0, "aa b aa", -1 },
        { "banana", "an", "xanx", false, 0, "bxanxxanxa", -1 },
        { "aaa", "a", "", false, 0, "", -1 },
        { "Alpha alpha", "alpha", "beta", true, 0, "Alpha beta", -1 },
        { "Alpha alpha", "alpha", "beta", false, 0, "beta beta", -1 },
        { "Alpha alpha", "", "beta", false, 0, "Alpha alpha", -1 },
        { "nothing here", "x", "y", false, 0, "nothing here", -1 },
        // Replace next: each call goes on after the text it inserted.
        { "a a", "a", "aa", false, 1, "aa a", 0 },
        { "a a", "a", "aa", false, 2, "aa aa", 3 },
        { "a a", "a", "aa", false, 3, "aa aa", -1 },
        { "a a", "", "aa", false, 1, "a a", -1 },
        { "A a", "a", "b", true, 1, "A b", 2 },
    };

    for (const auto& c : cases)
    {
        juce::CodeDocument document;
        document.replaceAllContent (c.text);
        VorelCodeDocumentSearch search (document);

        if (c.nextCalls == 0)
            search.replaceAllMatches (c.search, c.replacement, c.matchCase);
        else
            for (int i = 0; i < c.nextCalls; ++i)
                search.replaceNextMatch (c.search, c.replacement, c.matchCase);

        EXPECT_EQ (document.getAllContent(), juce::String (c.result)) << c.text << " / " << c.search << " / " << c.nextCalls;
        EXPECT_EQ (search.getLastFoundPosition(), c.lastFound) << c.text << " / " << c.search << " / " << c.nextCalls;
    }
}

TEST (EditorsLuaCodeDocumentSearch, ReplacingAllIsOneUndoStepAndCountsTheMatches)
{
    juce::CodeDocument document;
    document.replaceAllContent ("x = x + 1\nreturn x\n");
    // Takes the initial fill out of the history, so the undo below can take back nothing but the
    // replacement.
    document.clearUndoHistory();
    VorelCodeDocumentSearch search (document);

    EXPECT_EQ (search.replaceAllMatches ("x", "xx", true), 3);
    EXPECT_EQ (document.getAllContent(), juce::String ("xx = xx + 1\nreturn xx\n"));
    document.undo();
    EXPECT_EQ (document.getAllContent(), juce::String ("x = x + 1\nreturn x\n"));
}

TEST (EditorsLuaCodeDocumentSearch, FindsEveryMatchAndNothingForAnEmptyText)
{
    juce::CodeDocument document;
    document.replaceAllContent ("aaa Aa");
    VorelCodeDocumentSearch search (document);

    // Matches may overlap: in "aaa" the text "aa" is found at 0 and again at 1. Without matching
    // case, "Aa" at 4 is added.
    EXPECT_EQ (search.findAllMatches ("aa", true), (juce::Array<juce::Range<int>> { juce::Range<int> (0, 2), juce::Range<int> (1, 3) }));
    EXPECT_EQ (search.findAllMatches ("aa", false), (juce::Array<juce::Range<int>> { juce::Range<int> (0, 2), juce::Range<int> (1, 3), juce::Range<int> (4, 6) }));
    EXPECT_TRUE (search.findAllMatches ({}, false).isEmpty());
    // Listing all matches leaves the remembered position unset, so the findNextMatch below starts
    // at the top of the document.
    EXPECT_EQ (search.getLastFoundPosition(), -1);

    EXPECT_EQ (search.findNextMatch ("Aa", true), juce::Range<int> (4, 6));
    EXPECT_EQ (search.getLastFoundPosition(), 4);
    EXPECT_TRUE (search.findNextMatch ("Aa", true).isEmpty());
    EXPECT_EQ (search.getLastFoundPosition(), -1);
    EXPECT_TRUE (search.findNextMatch ({}, true).isEmpty());
    EXPECT_EQ (search.getLastFoundPosition(), -1);
}
