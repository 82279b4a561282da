// Layout editing on the canvas through synthetic mouse and key events: lasso, drags with snapping,
// shift and ctrl, nudges, undoable moves and deletes, aligning, replacing types, component files,
// layer removal, the layer list and the viewport's zoom.
#include "components/ComponentTestSupport.h"
#include "components/VorelPanelCanvasLayer.h"
#include "components/VorelPanelLayerList.h"
#include "components/VorelPanelLayerListItem.h"
#include "components/VorelColourSelectorComp.h"
#include "components/VorelViewportImpl.h"
#include "components/VorelMagnifierComponent.h"
#include "panel/VorelPanelUndoManager.h"
#include "midi/VorelMidiMessage.h"
#include "support/AnsweringDialogs.h"

namespace
{
    // Drives a panel canvas the way a user would and checks what comes of it in positions,
    // selection, layers, files and undo history. Most tests place sliders through the fixture,
    // send a gesture built from synthetic mouse events or a key press to the canvas, and read the
    // result from the components, the editor's selection or the panel. Changes that travel by
    // asynchronous message are read after the message loop has run until idle. This counter is
    // shared by the tests and raised before each new gesture, because a press repeated with the
    // same time counts as the same physical press.
    juce::int64 nextEventTime = 1000;

    // One event as the canvas receives it from a listened-to component: positions in that component.
    juce::MouseEvent event (juce::Component& on, juce::Point<int> at, juce::ModifierKeys mods,
                            juce::Point<int> downAt, juce::int64 time)
    {
        // The component is passed both as the event's target and as its originator, so the
        // positions need no conversion. The press time equals the event time, and the last
        // argument marks the event as dragged just when the position differs from the press, so a
        // drag by (0, 0) reaches the canvas as a click.
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &on, &on, juce::Time (time), downAt.toFloat(),
                                 juce::Time (time), 1, at != downAt);
    }

    // GoogleTest builds a new fixture for each test, so panel, selection and undo history start
    // fresh every time, while the event counter above runs on from test to test.
    struct ComponentCanvasEditing : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        ComponentCanvasEditing()
        {
            // Edit mode has to be on for the editing keys: the arrow key test ends by showing that
            // Delete is not used without it.
            setEditMode (true);
            canvas.setSize (600, 400);
        }

        // Looks the layer up at every call, so a test that adds, sorts or removes layers gets the
        // one that is current at that moment. There must be a current layer, as the pointer is
        // dereferenced.
        VorelPanelCanvasLayer& layer()     { return *canvas.getCurrentLayer(); }

        // A press, a drag to the offset and a release, on the component, as one gesture; the keys held
        // while dragging may differ from those held at the press.
        void drag (juce::Component& on, juce::Point<int> from, juce::Point<int> offset, juce::ModifierKeys atPress,
                   juce::ModifierKeys whileDragging)
        {
            // All three events carry one time, which makes them a single gesture; the raise
            // beforehand sets it apart from the gesture before.
            const auto time = ++nextEventTime;
            const auto button = juce::ModifierKeys::leftButtonModifier;
            canvas.mouseDown (event (on, from, atPress.withFlags (button), from, time));
            // One drag event carries the whole offset. Its position is relative to the component
            // as it lay at the press, which holds because nothing has moved before this event.
            canvas.mouseDrag (event (on, from + offset, whileDragging.withFlags (button), from, time));
            canvas.mouseUp (event (on, from + offset, whileDragging, from, time));
        }

        void drag (juce::Component& on, juce::Point<int> from, juce::Point<int> offset, juce::ModifierKeys extra = {})
        {
            drag (on, from, offset, extra, extra);
        }

        // Sorted by name, case-sensitively, so that a comparison does not depend on the order in
        // which the components were selected.
        juce::StringArray selectedNames()
        {
            juce::StringArray names;
            for (auto* c : *editor.getSelection())
                names.add (c->getOwner().getName());
            names.sort (false);
            return names;
        }

        // Null means either that no modulator has the name or that it has no component.
        VorelComponent* byName (const char* name)
        {
            auto* m = panel.getModulatorByName (name);
            return m != nullptr ? m->getComponent() : nullptr;
        }
    };
}

TEST_F (ComponentCanvasEditing, SnappingGoesToTheNearestMultipleWithHalvesUp)
{
    struct Case { int v, step, expected; };
    // Halves go up towards positive numbers, not away from zero: 12 lies midway between 8 and 16
    // and gives 16, and -4 lies midway between -8 and 0 and gives 0. This agrees with rounding (v
    // + 4) / 8 down, which takes -5 to -8, where a division that cuts towards zero would give 0. A
    // step of zero or less leaves the value alone.
    const Case cases[] = { { 15, 8, 16 }, { 11, 8, 8 }, { 12, 8, 16 }, { -3, 8, 0 }, { -4, 8, 0 }, { -5, 8, -8 },
                           { 13, 0, 13 }, { 13, -4, 13 }, { 2, 8, 0 }, { 4, 8, 8 } };

    for (const auto& c : cases)
        EXPECT_EQ (c.expected, VorelPanelCanvas::snapToStep (c.v, c.step)) << c.v << " step " << c.step;
}

