/*
 * Checks that a panel's undo history, change count, changed state and window title move together.
 * Each test first settles the message loop and, where it counts, takes the count at that point as
 * its baseline. Undoable edits pass true as the last argument of setProperty(), and the loop is
 * settled again before the count is read.
 */
#include "application/VorelManagerFixture.h"
#include "core/VorelIds.h"

namespace
{
    struct PanelUndo : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        // The manager owns the panel. The fixture has to be declared first, since members are
        // initialised in order of declaration.
        VorelPanel& panel = *fixture.manager->addPanel ({});

        void edit (const juce::String& author)
        {
            // A transaction of its own makes each edit a separate undo step.
            panel.getUndoManager()->beginNewTransaction();
            panel.setProperty (Ids::panelAuthorName, author, true);
        }

        void settle()       { VorelTest::runMessageLoopUntilIdle(); }
    };
}

TEST_F (PanelUndo, NewPanelStartsClean)
{
    settle();
    EXPECT_FALSE (panel.hasChangedSinceSaved());
    EXPECT_FALSE (panel.undo());
    EXPECT_EQ (juce::String ("Vorel Panel"), panel.getPanelWindowTitle());
}

TEST_F (PanelUndo, EditCountsAndUndoRestoresClean)
{
    settle();
    const int before = panel.getChangeCount();

    edit ("me");
    settle();
    EXPECT_EQ (before + 1, panel.getChangeCount());
    EXPECT_TRUE (panel.hasChangedSinceSaved());
    EXPECT_EQ (juce::String ("Vorel Panel*"), panel.getPanelWindowTitle());

    EXPECT_TRUE (panel.undo());
    settle();
    EXPECT_EQ (before, panel.getChangeCount());
    EXPECT_FALSE (panel.hasChangedSinceSaved());
    EXPECT_EQ (juce::String (""), panel.getAuthorName());

    EXPECT_TRUE (panel.redo());
    settle();
    EXPECT_EQ (before + 1, panel.getChangeCount());
    EXPECT_EQ (juce::String ("me"), panel.getAuthorName());
}

TEST_F (PanelUndo, NothingToUndoChangesNothing)
{
    settle();
    const int before = panel.getChangeCount();
    EXPECT_FALSE (panel.undo());
    EXPECT_FALSE (panel.redo());
    settle();
    EXPECT_EQ (before, panel.getChangeCount());
}

TEST_F (PanelUndo, MarkCleanClearsTheHistory)
{
    settle();
    edit ("a");
    settle();
    ASSERT_TRUE (panel.hasChangedSinceSaved());

    // Marking clean also drops the undo steps, so the undo() below finds nothing to take back.
    panel.getUndoManager()->markClean();
    settle();
    EXPECT_FALSE (panel.hasChangedSinceSaved());
    EXPECT_FALSE (panel.undo());
}

TEST_F (PanelUndo, ChangeGroupCountsOnce)
{
    settle();
    const int before = panel.getChangeCount();
    auto* undo = panel.getUndoManager();

    undo->beginNewTransaction();
    undo->beginChangeGroup();
    panel.setProperty (Ids::panelAuthorName, "x", true);
    panel.setProperty (Ids::panelAuthorEmail, "y", true);
    panel.setProperty (Ids::panelAuthorUrl, "z", true);
    // Settling inside the open group gives changes a chance to be counted one by one; the total
    // must still rise by just one.
    settle();
    undo->endChangeGroup();
    settle();

    EXPECT_EQ (before + 1, panel.getChangeCount());

    // An empty group counts nothing.
    undo->beginNewTransaction();
    undo->beginChangeGroup();
    undo->endChangeGroup();
    settle();
    EXPECT_EQ (before + 1, panel.getChangeCount());
}

TEST_F (PanelUndo, DirtyFlagAloneMakesThePanelChanged)
{
    settle();
    // With false the property bypasses the undo history, so only the flag can make the panel count
    // as changed.
    panel.setProperty (Ids::panelIsDirty, true, false);
    EXPECT_TRUE (panel.hasChangedSinceSaved());
}
