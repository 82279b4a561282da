/*
 * Drives a combo the way a panel does, through its properties and its owned juce::ComboBox, and
 * checks three things: the items listed, the value of the component and the MIDI bytes sent. The
 * tests start from makeCombo, which gives the combo a fixed message and throws away what the setup
 * itself sent. They then select, edit or refresh, and read the capture, which holds just the bytes
 * sent since it was last taken. Throughout, the value is an index from 0, with -1 for no
 * selection, while item ids are that index plus 1.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelCombo.h"
#include "components/VorelComponentTypeManager.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentCombo : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        CanvasTest::MidiCapture capture;

        // The message is CC number 7 on channel 1, so a sent value reads as "b0 07" and the value
        // in hex. It is set before the content, so that a message the content causes has its final
        // form.
        VorelCombo& makeCombo (const char* content)
        {
            setEditMode (false);
            auto& combo = dynamic_cast<VorelCombo&> (add (Ids::uiCombo));
            auto& message = combo.getOwner().getMidiMessage()->getMessageTree();
            message.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            message.setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
            message.setProperty (Ids::midiMessageChannel, 1, nullptr);
            combo.setProperty (Ids::uiComboContent, content, false);
            // Updates still pending from the setup run here and their MIDI is dropped; without
            // this they would land in the first capture a test takes.
            VorelTest::runMessageLoopUntilIdle (100);
            capture.take();
            return combo;
        }

        // Gives each item as "text:id", so one comparison checks the texts, the ids and their
        // order.
        static juce::StringArray itemsOf (juce::ComboBox& box)
        {
            juce::StringArray items;

            for (int i = 0; i < box.getNumItems(); ++i)
                items.add (box.getItemText (i) + ":" + juce::String (box.getItemId (i)));

            return items;
        }
    };
}

TEST_F (ComponentCombo, ANewComboIsEmptyWithItsSizeAndType)
{
    auto& combo = makeCombo ("");
    EXPECT_EQ (0, combo.getOwnedComboBox().getNumItems());
    EXPECT_EQ (-1.0, combo.getComponentValue());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 88, 32), combo.getLocalBounds());
    EXPECT_EQ (Ids::uiCombo, VorelComponentTypeManager::getComponentType (&combo));
}

TEST_F (ComponentCombo, PickingAnItemSendsItsEntryAndModulatorValuesOnlySelect)
{
    // Three entries give a maximum of 2, the last index. Id 2 is index 1, the entry B=20, and 20
    // is 14 in hex.
    auto& combo = makeCombo ("A=10\nB=20\nC=30");
    EXPECT_EQ (juce::StringArray ({ "A:1", "B:2", "C:3" }), itemsOf (combo.getOwnedComboBox()));
    EXPECT_EQ (2, (int) combo.getOwner().getProperty (Ids::modulatorMax));

    combo.getOwnedComboBox().setSelectedId (2, juce::sendNotificationSync);
    EXPECT_EQ (1.0, combo.getComponentValue());
    EXPECT_EQ (20, combo.getComponentMidiValue());
    EXPECT_EQ (juce::StringArray ("b0 07 14"), capture.take());

    // The value arrives as a change made by MIDI input: the combo must follow to C, but sending it
    // out again would echo the input.
    combo.getOwner().getProcessor().setValue (2, changedByMidiIn, false, true);
    combo.getOwner().getProcessor().handleUpdateNowIfNeeded();
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_EQ (juce::String ("C"), combo.getComponentText());
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentCombo, EntriesWithoutTextNeverShiftItemsAgainstValues)
{
    // The middle entry has no text and makes no item, yet its id 2 stays unused. C therefore keeps
    // id 3, which is value 2 and sends 30, or 1e in hex. Numbering the items without a gap would
    // send 20 for C.
    auto& combo = makeCombo ("A=10\n=20\nC=30");
    EXPECT_EQ (juce::StringArray ({ "A:1", "C:3" }), itemsOf (combo.getOwnedComboBox()));

    combo.getOwnedComboBox().setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (2.0, combo.getComponentValue());
    EXPECT_EQ (juce::StringArray ("b0 07 1e"), capture.take());
    EXPECT_EQ (3, combo.getSelectedId());
}

TEST_F (ComponentCombo, EditingTheContentWithASelectionSendsNothing)
{
    auto& combo = makeCombo ("A\nB\nC");
    combo.getOwnedComboBox().setSelectedId (2, juce::sendNotificationSync);
    // The selection's own update reaches the tree first (value changes are handed over on a timer).
    VorelTest::runMessageLoopUntilIdle (200);
    // Drops the message of the selection itself, so that what is captured next can only come from
    // the content edit.
    capture.take();

    combo.setProperty (Ids::uiComboContent, "X\nY", false);
    VorelTest::runMessageLoopUntilIdle (200);

    // The modulator keeps its entry; the MIDI of "no entry" is never sent.
    const auto sent = capture.take();
    EXPECT_TRUE (sent.isEmpty()) << sent.joinIntoString (" | ");
    // B was entry 1. The new list still has an entry 1, now Y, so the value stays in range.
    EXPECT_EQ (1, combo.getOwner().getProcessor().getValue());
    EXPECT_EQ (juce::StringArray ({ "X:1", "Y:2" }), itemsOf (combo.getOwnedComboBox()));
}

TEST_F (ComponentCombo, SelectionRequestsSelectAndMinusOneChangesNothing)
{
    auto& combo = makeCombo ("A\nB\nC");
    // Entries without "=" send their index, so the first one sends 00.
    combo.setProperty (Ids::uiComboSelectedIndex, 0, false);
    EXPECT_EQ (0.0, combo.getComponentValue());
    EXPECT_EQ (juce::StringArray ("b0 07 00"), capture.take());

    combo.setProperty (Ids::uiComboSelectedIndex, -1, false);
    // The index property counts from 0 and the id property from 1: id 3 is the value 2.
    combo.setProperty (Ids::uiComboSelectedId, 3, false);
    EXPECT_EQ (2.0, combo.getComponentValue());

    // Index 7 lies past the three entries, which ends with no selection rather than with the last
    // item.
    combo.setSelectedItemIndex (7, true);
    EXPECT_EQ (-1.0, combo.getComponentValue());
}

TEST_F (ComponentCombo, DynamicContentListsModulatorsAndRootsWithoutGrowing)
{
    auto& combo = makeCombo ("");
    add (Ids::uiSlider, 100);
    combo.setProperty (Ids::uiComboDynamicContent, 1, false);

    // The combo itself is a modulator on the canvas too, so with the slider there are two names.
    const auto names = panel.getCanvasModulatorNames();
    ASSERT_EQ (2, names.size());
    EXPECT_EQ (names[0] + ":1", itemsOf (combo.getOwnedComboBox())[0]);
    EXPECT_EQ (names[1] + ":2", itemsOf (combo.getOwnedComboBox())[1]);

    // Refreshed again on leaving edit mode: the numbers do not pile up.
    setEditMode (true);
    setEditMode (false);
    // A refresh that appended to the old map would leave more than the two values 0 and 1.
    EXPECT_EQ (juce::Array<int> ({ 0, 1 }), combo.getValueMap().getNumericValues());

    // The roots differ between machines, so the expected name is asked from JUCE instead of
    // written down.
    juce::Array<juce::File> roots;
    juce::File::findFileSystemRoots (roots);
    auto& files = makeCombo ("");
    files.setProperty (Ids::uiComboDynamicContent, 2, false);
    ASSERT_GT (roots.size(), 0);
    EXPECT_EQ (roots[0].getFullPathName() + ":1", itemsOf (files.getOwnedComboBox())[0]);

    // Kinds above 2 fill nothing, whatever the content.
    auto& none = makeCombo ("");
    none.setProperty (Ids::uiComboDynamicContent, 3, false);
    none.setProperty (Ids::uiComboContent, "A\nB", false);
    EXPECT_EQ (0, none.getOwnedComboBox().getNumItems());
}

TEST_F (ComponentCombo, TheBoxIsDrawnInItsColoursWithTheButtonWidthOverride)
{
    // The button takes the right 30 of 100 pixels and so starts at x = 70: x = 72 lies on it and x
    // = 66 on the background. Both gradient colours are the same red, so the place of the sample
    // within the gradient doesn't matter.
    auto& combo = makeCombo ("A\nB");
    combo.setProperty (Ids::componentLabelVisible, false, false);
    combo.setProperty (Ids::uiComboBgColour, "0xff00ff00", false);
    combo.setProperty (Ids::uiComboButtonGradient, true, false);
    combo.setProperty (Ids::uiComboButtonGradientColour1, "0xffff0000", false);
    combo.setProperty (Ids::uiComboButtonGradientColour2, "0xffff0000", false);
    combo.setProperty (Ids::uiComboButtonWidthOverride, true, false);
    combo.setProperty (Ids::uiComboButtonWidth, 30, false);
    combo.setSize (100, 30);

    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (combo, 72, 4), juce::Colours::red, 10));
    EXPECT_TRUE (CanvasTest::near (CanvasTest::pixelOf (combo, 66, 4), juce::Colours::lime, 10));
}