TEST_F (ComponentCanvasEditing, ALassoSelectsTheComponentsOfTheCurrentLayerItTouches)
{
    slider ("a", { 10, 10, 40, 40 });
    slider ("b", { 100, 10, 40, 40 });
    slider ("c", { 10, 100, 40, 40 });

    struct Case { juce::Point<int> from, to; juce::StringArray expected; };
    // In the last case the rectangle runs from 45 to 105 both ways. Slider a ends at 50, b starts
    // at x 100 and c at y 100, so it overlaps each by a 5 by 5 corner.
    const Case cases[] = {
        { { 0, 0 }, { 60, 60 }, { "a" } },
        { { 0, 0 }, { 120, 20 }, { "a", "b" } },
        { { 160, 160 }, { 5, 5 }, { "a", "b", "c" } },      // drawn backwards
        { { 200, 200 }, { 300, 300 }, {} },
        { { 45, 45 }, { 105, 105 }, { "a", "b", "c" } },    // corners are enough
    };

    for (const auto& c : cases)
    {
        // The offset is negative for a lasso drawn backwards, here (-155, -155). The selection is
        // not cleared between cases, so the empty case, coming after one that selected all three,
        // also shows that a new lasso replaces the old selection.
        drag (layer(), c.from, c.to - c.from);
        EXPECT_EQ (c.expected, selectedNames()) << c.from.toString() << " to " << c.to.toString();
    }

    // A press on the empty canvas clears the selection.
    const auto time = ++nextEventTime;
    // Checked between press and release, as it is the press that clears. The last lasso left three
    // sliders selected, so there is something to clear, and (300, 300) lies outside all of them.
    canvas.mouseDown (event (layer(), { 300, 300 }, juce::ModifierKeys::leftButtonModifier, { 300, 300 }, time));
    EXPECT_TRUE (selectedNames().isEmpty());
    canvas.mouseUp (event (layer(), { 300, 300 }, {}, { 300, 300 }, time));
}

TEST_F (ComponentCanvasEditing, ALassoOverAHiddenLayerSelectsNothingFromIt)
{
    // Made before the second layer exists. Both sliders get the same bounds, so the lasso
    // rectangle covers both and only their layers can tell them apart.
    slider ("below", { 10, 10, 40, 40 });
    auto* top = canvas.addLayer ({});
    canvas.sortLayers();
    top->setProperty (Ids::uiPanelCanvasLayerVisibility, false, false);
    auto& hidden = add (Ids::uiSlider);
    canvas.addComponentToLayer (&hidden, top);
    hidden.setBounds (10, 10, 40, 40);

    drag (layer(), { 0, 0 }, { 100, 100 });
    EXPECT_EQ (juce::StringArray ({ "below" }), selectedNames());
}

TEST_F (ComponentCanvasEditing, DragsFollowSnapShiftCtrlAndLocks)
{
    const juce::ModifierKeys none, shift (juce::ModifierKeys::shiftModifier);

    // A case gives the snap and lock settings, the keys at the press and during the drag, whether
    // both sliders are selected beforehand, the offset, the second one's start, and where both
    // must end.
    struct Case
    {
        const char* what;
        bool snap; int snapSize; juce::ModifierKeys atPress, whileDragging; bool secondSelected, secondLocked, panelLock;
        juce::Point<int> offset, secondFrom;
        juce::Point<int> firstAt, secondAt;
    };

    // The first starts at (13, 20) and is the one pressed, 5 pixels inside it.
    const Case cases[] = {
        { "one, no snap",              false, 8, none,  none,  false, false, false, { 2, 3 },   { 100, 60 }, { 15, 23 }, { 100, 60 } },
        { "one, snap +2",              true,  8, none,  none,  false, false, false, { 2, 0 },   { 100, 60 }, { 16, 24 }, { 100, 60 } },
        { "one, snap -2",              true,  8, none,  none,  false, false, false, { -2, 0 },  { 100, 60 }, { 8, 24 },  { 100, 60 } },
        { "snap size 0",               true,  0, none,  none,  false, false, false, { 2, 0 },   { 100, 60 }, { 15, 20 }, { 100, 60 } },
        { "two, a plain press",        false, 8, none,  none,  true,  false, false, { 30, 30 }, { 100, 60 }, { 43, 50 }, { 100, 60 } },
        { "two, shift let go",         false, 8, shift, none,  true,  false, false, { 30, 30 }, { 100, 60 }, { 13, 20 }, { 100, 60 } },
        { "two with shift",            false, 8, shift, shift, true,  false, false, { 30, 5 },  { 100, 60 }, { 43, 25 }, { 130, 65 } },
        { "two, snapped delta",        true,  8, shift, shift, true,  false, false, { 2, 2 },   { 101, 63 }, { 16, 24 }, { 104, 64 } },
        { "locked one stays",          false, 8, shift, shift, true,  true,  false, { 30, 5 },  { 100, 60 }, { 43, 25 }, { 100, 60 } },
        { "panel lock",                false, 8, none,  none,  false, false, true,  { 30, 5 },  { 100, 60 }, { 13, 20 }, { 100, 60 } },
    };

    for (const auto& c : cases)
    {
        // Both sliders are made anew for each case and removed at its end, so every case starts
        // from the same place under the same names.
        auto& first = slider ("first", { 13, 20, 40, 40 });
        auto& second = slider ("second", { c.secondFrom.x, c.secondFrom.y, 40, 40 });
        // Every setting is written in every case, also when off, because the editor keeps its
        // properties from one case to the next.
        editor.setProperty (Ids::uiPanelSnapActive, c.snap, false);
        editor.setProperty (Ids::uiPanelSnapSize, c.snapSize, false);
        editor.setProperty (Ids::uiPanelLock, c.panelLock, false);
        second.setProperty (Ids::componentIsLocked, c.secondLocked, false);

        // Starts each case without a selection, so that secondSelected alone decides whether the
        // two are selected before the press.
        editor.getSelection()->deselectAll();

        if (c.secondSelected)
        {
            editor.getSelection()->addToSelection (&first);
            editor.getSelection()->addToSelection (&second);
        }

        // A shift press keeps the selection; a plain press makes the pressed one the selection.
        drag (first, { 5, 5 }, c.offset, c.atPress, c.whileDragging);

        EXPECT_EQ (c.firstAt, first.getPosition()) << c.what;
        EXPECT_EQ (c.secondAt, second.getPosition()) << c.what;

        editor.getSelection()->deselectAll();
        canvas.removeWithMembers ({ &first, &second });
    }
}

