// The modulator list's "Delete selected" is one step of the panel's history: undo gives each
// modulator back with its value (or none), its MIDI and its place in the panel's order, and the
// list shows them in that order again.
#include "editors/ModulatorListSupport.h"
#include "midi/VorelMidiMessage.h"

namespace
{
    struct EditorsModulatorListDeleteUndo : public ::testing::Test, public ModulatorListTest::ListFixture {};
}

TEST_F (EditorsModulatorListDeleteUndo, UndoOfDeleteSelectedGivesBackValuesAndPlaces)
{
    addSliders ({ "a", "b", "c", "d", "e" });

    // b at 100 with a CC, d never given a value, the others at their index.
    for (int i = 0; i < 5; ++i)
        if (i != 3)
            panel.getModulatorByIndex (i)->getProcessor().setValue (i == 1 ? 100 : i, changedByGUI, true, true);

    auto& message = panel.getModulatorByName ("b")->getMidiMessage()->getMessageTree();
    message.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
    message.setProperty (Ids::midiMessageVorelNumber, 21, nullptr);
    VorelTest::runMessageLoopUntilIdle();

    const auto before = CanvasTest::describeModulators (panel);
    makeList();
    selectRows ({ 1, 3 });
    dialogs.answers.push_back (1);
    list->menuItemSelected (VorelPanelModulatorList::deleteSelectedId, 1);
    ASSERT_EQ (panelNames(), juce::StringArray ({ "a", "c", "e" }));

    ASSERT_TRUE (panel.getUndoManager()->undo());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (before.joinIntoString ("\n"), CanvasTest::describeModulators (panel).joinIntoString ("\n"));
    EXPECT_EQ (rowNames(), juce::StringArray ({ "a", "b", "c", "d", "e" }));
    EXPECT_EQ (100, panel.getModulatorByName ("b")->getComponent()->getComponentValue()) << "the slider shows its value";
}
