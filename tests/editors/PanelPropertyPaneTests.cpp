/*
 * Exercises the property pane beside a panel's canvas: its place and width, the sections and rows
 * it shows for the current selection, and how edits, filter text and the preview follow. A
 * selection decides which tree is shown: the panel's own for none, the modulator's for one, a
 * merged tree for several. Edits go into the shown tree through the panel's undo manager and are
 * then read back from the components. Since the pane is checked after a selection change, the
 * select helper runs the message loop before it returns.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentSelection.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelUtilities.h"
#include "editors/VorelPanelFindProperty.h"
#include "panel/VorelPanelUndoManager.h"
#include "midi/VorelMidiMessage.h"
#include "support/AnsweringDialogs.h"

namespace
{
    // A panel with two sliders and a label (whose modulator is static), and its property pane.
    struct EditorsPanelPropertyPane : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        // The three components are members with initialisers, so they exist before this body runs
        // and can be named here. Their declaration order is also the order in which the modulator
        // list names them.
        EditorsPanelPropertyPane()
        {
            editor.setSize (1000, 600);
            first.getOwner().setProperty (Ids::name, "first", false);
            second.getOwner().setProperty (Ids::name, "second", false);
            label.getOwner().setProperty (Ids::name, "label", false);
            // Setting up the components must not be undoable, or an undo in a test could take back
            // the fixture instead of the test's own edit.
            panel.getUndoManager()->clearUndoHistory();
            panel.getUndoManager()->beginNewTransaction();
        }

        // Takes back any dialogs a test installed, so the next test does not inherit them.
        ~EditorsPanelPropertyPane() override       { VorelDialogs::set (nullptr); }

        VorelPanelProperties& pane()        { return *editor.getPropertyPane(); }
        VorelPanelComponentProperties& general() { return *pane().getComponentProperties(); }
        VorelComponentSelection& selection() { return *editor.getSelection(); }

        // Replaces the selection: everything is deselected first, then the components are added
        // one at a time. An empty list therefore means nothing selected.
        void select (std::initializer_list<VorelComponent*> components)
        {
            selection().deselectAll();

            for (auto* component : components)
                selection().addToSelection (component);

            VorelTest::runMessageLoopUntilIdle();
        }

        // What the row of the property in the shown view holds, set as the user types it.
        void editRow (const juce::Identifier& property, const juce::var& value)
        {
            // A failed ASSERT leaves only this helper, not the test that called it, so the test
            // goes on with the edit not made.
            auto* row = general().findRow (property);
            ASSERT_NE (nullptr, row) << property.toString();
            auto tree = general().getCurrentTree();
            // The property can sit on the shown tree itself or on one of its direct children, as
            // the MIDI and component properties do. The tree itself is tried first, then the first
            // child that has it; deeper levels are not searched.
            auto holder = tree.hasProperty (property) ? tree : juce::ValueTree();

            for (int i = 0; ! holder.isValid() && i < tree.getNumChildren(); ++i)
                if (tree.getChild (i).hasProperty (property))
                    holder = tree.getChild (i);

            ASSERT_TRUE (holder.isValid());
            // Each edit opens its own transaction, so one undo takes back one call of editRow and
            // no more.
            panel.getUndoManager()->beginNewTransaction();
            holder.getPropertyAsValue (property, panel.getUndoManager()).setValue (value);
        }

        // Gives -1 for a component whose modulator has no MIDI message, as with the static label.
        int midiNumberOf (VorelComponent& component)
        {
            auto* message = component.getOwner().getMidiMessage();
            return message != nullptr ? (int) message->getMessageTree().getProperty (Ids::midiMessageVorelNumber) : -1;
        }

        VorelComponent& first = add (Ids::uiSlider, 10, 10);
        VorelComponent& second = add (Ids::uiSlider, 200, 10);
        VorelComponent& label = add (Ids::uiLabel, 400, 10);
    };
}

TEST_F (EditorsPanelPropertyPane, ANewEditorShowsThePaneAtTheRightBesideTheCanvas)
{
    ASSERT_NE (nullptr, editor.getPropertyPane());
    EXPECT_TRUE (pane().isVisible());
    EXPECT_TRUE (editor.getResizerBar()->isVisible());

    // At 1000 pixels the pane keeps the width its rows need (440), the canvas the rest.
    const auto viewportBounds = editor.getPanelViewport()->getBounds();
    const auto paneBounds = pane().getBounds();
    EXPECT_EQ (0, viewportBounds.getX());
    // The 8 pixels of the resizer bar lie between the two: 552 + 8 + 440 = 1000.
    EXPECT_EQ (552, viewportBounds.getWidth());
    EXPECT_EQ (viewportBounds.getRight() + 8, paneBounds.getX());
    EXPECT_EQ (1000, paneBounds.getRight());
    EXPECT_EQ (viewportBounds.getWidth(), (int) editor.getProperty (Ids::uiPanelViewPortSize));

    // A new wide editor shares the width about four to one; a new narrow one still gives the pane
    // 440. A split the user stored is kept, down to a 200-pixel pane.
    for (const auto& [width, canvasWidth] : { std::pair<int, int> { 2400, 1914 }, { 600, 152 } })
    {
        // Both stored sizes have to go, because a stored split would be used in place of the
        // default one. At 2400 the canvas gets 1914 and the pane 2400 - 1914 - 8 = 478, about four
        // to one. At 600 a fifth would be too narrow for the rows, so the pane takes 440 and
        // leaves 600 - 440 - 8 = 152.
        editor.getObjectTree().removeProperty (Ids::uiPanelViewPortSize, nullptr);
        editor.getObjectTree().removeProperty (Ids::uiPanelPropertiesSize, nullptr);
        // Leaving and entering edit mode makes the editor work out the split again at the new
        // width.
        editor.setProperty (Ids::uiPanelEditMode, false, false);
        editor.setSize (width, 600);
        editor.setProperty (Ids::uiPanelEditMode, true, false);
        EXPECT_NEAR (canvasWidth, editor.getPanelViewport()->getWidth(), 2) << width;
        EXPECT_GE (pane().getWidth(), 440) << width;
    }

    // The editor is still 600 wide from the last pass of the loop, and 392 + 8 + 200 fills that
    // exactly. The pane's 200 is below the 440 a new editor would give it, which shows that the
    // stored split wins.
    editor.getObjectTree().setProperty (Ids::uiPanelViewPortSize, 392, nullptr);
    editor.getObjectTree().setProperty (Ids::uiPanelPropertiesSize, 200, nullptr);
    editor.setProperty (Ids::uiPanelEditMode, false, false);
    editor.setProperty (Ids::uiPanelEditMode, true, false);
    EXPECT_EQ (392, editor.getPanelViewport()->getWidth());
    EXPECT_EQ (200, pane().getWidth());

    EXPECT_EQ (juce::StringArray ({ "General", "Resources", "Utility" }), pane().getTabs().getTabNames());
    EXPECT_EQ (juce::TabbedButtonBar::TabsAtRight, pane().getTabs().getOrientation());
    EXPECT_EQ (juce::String ("V3"), editor.getProperty (Ids::uiPanelLookAndFeel).toString());
    EXPECT_NE (nullptr, dynamic_cast<juce::LookAndFeel_V3*> (editor.getPanelLookAndFeel()));
    EXPECT_EQ (juce::String ("0xffeeeebb"), editor.getProperty (Ids::uiPanelTooltipBackgroundColour).toString());
}

TEST_F (EditorsPanelPropertyPane, ThePaneMovesLeftAndLeavingEditModeLetsTheCanvasFillTheEditor)
{
    // True puts the pane at the left edge. The tabs change sides with it, so they stay on the
    // pane's outer edge, and the canvas starts after the 8-pixel bar.
    editor.setProperty (Ids::uiPanelPropertiesOnRight, true, false);
    EXPECT_EQ (0, pane().getX());
    EXPECT_EQ (juce::TabbedButtonBar::TabsAtLeft, pane().getTabs().getOrientation());
    EXPECT_EQ (pane().getRight() + 8, editor.getPanelViewport()->getX());

    // Something is selected first so that leaving edit mode has a selection to clear.
    select ({ &first });
    setEditMode (false);
    EXPECT_EQ (0, selection().getNumSelected());
    EXPECT_FALSE (pane().isVisible());
    EXPECT_FALSE (editor.getResizerBar()->isVisible());
    EXPECT_EQ (editor.getLocalBounds(), editor.getPanelViewport()->getBounds());

    setEditMode (true);
    EXPECT_TRUE (pane().isVisible());
}

TEST_F (EditorsPanelPropertyPane, ALookAndFeelOfAnotherNameLeavesTheCanvasWithTheDefault)
{
    // The flag tells whether the editor holds a look and feel of its own for that name. For an
    // unknown name such as V9 it holds none, and the canvas falls back to the application's
    // default.
    const std::pair<const char*, bool> cases[] = { { "V1", true }, { "V2", true }, { "V4", true }, { "V9", false } };

    for (const auto& [name, held] : cases)
    {
        editor.setProperty (Ids::uiPanelLookAndFeel, name, false);
        EXPECT_EQ (held, editor.getPanelLookAndFeel() != nullptr) << name;
        EXPECT_EQ (held ? editor.getPanelLookAndFeel() : &juce::LookAndFeel::getDefaultLookAndFeel(),
                   &canvas.getLookAndFeel()) << name;
    }
}

TEST_F (EditorsPanelPropertyPane, TheRestrictedInstanceNeverShowsThePaneOfAPanelSavedInEditMode)
{
    // Edit mode is switched on in a copy, so the state handed to restoreState differs from the
    // live tree, as a saved panel's would.
    auto saved = panel.getPanelTree().createCopy();
    saved.getChildWithName (Ids::uiPanelEditor).setProperty (Ids::uiPanelEditMode, true, nullptr);

    // The instance mode has to be set before the restore, because it decides whether the saved
    // edit mode is accepted.
    fixture.manager->setInstanceMode (InstanceSingleRestriced);
    editor.restoreState (saved);

    EXPECT_FALSE ((bool) editor.getProperty (Ids::uiPanelEditMode));
    EXPECT_FALSE (pane().isVisible());

    // Not even a script that turns edit mode on shows it there.
    editor.setProperty (Ids::uiPanelEditMode, true, false);
    // Only the layout is checked here, not the property: the pane stays hidden and the canvas
    // keeps the whole editor.
    EXPECT_FALSE (pane().isVisible());
    EXPECT_EQ (editor.getLocalBounds(), editor.getPanelViewport()->getBounds());
}

TEST_F (EditorsPanelPropertyPane, NothingSelectedShowsThePanelAndItsEditor)
{
    select ({});
    EXPECT_EQ (panel.getPanelTree(), general().getCurrentTree());

    const auto sections = general().getSectionNames();
    EXPECT_EQ (juce::String ("Panel"), sections[0]);
    EXPECT_TRUE (sections.contains ("MIDI"));
    EXPECT_EQ (juce::String ("Editor"), sections[sections.size() - 1]);
    EXPECT_TRUE (general().getRowIdentifiers ("Editor").contains ("uiPanelEditMode"));
    // A property is listed under one of these sections only: the MIDI output device moves out of
    // the general panel rows.
    EXPECT_TRUE (general().getRowIdentifiers ("MIDI").contains ("panelMidiOutputDevice"));
    EXPECT_FALSE (general().getRowIdentifiers ("Panel").contains ("panelMidiOutputDevice"));
}

TEST_F (EditorsPanelPropertyPane, OneSelectedShowsItsModulatorMidiAndComponent)
{
    select ({ &first });
    // A component is selected, but the tree shown is its modulator's. The component and MIDI rows
    // come from that tree's children.
    EXPECT_EQ (first.getOwner().getObjectTree(), general().getCurrentTree());
    EXPECT_EQ (juce::StringArray ({ "Modulator", "MIDI", "Component generic", "Component" }), general().getSectionNames());
    EXPECT_TRUE (general().getRowIdentifiers ("Modulator").contains ("name"));
    EXPECT_TRUE (general().getRowIdentifiers ("MIDI").contains ("midiMessageVorelNumber"));
    EXPECT_TRUE (general().getRowIdentifiers ("Component").contains ("uiSliderMin"));
    EXPECT_TRUE (general().getRowIdentifiers ("Component generic").contains ("componentRectangle"));

    // The static label has no MIDI section.
    select ({ &label });
    EXPECT_FALSE (general().getSectionNames().contains ("MIDI"));
}

TEST_F (EditorsPanelPropertyPane, TheChoiceListsBeginOrEndWithNone)
{
    // Fills the lists anew, so they include the modulators the fixture has just added and named.
    general().refreshDynamicData();
    // Device lists carry the empty choice last, while the modulator, property and resource lists
    // carry it first. Code that turns an index into a choice has to know which kind it holds.
    EXPECT_EQ (juce::String ("-- None"), general().getMidiOutputDevices()[general().getMidiOutputDevices().size() - 1]);
    EXPECT_EQ (juce::String ("-- None"), general().getMidiInputDevices()[general().getMidiInputDevices().size() - 1]);
    EXPECT_EQ (juce::StringArray ({ "-- None", "first", "second", "label" }), general().getModulatorNames());
    EXPECT_EQ (juce::String ("-- None"), general().getPanelPropertyNames()[0]);
    EXPECT_EQ (juce::String ("-- None"), general().getResourceNames()[0]);
    EXPECT_EQ (15, general().getMessageTypeNames().size());
    EXPECT_EQ (juce::String ("ActiveSense"), general().getMessageTypeNames()[14]);
}

TEST_F (EditorsPanelPropertyPane, ALinkToNoModulatorLeavesTheLinkedPropertiesAsTheyWere)
{
    // The first link names a modulator that exists, so there is a filled list for the later update
    // to keep. With 0 in modulatorLinkedToComponent the list holds modulator properties such as
    // the name.
    first.getOwner().setProperty (Ids::modulatorLinkedToModulator, "second", false);
    first.getOwner().setProperty (Ids::modulatorLinkedToComponent, 0, false);
    general().updateLinkedProperties (first.getOwner().getObjectTree());
    const auto linked = general().getLinkedProperties();
    EXPECT_EQ (juce::String ("-- None"), linked[0]);
    EXPECT_TRUE (linked.contains ("name"));
    EXPECT_GT (linked.size(), 2);

    first.getOwner().setProperty (Ids::modulatorLinkedToModulator, "nobody", false);
    general().updateLinkedProperties (first.getOwner().getObjectTree());
    // The earlier list was copied, so both an emptied list and one changed in place would show up
    // as a difference.
    EXPECT_EQ (linked, general().getLinkedProperties());
}

TEST_F (EditorsPanelPropertyPane, SeveralSelectedShowOneMergedTreeWithoutTheirOwnNamesAndIndexes)
{
    select ({ &first, &second, &label });
    const auto merged = general().getCurrentTree();
    EXPECT_EQ (general().getMergedTree(), merged);
    EXPECT_TRUE (merged.hasType (Ids::modulator));
    // The index and the name belong to one modulator each. A row for them here would write the
    // same value to all three, so the merged tree leaves them out.
    EXPECT_FALSE (merged.hasProperty (Ids::vstIndex));
    EXPECT_FALSE (merged.hasProperty (Ids::name));
    // The components differ in type, so the merged one carries a type of its own in place of a
    // slider's or a label's.
    EXPECT_EQ (juce::String ("uiMultipleSelection"), merged.getChildWithName (Ids::component).getProperty (Ids::uiType).toString());
    EXPECT_FALSE (general().getRowIdentifiers ("Modulator").contains ("name"));

    // Back to one, then to three again: the merged view of the three.
    select ({ &second });
    EXPECT_EQ (second.getOwner().getObjectTree(), general().getCurrentTree());
    select ({ &first, &second, &label });
    EXPECT_EQ (general().getMergedTree(), general().getCurrentTree());
}

TEST_F (EditorsPanelPropertyPane, AnEditInTheMergedViewReachesEverySelectedOneAsOneUndoStep)
{
    // One reading serves both sliders, since they are of the same type and start with the same
    // number.
    const int before = midiNumberOf (first);
    select ({ &first, &second, &label });

    editRow (Ids::midiMessageVorelNumber, 42);
    EXPECT_EQ (42, midiNumberOf (first));
    EXPECT_EQ (42, midiNumberOf (second));
    // The label has no MIDI message, and the merged edit must pass over it without creating one.
    EXPECT_EQ (nullptr, label.getOwner().getMidiMessage());

    editRow (Ids::componentVisibleName, "shared");
    EXPECT_EQ (juce::String ("shared"), first.getProperty (Ids::componentVisibleName).toString());
    EXPECT_EQ (juce::String ("shared"), label.getProperty (Ids::componentVisibleName).toString());

    // The names stay each modulator's own.
    EXPECT_EQ (juce::String ("first"), first.getOwner().getProperty (Ids::name).toString());
    EXPECT_EQ (juce::String ("second"), second.getOwner().getProperty (Ids::name).toString());

    // Undo works backwards: the first takes back the shared name on all components and leaves 42
    // in place, the second takes back the number on both sliders.
    ASSERT_TRUE (panel.getUndoManager()->undo());
    EXPECT_NE (juce::String ("shared"), first.getProperty (Ids::componentVisibleName).toString());
    EXPECT_EQ (42, midiNumberOf (second));

    ASSERT_TRUE (panel.getUndoManager()->undo());
    EXPECT_EQ (before, midiNumberOf (first));
    EXPECT_EQ (before, midiNumberOf (second));
}

TEST_F (EditorsPanelPropertyPane, TheFilterKeepsTheRowsWhoseNameMatches)
{
    select ({ &first });
    auto& field = pane().getFindProperty().getFilterInput();

    // Typing alone changes nothing.
    field.setText ("midiMessageChan", true);
    EXPECT_TRUE (general().getRowIdentifiers ("Modulator").contains ("name"));

    // Return is what applies the typed text, and the field then shows the pattern actually used,
    // with a star at each end.
    pane().getFindProperty().textEditorReturnKeyPressed (field);
    EXPECT_EQ (juce::String ("*midiMessageChan*"), field.getText());
    EXPECT_TRUE (general().getRowIdentifiers ("Modulator").isEmpty());
    EXPECT_TRUE (general().getRowIdentifiers ("MIDI").contains ("midiMessageChannel"));
    // A section whose rows are all filtered out keeps its place in the list of sections.
    EXPECT_TRUE (general().getSectionNames().contains ("Modulator"));

    // A star is added only at an end that lacks one: "na*" gains a leading star, while "*x*" stays
    // as it is. The letters keep their case.
    const std::pair<const char*, const char*> patterns[] = { { "*NAME", "*NAME*" }, { "na*", "*na*" }, { "*x*", "*x*" } };

    for (const auto& [typed, pattern] : patterns)
        EXPECT_EQ (juce::String (pattern), general().setFilter (typed)) << typed;

    EXPECT_EQ (juce::String ("*zzzz*"), general().setFilter ("zzzz"));

    for (const auto& section : general().getSectionNames())
        EXPECT_TRUE (general().getRowIdentifiers (section).isEmpty()) << section;

    // Escape empties the field and lifts the filter as well, even though the last filter was set
    // directly and not through the field.
    pane().getFindProperty().textEditorEscapeKeyPressed (field);
    EXPECT_TRUE (field.isEmpty());
    EXPECT_TRUE (general().getRowIdentifiers ("Modulator").contains ("name"));
}

TEST_F (EditorsPanelPropertyPane, ThePreviewShowsThePanelOrTheSelectedModulator)
{
    auto& preview = *pane().getUtilities();
    // Tabs count from 0, so 2 is "Utility", the tab that holds the preview.
    pane().getTabs().setCurrentTabIndex (2);
    editor.setVisible (true);

    select ({});
    // The refresh is asked for here, while the selections that follow update the preview without
    // it.
    preview.refreshPreview();
    EXPECT_TRUE (preview.getPreviewText().contains ("<panel"));

    select ({ &first });
    EXPECT_TRUE (preview.getPreviewText().contains ("name=\"first\""));

    // A modulator too long to show shows the start of its own XML, with a note, not the last one's.
    second.getOwner().setProperty (Ids::modulatorCustomName, juce::String::repeatedString ("x", 9000), false);
    select ({ &second });
    const auto text = preview.getPreviewText();
    EXPECT_FALSE (text.contains ("name=\"first\""));
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("only the first 8192 are shown"));
    // The note comes on top of the 8192 characters, and 200 more leaves room for it.
    EXPECT_LT (text.length(), 8192 + 200);
}