TEST_F (ComponentCanvasEditing, APlainClickOnOneOfSeveralSelectsItAloneAndCtrlTogglesIt)
{
    auto& a = slider ("a", { 10, 10, 40, 40 });
    auto& b = slider ("b", { 100, 10, 40, 40 });
    editor.getSelection()->addToSelection (&a);
    editor.getSelection()->addToSelection (&b);

    // A zero offset makes this a click. The plain press drops a from the selection although b was
    // already in it.
    drag (b, { 5, 5 }, { 0, 0 });
    EXPECT_EQ (juce::StringArray ({ "b" }), selectedNames());

    // Ctrl adds a component that is not selected and takes out one that is, so a joins b here and
    // the next click removes b.
    drag (a, { 5, 5 }, { 0, 0 }, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (juce::StringArray ({ "a", "b" }), selectedNames());
    drag (b, { 5, 5 }, { 0, 0 }, juce::ModifierKeys::ctrlModifier);
    EXPECT_EQ (juce::StringArray ({ "a" }), selectedNames());
}

// A canvas that listens to nested components can be handed one press more than once. Handling both
// calls would toggle a on and then off, leaving the selection empty.
TEST_F (ComponentCanvasEditing, OnePhysicalPressIsHandledOnce)
{
    auto& a = slider ("a", { 10, 10, 40, 40 });
    auto& b = slider ("b", { 100, 10, 40, 40 });
    const auto time = ++nextEventTime;
    const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);

    // The same press through two listeners: toggled once, not twice.
    canvas.mouseDown (event (a, { 5, 5 }, ctrl, { 5, 5 }, time));
    canvas.mouseDown (event (a, { 5, 5 }, ctrl, { 5, 5 }, time));
    canvas.mouseUp (event (a, { 5, 5 }, {}, { 5, 5 }, time));
    EXPECT_EQ (juce::StringArray ({ "a" }), selectedNames());
    juce::ignoreUnused (b);
}

// Locks hold against the mouse but not against the arrow keys: b is locked itself and the panel
// lock is on, yet both sliders move by one pixel. An arrow together with shift, ctrl or alt moves
// nothing.
TEST_F (ComponentCanvasEditing, ArrowKeysNudgeTheSelectionEvenWhenLocked)
{
    auto& a = slider ("a", { 10, 10, 40, 40 });
    auto& b = slider ("b", { 100, 10, 40, 40 });
    b.setProperty (Ids::componentIsLocked, true, false);
    editor.setProperty (Ids::uiPanelLock, true, false);
    editor.getSelection()->addToSelection (&a);
    editor.getSelection()->addToSelection (&b);

    struct Case { juce::KeyPress key; juce::Point<int> move; };
    const Case cases[] = {
        { juce::KeyPress (juce::KeyPress::upKey), { 0, -1 } },
        { juce::KeyPress (juce::KeyPress::downKey), { 0, 1 } },
        { juce::KeyPress (juce::KeyPress::leftKey), { -1, 0 } },
        { juce::KeyPress (juce::KeyPress::rightKey), { 1, 0 } },
        { juce::KeyPress (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0), { 0, 0 } },
        { juce::KeyPress (juce::KeyPress::leftKey, juce::ModifierKeys::ctrlModifier, 0), { 0, 0 } },
        { juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::altModifier, 0), { 0, 0 } },
    };

    for (const auto& c : cases)
    {
        // Positions are read again for each key, since the moves add up over the cases.
        const auto before = a.getPosition();
        const auto beforeB = b.getPosition();
        // The canvas returns false even for an arrow that moved something, which in JUCE means
        // that the key was not consumed and may go on to other handlers.
        EXPECT_FALSE (canvas.keyPressed (c.key, &layer())) << c.key.getTextDescription();
        EXPECT_EQ (before + c.move, a.getPosition()) << c.key.getTextDescription();
        EXPECT_EQ (beforeB + c.move, b.getPosition()) << c.key.getTextDescription();
    }

    // Keys other than the arrows are not used outside edit mode.
    setEditMode (false);
    // Both sliders are still selected here, so a Delete that was taken would have removed a.
    EXPECT_FALSE (canvas.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), &layer()));
    EXPECT_NE (nullptr, byName ("a"));
}

