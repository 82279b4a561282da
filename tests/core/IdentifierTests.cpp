/*
 * Pins down the table of identifiers: how many there are, that no text occurs twice, where chosen
 * names stand, and that unusual spellings stay as they are. It also checks that an identifier made
 * at run time works as the same property key as the constant.
 */
#include "core/VorelIds.h"
#include "core/VorelFramework.h"
#include <gtest/gtest.h>
#include <set>

TEST (CoreIdentifiers, TableHoldsEveryNameOnceAndEachTextIsItsName)
{
    // The number is written out, so adding or removing a name fails here until it is changed too.
    ASSERT_EQ (Ids::count, 776);

    std::set<juce::String> texts;
    for (auto* id : Ids::table)
    {
        ASSERT_NE (id, nullptr);
        EXPECT_TRUE (id->isValid());
        texts.insert (id->toString());
    }

    // The set drops repeated texts, so two entries with the same text would make it smaller than
    // the table.
    EXPECT_EQ ((int) texts.size(), Ids::count);
}

TEST (CoreIdentifiers, PositionsFollowTheTable)
{
    // Positions count from 1: position 776 is read from table[775], the last entry.
    struct Case { int position; const juce::Identifier& id; const char* text; };
    const Case cases[] = {
        { 1, Ids::vorel, "vorel" },
        { 30, Ids::active, "active" },
        { 31, Ids::modulatorValue, "modulatorValue" },
        { 105, Ids::panelMidiProgram, "panelMidiProgram" },
        { 179, Ids::componentRectangle, "componentRectangle" },
        { 580, Ids::uiSlider, "uiSlider" },
        { 597, Ids::uiPanelEditor, "uiPanelEditor" },
        { 604, Ids::uiProgressBar, "uiProgressBar" },
        { 605, Ids::modulatorReference, "modulatorReference" },
        { 663, Ids::vorelEditorBounds, "vorelEditorBounds" },
        { 723, Ids::luaModulatorValueChange, "luaModulatorValueChange" },
        { 768, Ids::luaAudioProcessBlock, "luaAudioProcessBlock" },
        { 776, Ids::midiFilter, "midiFilter" },
    };

    for (const auto& c : cases)
    {
        // Compares addresses: the table has to point at the constant itself, not at an equal copy.
        EXPECT_EQ (Ids::table[c.position - 1], &c.id) << c.text;
        EXPECT_EQ (c.id.toString(), juce::String (c.text));
    }
}

TEST (CoreIdentifiers, OddSpellingsAndNearTwinsAreDistinctNames)
{
    // Looked up by text, so tidying a spelling in the table fails here.
    const char* kept[] = { "uiCostomGetText", "uiXYSuraceXFlip", "uiXYSuraceYFlip", "uiXYSuraceShowRightClickMenu",
                           "uiWaveFormVeritcalZoomFactor", "uiArrowStokeThickness", "uiMidiKeyboardOctaveFroMiddleC",
                           "componentGroupped", "vorelRecenetOpenedPanelFiles", "panelMidiProgramCalloutOnprogramChange" };
    for (auto* text : kept)
    {
        bool found = false;
        for (auto* id : Ids::table)
            found = found || id->toString() == text;
        EXPECT_TRUE (found) << text;
    }

    EXPECT_NE (Ids::uiPanelColourScheme, Ids::uiPanelColorScheme);
    EXPECT_NE (Ids::uiEnvelope, Ids::uiEnvelopeADSR);

    // A value stored under one twin must not be found under the other.
    juce::ValueTree tree (Ids::panel);
    tree.setProperty (Ids::uiPanelColourScheme, "a", nullptr);
    EXPECT_FALSE (tree.hasProperty (Ids::uiPanelColorScheme));
}

TEST (CoreIdentifiers, RunTimeIdentifierWithTheSameTextIsEqual)
{
    // Joined at run time, so the text does not start out as the constant's own literal.
    const juce::Identifier made (juce::String ("modulator") + "Value");
    EXPECT_EQ (made, Ids::modulatorValue);
    // Interned: both refer to the same pooled text.
    EXPECT_EQ (made.getCharPointer().getAddress(), Ids::modulatorValue.getCharPointer().getAddress());
    EXPECT_NE (juce::Identifier ("modulatorvalue"), Ids::modulatorValue);

    juce::ValueTree tree (Ids::modulator);
    tree.setProperty (made, 42, nullptr);
    EXPECT_EQ ((int) tree.getProperty (Ids::modulatorValue), 42);
}
