// Undo after the canvas's removing commands (Delete, Cut, Delete with children) gives the panel
// back exactly as it was: every modulator under its own name, with its own value or none, its
// MIDI and host index, in its place in the panel's order and in its group. Pasting names each copy
// once. Through the canvas's own keys and menu commands and the panel's undo history.
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"
#include "components/VorelGroup.h"
#include "panel/VorelPanelUndoManager.h"
#include "midi/VorelMidiMessage.h"
#include <functional>

namespace
{
    struct ComponentCanvasDeleteUndo : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        // In panel order: a slider at 100 with a CC, a group holding a slider at 7 and a button that
        // never had a value, a slider that never had a value, and the default-named last one at 5.
        ComponentCanvasDeleteUndo()
        {
            setEditMode (true);
            canvas.setSize (600, 400);

            valued ("first", { 10, 10, 60, 60 }, 100, 74);
            auto& group = add (Ids::uiGroup, 100, 100);
            group.getOwner().setProperty (Ids::name, "box", false);
            group.setBounds (100, 100, 200, 150);
            auto& inGroup = valued ("inGroup", { 10, 20, 60, 60 }, 7, 75);
            auto& button = add (Ids::uiButton);
            button.getOwner().setProperty (Ids::name, "neverSet", false);
            button.setBounds (80, 20, 60, 30);
            dynamic_cast<VorelGroup&> (group).setOwned (&inGroup, 1, true);
            dynamic_cast<VorelGroup&> (group).setOwned (&button, 1, true);
            slider ("fresh", { 320, 10, 60, 60 });
            auto& last = add (Ids::uiSlider, 400, 10);
            last.getOwner().setProperty (Ids::name, "modulator-6", false);
            last.getOwner().getProcessor().setValue (5, changedByGUI, true, true);
            VorelTest::runMessageLoopUntilIdle();
        }

        VorelComponent& valued (const char* name, juce::Rectangle<int> bounds, int value, int cc)
        {
            auto& c = slider (name, bounds);
            auto& message = c.getOwner().getMidiMessage()->getMessageTree();
            message.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            message.setProperty (Ids::midiMessageVorelNumber, cc, nullptr);
            c.getOwner().getProcessor().setValue (value, changedByGUI, true, true);
            return c;
        }

        VorelComponent* byName (const juce::String& name)
        {
            auto* m = panel.getModulatorByName (name);
            return m != nullptr ? m->getComponent() : nullptr;
        }

        void select (const juce::StringArray& names)
        {
            editor.getSelection()->deselectAll();

            for (const auto& name : names)
                editor.getSelection()->addToSelection (byName (name));
        }

        bool ctrlKey (juce::juce_wchar key)
        {
            return canvas.keyPressed (juce::KeyPress (key, juce::ModifierKeys::ctrlModifier, 0), canvas.getCurrentLayer());
        }
    };
}

TEST_F (ComponentCanvasDeleteUndo, UndoAfterEachRemovingCommandGivesThePanelBackAsItWas)
{
    struct Case
    {
        const char* command;
        const char* undoName;       // a cut is a copy and a delete
        juce::StringArray selected;
        juce::StringArray removed;
        std::function<void (ComponentCanvasDeleteUndo&)> run;
    };

    const Case cases[] = {
        { "Delete", "Delete", { "fresh", "first" }, { "first", "fresh" },
          [] (ComponentCanvasDeleteUndo& t) { EXPECT_TRUE (t.canvas.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), t.canvas.getCurrentLayer())); } },
        { "Delete", "Delete", { "neverSet", "modulator-6" }, { "neverSet", "modulator-6" },
          [] (ComponentCanvasDeleteUndo& t) { t.canvas.handleEditMenuResult (2051, nullptr); } },
        { "Cut", "Delete", { "inGroup" }, { "inGroup" },
          [] (ComponentCanvasDeleteUndo& t) { EXPECT_TRUE (t.ctrlKey ('x')); } },
        { "Delete with children", "Delete with children", { "box" }, { "box", "inGroup", "neverSet" },
          [] (ComponentCanvasDeleteUndo& t) { t.canvas.handleComponentMenuResult (1026, t.byName ("box"), nullptr); } },
    };

    const auto before = CanvasTest::describeModulators (panel);
    ASSERT_EQ (7, before.size()) << before.joinIntoString ("\n");
    EXPECT_TRUE (before[2].startsWith ("inGroup value 7 ")) << before[2];
    EXPECT_TRUE (before[2].endsWith (" in box")) << before[2];
    EXPECT_TRUE (before[3].startsWith ("neverSet value none ")) << before[3];
    EXPECT_TRUE (before[5].startsWith ("modulator-6 value 5 ")) << before[5];

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.command) + " of " + c.selected.joinIntoString (","));
        select (c.selected);
        c.run (*this);
        VorelTest::runMessageLoopUntilIdle();

        for (const auto& name : c.removed)
            EXPECT_EQ (nullptr, panel.getModulatorByName (name)) << name;

        ASSERT_EQ (juce::String (c.undoName), panel.getUndoManager()->getUndoDescription());
        ASSERT_TRUE (panel.getUndoManager()->undo());
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (before.joinIntoString ("\n"), CanvasTest::describeModulators (panel).joinIntoString ("\n"));

        // Redo takes the same ones away again, and a second undo gives the same panel again.
        ASSERT_TRUE (panel.getUndoManager()->redo());
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (before.size() - c.removed.size(), CanvasTest::describeModulators (panel).size());
        ASSERT_TRUE (panel.getUndoManager()->undo());
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (before.joinIntoString ("\n"), CanvasTest::describeModulators (panel).joinIntoString ("\n"));
    }
}

TEST_F (ComponentCanvasDeleteUndo, EachPastedCopyTakesOneNewName)
{
    // Two sliders named as new ones are: modulator-1 and modulator-2. Their copies are the next free
    // numbers, one each; a copy of "fresh" is fresh-1.
    auto& one = add (Ids::uiSlider, 10, 300);
    auto& two = add (Ids::uiSlider, 80, 300);
    ASSERT_EQ (juce::String ("modulator-1"), one.getOwner().getName());
    ASSERT_EQ (juce::String ("modulator-2"), two.getOwner().getName());

    select ({ "modulator-1", "modulator-2", "fresh" });
    ASSERT_TRUE (ctrlKey ('c'));
    ASSERT_TRUE (ctrlKey ('v'));
    ASSERT_TRUE (ctrlKey ('v'));
    VorelTest::runMessageLoopUntilIdle();

    const auto names = canvas.getCanvasOwner()->getCanvasModulatorNames();
    EXPECT_EQ (juce::StringArray ({ "first", "box", "inGroup", "neverSet", "fresh", "modulator-6", "modulator-1", "modulator-2",
                                    "modulator-3", "modulator-4", "fresh-1", "modulator-5", "modulator-7", "fresh-2" }), names)
        << names.joinIntoString (",");
}