TEST_F (ComponentCanvasEditing, AMoveIsOneUndoStepThatUndoesAndRedoes)
{
    auto& a = slider ("a", { 10, 10, 40, 40 });
    auto& b = slider ("b", { 100, 10, 40, 40 });
    // With snapping off the offset applies as it is: (10, 10) plus (20, 7) is (30, 17).
    editor.setProperty (Ids::uiPanelSnapActive, false, false);
    // Making the sliders leaves messages pending. They are delivered before the history is marked
    // clean, and the loop runs again afterwards so that the panel has heard of the clean state
    // before it is asked.
    VorelTest::runMessageLoopUntilIdle();
    panel.getUndoManager()->markClean();
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_FALSE (panel.hasChangedSinceSaved());
    editor.getSelection()->addToSelection (&a);
    editor.getSelection()->addToSelection (&b);

    // Shift at the press keeps both selected and during the drag moves both. The whole gesture
    // makes one history entry, which is why a single undo below brings back both sliders.
    drag (a, { 5, 5 }, { 20, 7 }, juce::ModifierKeys::shiftModifier);
    ASSERT_EQ (juce::Point<int> (30, 17), a.getPosition());
    EXPECT_EQ (juce::String ("Move multiple"), panel.getUndoManager()->getUndoDescription());

    // The history tells the panel of the change by its (asynchronous) change message.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_TRUE (panel.hasChangedSinceSaved());

    ASSERT_TRUE (panel.getUndoManager()->undo());
    // The positions are back as soon as undo returns; only the panel's changed state waits for the
    // message loop.
    EXPECT_EQ (juce::Point<int> (10, 10), a.getPosition());
    EXPECT_EQ (juce::Point<int> (100, 10), b.getPosition());
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_FALSE (panel.hasChangedSinceSaved()) << "undoing the only move leaves the panel as saved";

    ASSERT_TRUE (panel.getUndoManager()->redo());
    EXPECT_EQ (juce::Point<int> (30, 17), a.getPosition());
    EXPECT_EQ (juce::Point<int> (120, 17), b.getPosition());
}

TEST_F (ComponentCanvasEditing, ADeleteIsUndoneWithTheModulatorsMidiAndValue)
{
    auto& a = slider ("cutoff", { 10, 10, 40, 40 });
    a.getOwner().getMidiMessage()->getMessageTree().setProperty (Ids::midiMessageType, 0, nullptr);
    a.getOwner().getMidiMessage()->getMessageTree().setProperty (Ids::midiMessageVorelNumber, 74, nullptr);
    a.getOwner().getProcessor().setValue (93, changedByGUI, true, true);
    VorelTest::runMessageLoopUntilIdle();
    slider ("keep", { 100, 10, 40, 40 });
    // A ValueTree refers to shared data, so a plain assignment would still point at the
    // modulator's own tree. The deep copy keeps the MIDI settings as they were before the delete.
    const auto midiBefore = a.getOwner().getMidiMessage()->getMessageTree().createCopy();

    editor.getSelection()->addToSelection (&a);
    EXPECT_TRUE (canvas.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey), &layer()));
    EXPECT_EQ (nullptr, panel.getModulatorByName ("cutoff"));
    EXPECT_EQ (juce::String ("Delete"), panel.getUndoManager()->getUndoDescription());

    ASSERT_TRUE (panel.getUndoManager()->undo());
    VorelTest::runMessageLoopUntilIdle();
    // Looked up by name again, because the reference taken before the delete must not be used once
    // its component has been removed.
    auto* back = panel.getModulatorByName ("cutoff");
    ASSERT_NE (nullptr, back);
    ASSERT_NE (nullptr, back->getComponent());
    EXPECT_EQ (juce::Rectangle<int> (10, 10, 40, 40), back->getComponent()->getBounds());
    // The parent is checked as well as the bounds: the slider has to return to the layer it was
    // deleted from.
    EXPECT_EQ (&layer(), back->getComponent()->getParentComponent());
    EXPECT_EQ (93, back->getValue());
    EXPECT_TRUE (midiBefore.isEquivalentTo (back->getMidiMessage()->getMessageTree())) << back->getMidiMessage()->getMessageTree().toXmlString();

    ASSERT_TRUE (panel.getUndoManager()->redo());
    EXPECT_EQ (nullptr, panel.getModulatorByName ("cutoff"));
    // The redo takes away only what the first delete took; the slider that was never selected
    // stays.
    EXPECT_NE (nullptr, panel.getModulatorByName ("keep"));
}

