/*
 * Checks the panel's global variables, which can be reached as indexed integers and as the
 * colon-separated text of one property. Each test starts with a new panel, changes one of the two
 * sides and reads the other through text() or values(). Together they fix how text is parsed, that
 * indexes outside the list are ignored, that a change can be undone and that a stored change calls
 * the panel's Lua method.
 */
#include "application/VorelManagerFixture.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

namespace
{
    struct PanelGlobalVariables : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        // Taken from fixture.manager, so fixture has to be declared before it.
        VorelPanel& panel = *fixture.manager->addPanel ({});

        juce::String text() const   { return panel.getProperty (Ids::panelGlobalVariables).toString(); }

        juce::Array<int> values() const
        {
            juce::Array<int> result;

            for (int i = 0; i < panel.getNumGlobalVariables(); ++i)
                result.add (panel.getGlobalVariable (i));

            return result;
        }
    };

    // The last colon is dropped, since it would count as one more, empty element: minusOnes (2)
    // gives "-1:-1".
    juce::String minusOnes (int count)
    {
        return juce::String::repeatedString ("-1:", count).dropLastCharacters (1);
    }
}

TEST_F (PanelGlobalVariables, NewPanelReadsMinusOneThenZero)
{
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (-1, panel.getGlobalVariable (i)) << i;

    EXPECT_EQ (0, panel.getGlobalVariable (64));
    EXPECT_EQ (0, panel.getGlobalVariable (-1));
    EXPECT_EQ (0, panel.getGlobalVariable (std::numeric_limits<int>::min()));
}

TEST_F (PanelGlobalVariables, SetWritesThePropertyText)
{
    panel.setGlobalVariable (3, 7);
    EXPECT_EQ (7, panel.getGlobalVariable (3));
    EXPECT_EQ ("-1:-1:-1:7:" + minusOnes (60), text());

    // Both indexes lie outside the 64 elements, so the writes are dropped and the list doesn't
    // grow.
    panel.setGlobalVariable (64, 5);
    panel.setGlobalVariable (-1, 5);
    EXPECT_EQ (64, panel.getNumGlobalVariables());
    EXPECT_EQ ("-1:-1:-1:7:" + minusOnes (60), text());
}

TEST_F (PanelGlobalVariables, PropertyTextReplacesTheList)
{
    struct Case { const char* text; std::vector<int> values; };
    // Elements are split at colons outside quotes, and an empty or unreadable one counts as 0:
    // "5:x:" has three elements, while "" has none. Leading digits are enough, so "7abc" gives 7.
    // Numbers too large for an int stop at its limits.
    const Case cases[] = {
        { "1:2:3",          { 1, 2, 3 } },
        { "",               {} },
        { "5:x:",           { 5, 0, 0 } },
        { " 12: -4:+6",     { 12, -4, 6 } },
        { "7abc:--1:-",     { 7, 0, 0 } },
        { "1:'2:3':4",      { 1, 0, 4 } },
        { "\"a:b\":9",      { 0, 9 } },
        { ":",              { 0, 0 } },
        { "99999999999:-99999999999", { std::numeric_limits<int>::max(), std::numeric_limits<int>::min() } },
        { "2147483647:-2147483648",   { std::numeric_limits<int>::max(), std::numeric_limits<int>::min() } },
    };

    for (const auto& c : cases)
    {
        panel.setProperty (Ids::panelGlobalVariables, c.text, false);
        EXPECT_EQ (juce::Array<int> (c.values.data(), (int) c.values.size()), values()) << c.text;
    }
}

TEST_F (PanelGlobalVariables, ShortListRefusesIndexesBeyondIt)
{
    panel.setProperty (Ids::panelGlobalVariables, "1:2:3", false);
    EXPECT_EQ (0, panel.getGlobalVariable (3));

    panel.setGlobalVariable (3, 1);
    EXPECT_EQ (juce::String ("1:2:3"), text());
    EXPECT_EQ (3, panel.getNumGlobalVariables());
}

TEST_F (PanelGlobalVariables, LongListKeepsEveryElement)
{
    // The text sets the length: 70 elements make index 65 valid, though a new panel has 64.
    panel.setProperty (Ids::panelGlobalVariables, minusOnes (70), false);
    ASSERT_EQ (70, panel.getNumGlobalVariables());

    panel.setGlobalVariable (65, 1);
    EXPECT_EQ (1, panel.getGlobalVariable (65));

    // A write to a low index must write back all 70 elements, not just the first 64.
    panel.setGlobalVariable (3, 7);
    EXPECT_EQ (70, panel.getNumGlobalVariables());
    EXPECT_EQ (1, panel.getGlobalVariable (65));
    EXPECT_EQ (70, juce::StringArray::fromTokens (text(), ":", "").size());
}

TEST_F (PanelGlobalVariables, SetIsUndoable)
{
    panel.setGlobalVariable (0, 42);
    ASSERT_TRUE (panel.undo());
    EXPECT_EQ (-1, panel.getGlobalVariable (0));
    EXPECT_EQ (minusOnes (64), text());
}

TEST_F (PanelGlobalVariables, ChangesReachTheGlobalChangedMethod)
{
    VorelTest::LogCapture capture;
    auto& methods = panel.getLuaManager()->getMethodManager();
    methods.addMethod ({}, "onGlobal", "function onGlobal(index, value) end", "", juce::Uuid(), false);
    // With debug on, each call is logged. The method body is empty, so that log line is what shows
    // the call.
    methods.setDebug (true);
    panel.setProperty (Ids::luaPanelGlobalChanged, "onGlobal", false);

    // The refused write comes first, because the line logged by a valid one would stay in the
    // capture and spoil the check.
    panel.setGlobalVariable (64, 1);
    EXPECT_FALSE (capture.deliveredLines().contains ("VorelLuaMethodManager::call onGlobal")) << "nothing stored, nothing called";

    panel.setGlobalVariable (3, 7);
    EXPECT_TRUE (capture.deliveredLines().contains ("VorelLuaMethodManager::call onGlobal"));
}
