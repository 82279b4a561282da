/*
 * Calls generatePanelUID and generateRandomId in loops, checks the shape of each result and
 * gathers them in a set, where a repeat shows as a smaller size. The last test mixes short codes
 * with draws from std::rand to show that neither source affects the other.
 */
#include "core/VorelUniqueIds.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <set>

TEST (CoreUniqueIds, PanelIdentifierIsTheBase64TextOfAtMostEightBytes)
{
    const juce::String alphabet (".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+");
    std::set<juce::String> seen;

    for (int i = 0; i < 20; ++i)
    {
        const auto uid = generatePanelUID();
        const auto count = uid.upToFirstOccurrenceOf (".", false, false);
        const auto body = uid.fromFirstOccurrenceOf (".", false, false);

        ASSERT_TRUE (count.containsOnly ("0123456789") && count.isNotEmpty()) << uid;
        EXPECT_TRUE (body.containsOnly (alphabet)) << uid;
        EXPECT_LE (count.getIntValue(), 8) << uid;
        // Each character after the dot carries six bits, rounded up: a count of 8 gives (64 + 5) /
        // 6 = 11 characters, a count of 1 gives 13 / 6 = 2.
        EXPECT_EQ (body.length(), (count.getIntValue() * 8 + 5) / 6) << uid;

        juce::MemoryBlock decoded;
        EXPECT_TRUE (decoded.fromBase64Encoding (uid)) << uid;
        EXPECT_EQ ((int) decoded.getSize(), count.getIntValue());

        seen.insert (uid);
    }

    // Made one after the other, they differ.
    EXPECT_EQ (seen.size(), 20u);
}

TEST (CoreUniqueIds, ShortCodeIsFourLettersOrDigits)
{
    std::set<juce::String> seen;

    for (int i = 0; i < 50; ++i)
    {
        const auto code = generateRandomId();
        EXPECT_EQ (code.length(), 4) << code;
        EXPECT_TRUE (code.containsOnly ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) << code;
        seen.insert (code);
    }

    // Random codes may collide, so up to four repeats among the fifty are tolerated.
    EXPECT_GT (seen.size(), 45u);
}

// The codes come from a generator of their own: seeding C's generator (as a script's
// math.randomseed does) neither repeats the codes nor is disturbed by them.
TEST (CoreUniqueIds, ShortCodesLeaveTheScriptsGeneratorAlone)
{
    std::srand (7);
    const int expectedFirst = std::rand();
    const int expectedSecond = std::rand();

    std::srand (7);
    const auto first = generateRandomId();
    const int drawnFirst = std::rand();
    std::srand (7);
    const auto second = generateRandomId();
    // This draw is thrown away so that the next one lines up with expectedSecond.
    std::rand();
    const int drawnSecond = std::rand();

    EXPECT_EQ (drawnFirst, expectedFirst);
    EXPECT_EQ (drawnSecond, expectedSecond);
    EXPECT_NE (first, second);
}