TEST_F (ComponentCanvasEditing, DeleteWithShiftIsNotUsed)
{
    auto& a = slider ("a", { 10, 10, 40, 40 });
    editor.getSelection()->addToSelection (&a);
    EXPECT_FALSE (canvas.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey, juce::ModifierKeys::shiftModifier, 0), &layer()));
    EXPECT_NE (nullptr, byName ("a"));
}

// The box around (0, 0, 10, 10) and (50, 5, 20, 20) runs from 0 to 70 across and from 0 to 25
// down. Aligned to the bottom, the first moves to 25 - 10 = 15; aligned to the right, to 70 - 10 =
// 60. The second already touches both of those edges and stays. Each command changes one axis only
// and leaves the sizes alone.
TEST_F (ComponentCanvasEditing, AlignMovesTheSelectionToItsBoundingBox)
{
    struct Case { int id; juce::Point<int> first, second; };
    const Case cases[] = {
        { 2054, { 0, 0 }, { 50, 0 } },      // top
        { 2055, { 0, 0 }, { 0, 5 } },       // left
        { 2056, { 0, 15 }, { 50, 5 } },     // bottom
        { 2057, { 60, 0 }, { 50, 5 } },     // right
    };

    for (const auto& c : cases)
    {
        auto& a = slider ("a", { 0, 0, 10, 10 });
        auto& b = slider ("b", { 50, 5, 20, 20 });
        editor.getSelection()->addToSelection (&a);
        editor.getSelection()->addToSelection (&b);
        canvas.alignSelection (c.id);
        EXPECT_EQ (c.first, a.getPosition()) << c.id;
        EXPECT_EQ (c.second, b.getPosition()) << c.id;
        EXPECT_EQ (juce::Point<int> (10, 10), juce::Point<int> (a.getWidth(), a.getHeight()));
        canvas.removeWithMembers ({ &a, &b });
    }
}

TEST_F (ComponentCanvasEditing, ReplacingATypeKeepsThePropertiesBothTypesKnow)
{
    auto& old = slider ("knob", { 30, 40, 64, 64 });
    old.setProperty (Ids::componentVisibleName, "Cutoff", false);
    old.setProperty (Ids::uiSliderMin, 3, false);
    // The modulator outlives the exchange while its component is replaced, so the test holds on to
    // the modulator and asks it for the new component afterwards.
    auto& modulator = old.getOwner();

    canvas.replaceComponentType (&modulator, Ids::uiButton.toString());
    auto* button = modulator.getComponent();
    ASSERT_NE (nullptr, button);
    EXPECT_EQ (Ids::uiButton.toString(), button->getProperty (Ids::uiType).toString());
    EXPECT_EQ (juce::String ("30 40 64 64"), button->getProperty (Ids::componentRectangle).toString());
    EXPECT_EQ (juce::String ("Cutoff"), button->getProperty (Ids::componentVisibleName).toString());
    // The visible name and the rectangle are carried over because a button has them too; a
    // property that only the slider knows is dropped, not kept unused in the tree.
    EXPECT_FALSE (button->getObjectTree().hasProperty (Ids::uiSliderMin)) << "a button has no slider range";
    EXPECT_EQ (&layer(), button->getParentComponent());
}

TEST_F (ComponentCanvasEditing, AComponentFileReadsBackAsTheSameTree)
{
    auto& a = slider ("cutoff", { 10, 10, 40, 40 });
    a.setProperty (Ids::componentVisibleName, "Cut off", false);
    VorelTest::TemporaryFolder folder;
    const auto file = folder.folder.getChildFile ("cutoff.component");
    auto* dialogs = &VorelTest::installAnsweringDialogs();
    // The answer for the file dialog has to be queued before the export asks for it. It ends in
    // .txt to show that the export replaces the extension.
    dialogs->files.push_back (folder.folder.getChildFile ("knob.txt"));

    canvas.exportComponent (&a);
    const auto written = folder.folder.getChildFile ("knob.component");
    ASSERT_TRUE (written.existsAsFile()) << "the extension becomes .component";
    EXPECT_FALSE (folder.folder.getChildFile ("knob.txt").exists());

    const auto read = VorelPanelCanvas::readComponentFile (written);
    ASSERT_TRUE (read.isValid());

    // A component file from someone else is outside input: a count the bytes cannot hold, a
    // nesting deeper than the readers may recurse, or a cut stream gives no tree.
    juce::MemoryBlock whole;
    written.loadFileAsData (whole);
    juce::MemoryOutputStream deep;
    // Each round writes one level in the ValueTree stream format: the type name, a count of 0
    // properties and a count of 1 child, which is the next round. A reader that recursed without a
    // limit would need a stack frame for each of the 100000 levels.
    for (int i = 0; i < 100000; ++i)
    {
        deep.writeString ("modulator");
        deep.writeCompressedInt (0);
        deep.writeCompressedInt (1);
    }
    // In order: half of the written file, a node that claims 2147483647 properties with no bytes
    // after the count, and the deep nesting from above.
    const juce::MemoryBlock hostile[] =
    {
        juce::MemoryBlock (whole.getData(), whole.getSize() / 2),
        [] { juce::MemoryOutputStream o; o.writeString ("modulator"); o.writeCompressedInt (0x7fffffff); return o.getMemoryBlock(); }(),
        deep.getMemoryBlock(),
    };
    for (const auto& bytes : hostile)
    {
        const auto bad = folder.folder.getChildFile ("bad.component");
        ASSERT_TRUE (bad.replaceWithData (bytes.getData(), bytes.getSize()));
        EXPECT_FALSE (VorelPanelCanvas::readComponentFile (bad).isValid()) << bytes.getSize();
    }
    EXPECT_TRUE (read.isEquivalentTo (a.getOwner().getObjectTree()));

    // Comparing the bytes is stricter than isEquivalentTo, which does not mind the order of the
    // properties; the streams match only if that order survived as well.
    juce::MemoryOutputStream original, again;
    a.getOwner().getObjectTree().writeToStream (original);
    read.writeToStream (again);
    EXPECT_EQ (original.getMemoryBlock(), again.getMemoryBlock());

    // The folder goes to the application's settings, not into the panel.
    EXPECT_EQ (folder.folder.getFullPathName(), fixture.manager->getManagerTree().getProperty (Ids::lastBrowsedComponentDir).toString());
    EXPECT_EQ (juce::String(), editor.getProperty (Ids::lastBrowsedComponentDir).toString());

    // Dropping it (extension in capitals) adds a modulator of a new name at the drop point.
    const auto upper = folder.folder.getChildFile ("COPY.COMPONENT");
    ASSERT_TRUE (written.copyFileTo (upper));
    // The second path names a file that does not exist and has another extension; it must not keep
    // the first from being added.
    canvas.filesDropped ({ upper.getFullPathName(), folder.folder.getChildFile ("none.panelz").getFullPathName() }, 200, 150);
    // The exported slider is still in the panel under its own name, so the copy needs a new one.
    // Either way of joining the number is accepted.
    auto* dropped = panel.getModulatorByName ("cutoff-1") != nullptr ? panel.getModulatorByName ("cutoff-1")
                                                                     : panel.getModulatorByName ("cutoff1");
    ASSERT_NE (nullptr, dropped) << panel.getModulatorByIndex (panel.getNumModulators() - 1)->getName();
    EXPECT_EQ (juce::Point<int> (200, 150), dropped->getComponent()->getPosition());
    EXPECT_EQ (juce::String ("Cut off"), dropped->getComponent()->getProperty (Ids::componentVisibleName).toString());

    // A file that holds no tree adds nothing.
    const auto broken = folder.folder.getChildFile ("broken.component");
    broken.replaceWithText ("not a tree");
    // The count is taken after the successful drop, so any modulator made from the unreadable file
    // would show.
    const int before = panel.getNumModulators();
    canvas.filesDropped ({ broken.getFullPathName() }, 0, 0);
    EXPECT_EQ (before, panel.getNumModulators());
    juce::ignoreUnused (file);
}

TEST_F (ComponentCanvasEditing, ADroppedImageIsNamedByItsFileNameWithoutFolderOrExtension)
{
    struct Case { const char* path; const char* name; };
    // The path is handled as text, and none of these files needs to exist. Slashes and backslashes
    // both end a folder, only the last extension is cut, so knob.v2.jpg keeps its v2, and a dot at
    // the very start belongs to the name.
    const Case cases[] = { { "/home/u/pics/dial.png", "dial" }, { "C:\\pics\\knob.v2.jpg", "knob.v2" },
                           { "/x/.hidden", ".hidden" }, { "/x/plain", "plain" } };

    for (const auto& c : cases)
        EXPECT_EQ (juce::String (c.name), VorelPanelCanvas::resourceNameForFile (c.path)) << c.path;
}

TEST_F (ComponentCanvasEditing, RemovingALayerMovesItsComponentsToAnotherLayer)
{
    auto* bottom = canvas.getLayerFromArray (0);
    auto* top = canvas.addLayer ({});
    canvas.sortLayers();
    auto& a = slider ("a", { 10, 10, 40, 40 });
    // Makes sure that the slider sits on the layer about to be removed; otherwise the checks after
    // the removal would prove nothing.
    ASSERT_EQ (top, a.getParentComponent());

    canvas.removeLayer (top);
    EXPECT_EQ (1, canvas.getNumLayers());
    EXPECT_EQ (bottom, a.getParentComponent());
    // Parent and stored layer uid have to change together, as the component records in its own
    // property which layer it belongs to.
    EXPECT_EQ (bottom->getProperty (Ids::uiPanelCanvasLayerUid).toString(), a.getProperty (Ids::componentLayerUid).toString());

    // The last layer stays.
    canvas.removeLayer (bottom);
    EXPECT_EQ (1, canvas.getNumLayers());
    EXPECT_EQ (bottom, a.getParentComponent());
}

TEST_F (ComponentCanvasEditing, TheLayerListEditsTheCanvasLayers)
{
    // The list gets a function that returns the canvas, not the canvas itself, and so can ask for
    // it when it needs it.
    VorelPanelLayerList list ([this] { return &canvas; }, nullptr);
    list.setSize (400, 300);
    EXPECT_EQ (juce::String ("Panel layers"), list.getContentName());
    EXPECT_EQ (1, list.getNumRows());

    // Item 2 adds a layer, so two calls bring the one row to three. Further down, item 5 moves the
    // selected row down and item 3 removes it.
    list.menuItemSelected (2, 1);
    list.menuItemSelected (2, 1);
    ASSERT_EQ (3, list.getNumRows());
    // A list box only has components for the rows it shows, so it is updated and laid out before a
    // row's component is asked for.
    list.getListBox().updateContent();
    list.resized();

    // Move down on row 0 moves the first layer to the second place and selects row 1.
    auto* first = canvas.getLayerFromArray (0);
    list.getListBox().selectRow (0);
    list.menuItemSelected (5, 1);
    EXPECT_EQ (first, canvas.getLayerFromArray (1));
    // The selection follows the moved layer, so repeating the command would go on moving the same
    // one.
    EXPECT_EQ (1, list.getListBox().getSelectedRow());

    // Move down on the last row changes nothing.
    list.getListBox().selectRow (2);
    auto* last = canvas.getLayerFromArray (2);
    list.menuItemSelected (5, 1);
    EXPECT_EQ (last, canvas.getLayerFromArray (2));
    EXPECT_EQ (2, list.getListBox().getSelectedRow());

    // A row's edits go into its layer.
    auto* item = dynamic_cast<VorelPanelLayerListItem*> (list.getListBox().getComponentForRowNumber (1));
    ASSERT_NE (nullptr, item);
    // The synchronous notification runs the label's listeners before setText returns, so the layer
    // can be looked up by its new name straight away. The colour below is read only after the
    // message loop has run.
    item->getNameLabel().setText ("Knobs", juce::sendNotificationSync);
    EXPECT_EQ (item->getLayer(), canvas.getLayerByName ("Knobs"));
    item->getColourEditor().setColour (juce::Colour (0xff123456), true);
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (juce::String ("ff123456"), item->getLayer()->getProperty (Ids::uiPanelCanvasLayerColour).toString());
    item->getVisibilityButton().setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE ((bool) item->getLayer()->getProperty (Ids::uiPanelCanvasLayerVisibility));
    EXPECT_FALSE (item->getLayer()->isVisible());

    // Remove without a selected row removes nothing; with one, that row's layer.
    list.getListBox().deselectAllRows();
    // With no row selected the command must not fall back to some other row, so the count stays at
    // three.
    list.menuItemSelected (3, 1);
    EXPECT_EQ (3, canvas.getNumLayers());
    list.getListBox().selectRow (1);
    list.menuItemSelected (3, 1);
    EXPECT_EQ (2, canvas.getNumLayers());
    EXPECT_EQ (nullptr, canvas.getLayerByName ("Knobs"));
}

// A row's colour is the program's colour field: it shows the layer's colour as eight digits, and a
// colour picked in its selector or typed into it lands in the layer, which repaints in it.
TEST_F (ComponentCanvasEditing, ALayerRowsColourFieldWritesTheLayersColour)
{
    VorelPanelLayerList list ([this] { return &canvas; }, nullptr);
    list.setSize (400, 300);
    list.getListBox().updateContent();
    list.resized();
    auto* item = dynamic_cast<VorelPanelLayerListItem*> (list.getListBox().getComponentForRowNumber (0));
    ASSERT_NE (nullptr, item);
    auto& field = item->getColourEditor();
    auto* layer = item->getLayer();
    ASSERT_NE (nullptr, layer);
    EXPECT_EQ (juce::String ("00000000"), field.getLabel().getText()) << "a new layer's 0x000000";

    const auto layerPixel = [layer]
    {
        // Draws a single pixel of the layer near its lower right corner, where this test has put
        // no component, so what comes back is the layer's own fill.
        return layer->createComponentSnapshot ({ 590, 390, 1, 1 }, false).getPixelAt (0, 0).getARGB();
    };

    {
        VorelColourSelectorComp popup (field, true);
        // The selector reports the colour asynchronously, so field and layer have it only once the
        // message loop has run. The layer stores the digits in lower case and the field shows them
        // in capitals.
        popup.getSelector().setCurrentColour (juce::Colour (0xff123456), juce::sendNotificationAsync);
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (juce::String ("ff123456"), layer->getProperty (Ids::uiPanelCanvasLayerColour).toString());
        EXPECT_EQ (juce::String ("FF123456"), field.getLabel().getText());
        EXPECT_EQ (0xff123456, layerPixel());
    }

    // Typed digits: eight, or fewer for a colour with leading zeros.
    const struct { const char* typed; const char* stored; juce::uint32 argb; } cases[] = {
        { "ff00ff00", "ff00ff00", 0xff00ff00 }, { "0000ff", "ff", 0x000000ff } };

    for (const auto& c : cases)
    {
        field.getLabel().setText (c.typed, juce::sendNotificationSync);
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (juce::String (c.stored), layer->getProperty (Ids::uiPanelCanvasLayerColour).toString()) << c.typed;
        EXPECT_EQ (c.argb, field.getColour().getARGB()) << c.typed;
    }
}

TEST_F (ComponentCanvasEditing, ZoomStaysWithinItsBoundsAndKeepsTheAnchoredPoint)
{
    auto& view = *editor.getPanelViewport();
    view.setBounds (0, 0, 300, 200);
    canvas.setBounds (0, 0, 600, 400);

    struct Case { double zoom; double expected; };
    // The bounds 0.01 and 10 are themselves allowed. A value outside them is not pulled to the
    // nearer bound: 0.005 and 12 both read back as 1.
    const Case cases[] = { { 0.005, 1.0 }, { 12.0, 1.0 }, { 0.01, 0.01 }, { 10.0, 10.0 }, { 1.0, 1.0 } };

    for (const auto& c : cases)
    {
        editor.setProperty (Ids::uiPanelZoom, c.zoom, false);
        EXPECT_DOUBLE_EQ (c.expected, view.getZoom()) << c.zoom;
    }

    // The canvas point under the anchor stays under it.
    auto& viewport = view.getViewport();
    const juce::Point<int> anchor (100, 80);
    // Records which canvas point lies under the anchor before the zoom. From an unscrolled view at
    // zoom 1 that is (100, 80); at zoom 2 the point lies at (200, 160), so the view has to scroll
    // by (100, 80) to keep it in place.
    const auto before = canvas.getLocalPoint (&viewport, anchor.toFloat());
    view.setZoom (2.0, anchor);
    // The magnifier takes the scaled size; where it lies is the scroll position, minus the view's.
    EXPECT_EQ (juce::Point<int> (1200, 800), juce::Point<int> (view.getMagnifier()->getWidth(), view.getMagnifier()->getHeight()));
    EXPECT_EQ (-viewport.getViewPosition(), view.getMagnifier()->getPosition());
    // The scroll position is in whole pixels, and at zoom 2 one pixel is half a canvas unit, hence
    // the tolerance of 0.6.
    EXPECT_NEAR (before.x, canvas.getLocalPoint (&viewport, anchor.toFloat()).x, 0.6);
    EXPECT_NEAR (before.y, canvas.getLocalPoint (&viewport, anchor.toFloat()).y, 0.6);

    // Near the top-left corner the view cannot move below 0.
    view.setZoom (1.0, { 0, 0 });
    viewport.setViewPosition (0, 0);
    // At half size the canvas point (10, 10) lies at (5, 5). Keeping it under the anchor would
    // take a scroll position of -5, so it stops at 0.
    view.setZoom (0.5, { 10, 10 });
    EXPECT_EQ (juce::Point<int> (0, 0), viewport.getViewPosition());

    // Ctrl and the wheel zoom by a tenth without writing uiPanelZoom.
    view.setZoom (1.0, { 0, 0 });
    const double stored = (double) editor.getProperty (Ids::uiPanelZoom);
    juce::MouseWheelDetails forward { 0.0f, 0.5f, false, false, false };
    juce::MouseWheelDetails sideways { 0.5f, 0.0f, false, false, false };
    // Moving forward multiplies the zoom by 1.1. The sideways event after it has no vertical
    // movement and counts as backward, multiplying by 0.9, so the zoom ends at 0.99 and not back
    // at 1.
    viewport.mouseWheelMove (event (viewport, { 10, 10 }, juce::ModifierKeys::ctrlModifier, { 10, 10 }, ++nextEventTime), forward);
    EXPECT_DOUBLE_EQ (1.1, view.getZoom());
    viewport.mouseWheelMove (event (viewport, { 10, 10 }, juce::ModifierKeys::ctrlModifier, { 10, 10 }, ++nextEventTime), sideways);
    EXPECT_DOUBLE_EQ (1.1 * 0.9, view.getZoom());
    EXPECT_DOUBLE_EQ (stored, (double) editor.getProperty (Ids::uiPanelZoom));

    // Arrow keys never scroll the view.
    EXPECT_FALSE (viewport.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
}
