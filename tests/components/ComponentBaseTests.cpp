/*
 * Checks what VorelComponent does without any control: the defaults it writes, label layout, size
 * snapping, value text, effects, visibility, enabling, cursors, script hooks and undo. The tests
 * build a bare subclass on the fixture's modulator, set properties through the component and read
 * back bounds, label, children or the property tree straight away, with no message loop in
 * between. Two of them look at a component that was built but not restored, to see what
 * construction alone leaves behind. The undo test takes a real slider from the panel instead,
 * since it follows a drag of the frame into the panel's history.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelComponentResizableBorder.h"
#include "components/VorelComponentSelection.h"
#include "panel/VorelPanelUndoManager.h"

namespace
{
    // The base class alone: a widget with no control of its own.
    struct Plain : public VorelComponent
    {
        Plain (VorelModulator& owner, VorelCanvasOwner& canvasOwner) : VorelComponent (owner, canvasOwner) {}
        // The send flag is ignored and the number is kept unclamped, so a test can hold values
        // outside 0 to 127, NaN included.
        void setComponentValue (double v, bool) override                { value = v; }
        double getComponentValue() override                             { return value; }
        double getComponentMaxValue() override                          { return 127.0; }
        void customLookAndFeelChanged (juce::LookAndFeel_V2*) override  {}
        double value = 0.0;
    };

    // googletest builds a new fixture object for each test, so panel, editor and modulator start
    // afresh and nothing set in one test reaches the next.
    struct ComponentBase : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        // Initialised after the PanelCanvas base, which must already hold the panel. Components
        // from makePlain all share this owner, even when a test makes several in a loop.
        VorelModulator& modulator = *panel.createNewModulator (Ids::uiCustomComponent);

        // A restored plain component of that size.
        std::unique_ptr<Plain> makePlain (int w = 100, int h = 100)
        {
            auto plain = std::make_unique<Plain> (modulator, panel);
            // A newly built component reports isRestoring(), so the restore comes first, with an
            // empty tree for nothing saved; size and properties follow only after it.
            plain->restoreState ({});
            plain->setSize (w, h);
            return plain;
        }
    };
}

TEST_F (ComponentBase, FreshComponentWritesItsDefaultsInOrderAndShowsTheModulatorName)
{
    // Set before the component exists, so the label can only have the text if construction reads
    // the name from the modulator.
    modulator.setProperty (Ids::name, "cutoff", false);
    Plain plain (modulator, panel);

    // The order is part of what is checked: it is the order in which the properties would be
    // written out. A new default has to be entered here at the place where the component sets it.
    const juce::Identifier expected[] =
    {
        Ids::componentLabelPosition, Ids::componentLabelJustification, Ids::componentLabelHeight,
        Ids::componentLabelWidth, Ids::componentLabelVisible, Ids::componentLabelAlwaysOnTop, Ids::componentSentBack,
        Ids::componentLabelColour, Ids::componentLabelFont, Ids::componentVisibleName, Ids::componentMouseCursor,
        Ids::componentGroupName, Ids::componentGroupped, Ids::componentSnapSize, Ids::componentIsLocked,
        Ids::componentDisabled, Ids::componentRadioGroupId, Ids::componentRadioGroupNotifyMidi,
        Ids::componentVisibility, Ids::componentEffect, Ids::componentEffectRadius, Ids::componentEffectColour,
        Ids::componentEffectOffsetX, Ids::componentEffectOffsetY, Ids::componentExcludedFromLabelDisplay,
        Ids::componentValueDecimalPlaces, Ids::componentLuaMouseMoved, Ids::componentLuaMouseDown,
        Ids::componentLuaMouseDrag, Ids::componentLuaMouseDoubleClick
    };

    const auto& tree = plain.getObjectTree();
    // Fatal on a mismatch, because the loop below runs to the tree's count and would otherwise
    // index past the end of the expected array.
    ASSERT_EQ ((int) std::size (expected), tree.getNumProperties());

    for (int i = 0; i < tree.getNumProperties(); ++i)
        EXPECT_EQ (expected[i], tree.getPropertyName (i)) << i;

    EXPECT_EQ (juce::String ("14"), tree.getProperty (Ids::componentLabelHeight).toString());
    EXPECT_EQ (juce::String ("cutoff"), plain.getNameLabel().getText());
    // Nothing has called restoreState here, and construction alone does not end the restoring
    // state.
    EXPECT_TRUE (plain.isRestoring());
    EXPECT_EQ (tree.getParent(), modulator.getObjectTree());
}

// A component restored from a saved one has its properties in the saved order, those its defaults
// do not hold included, so that a panel or a host state saved again gives the same text.
TEST_F (ComponentBase, ARestoredComponentKeepsItsPropertiesInTheSavedOrder)
{
    auto first = makePlain();
    auto& tree = first->getObjectTree();
    // uiType and myNote are not among a fresh component's defaults, so they show whether names
    // unknown to the defaults survive, and in which place.
    tree.setProperty (Ids::uiType, "uiCustomComponent", nullptr);
    tree.setProperty (Ids::componentRectangle, "0 0 64 64", nullptr);
    tree.setProperty ("myNote", "kept", nullptr);
    // A deep copy, cut off from the first component, so nothing that happens to that component
    // later can alter the expected order.
    const auto saved = tree.createCopy();

    // Gets a modulator of its own because the first component is still alive on the fixture's one.
    Plain second (*panel.createNewModulator (Ids::uiCustomComponent), panel);
    second.restoreState (saved);
    const auto& restored = second.getObjectTree();
    ASSERT_EQ (saved.getNumProperties(), restored.getNumProperties());

    for (int i = 0; i < saved.getNumProperties(); ++i)
        EXPECT_EQ (saved.getPropertyName (i), restored.getPropertyName (i)) << i;

    // The saved rectangle must also be applied, not just stored: the bounds follow it without any
    // setSize call.
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 64, 64), second.getBounds());
}

// The defaults are in the tree before the component listens to it; what each means is still shown.
TEST_F (ComponentBase, FreshComponentShowsWhatItsDefaultsMean)
{
    modulator.setProperty (Ids::name, "resonance", false);
    // Deliberately not restored: what the label and the component show below comes from the
    // constructor alone.
    Plain plain (modulator, panel);
    auto& label = plain.getNameLabel();

    EXPECT_EQ (juce::String ("resonance"), label.getText());
    EXPECT_EQ (juce::Justification (juce::Justification::centred), label.getJustificationType());
    EXPECT_EQ (juce::Colour (0xff000000), label.findColour (juce::Label::textColourId));
    // The font is stored as text, so the expected one is made by the panel from the same text
    // rather than spelled out.
    EXPECT_EQ (panel.getCanvasFont (plain.getProperty (Ids::componentLabelFont).toString()), label.getFont());
    EXPECT_EQ (14, label.getHeight());
    EXPECT_TRUE (label.isVisible());
    EXPECT_TRUE (label.isAlwaysOnTop());
    EXPECT_TRUE (plain.getMouseCursor() == juce::MouseCursor::NormalCursor);
    EXPECT_TRUE (label.getMouseCursor() == juce::MouseCursor::NormalCursor);
    EXPECT_TRUE (plain.isVisible());
    EXPECT_EQ (1.0f, plain.getAlpha());
    EXPECT_EQ (nullptr, plain.getComponentEffect());
    EXPECT_TRUE (plain.isEnabled());
}

namespace
{
    // One layout: the three label properties, the component's size w by h, then the expected label
    // bounds and the expected room for the control, both in the component's own coordinates.
    struct LabelCase
    {
        const char* position;
        int labelHeight, labelWidth, w, h;
        juce::Rectangle<int> label, usable;
    };

    // At the top or bottom a label spans the full width and takes its height from the control: in
    // a height of 50, a bottom label of 14 starts at 36. At the sides it is centred vertically,
    // (100 - 14) / 2 = 43, and takes its width: 100 - 30 leaves 70. A label of 130 on the right
    // starts at 100 - 130 = -30, and the room left stops at 0 instead of going negative.
    const LabelCase labelCases[] =
    {
        { "top",    14,  0, 100, 100, { 0,  0, 100, 14 }, { 0, 14, 100, 86 } },
        { "top",     0,  0,  60,  40, { 0,  0,  60, 40 }, { 0, 40,  60,  0 } },   // height 0: the whole height
        { "bottom", 14,  0, 100,  50, { 0, 36, 100, 14 }, { 0,  0, 100, 36 } },
        { "left",   14, 30, 100, 100, { 0, 43,  30, 14 }, { 30, 0,  70, 100 } },
        { "right",  14, 30, 100, 100, { 70, 43, 30, 14 }, { 0,  0,  70, 100 } },
        { "right",  14, 130, 100, 100, { -30, 43, 130, 14 }, { 0, 0,  0, 100 } },  // wider than the component
    };
}

TEST_F (ComponentBase, LabelPositionsAndTheRoomLeftForTheControl)
{
    for (const auto& c : labelCases)
    {
        // A new component for each row, so that no label property carries over from the row
        // before.
        auto plain = makePlain();
        plain->setProperty (Ids::componentLabelPosition, c.position, false);
        // Given as text while the width is given as a number; the layout has to accept both kinds.
        plain->setProperty (Ids::componentLabelHeight, juce::String (c.labelHeight), false);
        plain->setProperty (Ids::componentLabelWidth, c.labelWidth, false);
        plain->setSize (c.w, c.h);

        EXPECT_EQ (c.label, plain->getNameLabel().getBounds()) << c.position << " " << c.labelHeight;
        EXPECT_EQ (c.usable, plain->getUsableRect()) << c.position << " " << c.labelHeight;
    }

    // A hidden label takes no room, whatever height and width its properties still hold: the
    // control gets the full 80 by 30.
    auto hidden = makePlain (80, 30);
    hidden->setProperty (Ids::componentLabelVisible, false, false);
    EXPECT_FALSE (hidden->getNameLabel().isVisible());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 80, 30), hidden->getUsableRect());
}

TEST_F (ComponentBase, SizesSnapToTheStepButPositionsDoNot)
{
    struct Case { int snap, w, h, expectedW, expectedH; };
    // Each side goes to the nearest multiple of the step, halves upwards: 13 / 8 = 1.6 gives 2
    // steps or 16, 12 / 8 = 1.5 also gives 16, 11 / 8 = 1.4 gives 8, and 4 / 8 = 0.5 gives 8. A
    // step of 0 turns snapping off, and a size of 0 stays 0. Against the huge step, 13 and 12 are
    // nearest to zero steps.
    const Case cases[] = { { 8, 13, 12, 16, 16 }, { 8, 11, 4, 8, 8 }, { 0, 13, 12, 13, 12 }, { 5, 0, 0, 0, 0 },
                           { 1000000000, 13, 12, 0, 0 } };   // a huge step from a file neither overflows nor crashes

    for (const auto& c : cases)
    {
        auto plain = makePlain();
        plain->setProperty (Ids::componentSnapSize, c.snap, false);
        // The step has to be set first, as it is applied when the bounds change. The 3 and 5 are
        // no multiples of 8, so a snapped position would show.
        plain->setBounds (3, 5, c.w, c.h);

        EXPECT_EQ (juce::Rectangle<int> (3, 5, c.expectedW, c.expectedH), plain->getBounds()) << c.snap << " " << c.w;
        // The property must hold the size after snapping, or a saved panel would come back with a
        // different one.
        EXPECT_EQ (plain->getBounds().toString(), plain->getProperty (Ids::componentRectangle).toString());
    }

    auto plain = makePlain();
    plain->setProperty (Ids::componentSnapSize, 8, false);
    // Only a move is asked for, yet the size of 100 ends on the step as well: 100 / 8 = 12.5
    // rounds up to 13 steps, which is 104. The position 13, 11 is kept as given.
    plain->setTopLeftPosition (13, 11);
    EXPECT_EQ (juce::String ("13 11 104 104"), plain->getProperty (Ids::componentRectangle).toString());
}

TEST_F (ComponentBase, TheRectanglePropertyPlacesTheComponentUnlessItIsTransformed)
{
    auto plain = makePlain();
    plain->setProperty (Ids::componentRectangle, "10 20 30 40", false);
    EXPECT_EQ (juce::Rectangle<int> (10, 20, 30, 40), plain->getBounds());

    // With a transform in place, changed bounds are no longer written back to the property. The
    // rectangle from before the rotation is kept even though setBounds then asks for 0, 0, 50, 50.
    plain->setTransform (juce::AffineTransform::rotation (0.5f));
    plain->setBounds (0, 0, 50, 50);
    EXPECT_EQ (juce::String ("10 20 30 40"), plain->getProperty (Ids::componentRectangle).toString());
}

TEST_F (ComponentBase, TextForValueUsesTheDecimalPlacesOrTruncates)
{
    struct Case { int decimals; double value; const char* text; };
    // With no decimals the fraction is cut towards zero, so -2.75 gives -2 and not -3; with three
    // the text is padded to 2.750. 1.0e300 is far beyond a 64-bit integer and is held at
    // 9000000000000000000, which still fits, and NaN becomes 0.
    const Case cases[] = { { 0, 2.75, "2" }, { 0, -2.75, "-2" }, { 3, 2.75, "2.750" }, { 0, 1.0e300, "9000000000000000000" },
                           { 0, std::nan (""), "0" } };
    auto plain = makePlain();

    for (const auto& c : cases)
    {
        plain->setProperty (Ids::componentValueDecimalPlaces, c.decimals, false);
        EXPECT_EQ (juce::String (c.text), plain->getTextForValue (c.value)) << c.value;
    }

    // Written to the field directly. The MIDI number is cut as well, not rounded, so 63.9 gives
    // 63, and NaN gives 0.
    plain->value = 63.9;
    EXPECT_EQ (63, plain->getComponentMidiValue());
    plain->value = std::nan ("");
    EXPECT_EQ (0, plain->getComponentMidiValue());
}

TEST_F (ComponentBase, EffectsAreMadeOnceReplacedOrRemovedByName)
{
    auto plain = makePlain();

    plain->setProperty (Ids::componentEffect, "Shadow", false);
    auto* shadow = plain->getComponentEffect();
    ASSERT_NE (nullptr, shadow);
    plain->setProperty (Ids::componentEffectRadius, 4, false);
    // The same address shows that a new radius was applied to the existing shadow, not to a
    // replacement.
    EXPECT_EQ (shadow, plain->getComponentEffect());

    plain->setProperty (Ids::componentEffect, "Glow", false);
    auto* glow = plain->getComponentEffect();
    // From here on the old shadow pointer is no more than an address to compare; it must not be
    // dereferenced.
    EXPECT_NE (shadow, glow);
    plain->setProperty (Ids::componentEffectColour, "0xffff0000", false);   // a new glow object each time
    EXPECT_NE (nullptr, plain->getComponentEffect());

    // An unknown name does not clear the effect; the component still has one afterwards. Removing
    // it takes the name "No Effect".
    plain->setProperty (Ids::componentEffect, "Sparkle", false);
    EXPECT_NE (nullptr, plain->getComponentEffect());

    plain->setProperty (Ids::componentEffect, "No Effect", false);
    EXPECT_EQ (nullptr, plain->getComponentEffect());
}

TEST_F (ComponentBase, HiddenComponentsShowFaintlyInEditModeOnly)
{
    editor.setProperty (Ids::uiPanelInvisibleComponentAlpha, 0.25, false);
    auto plain = makePlain();

    // Edit mode has to be off first, because a component hidden during edit mode stays visible, as
    // the end of this test shows.
    setEditMode (false);
    plain->setProperty (Ids::componentVisibility, false, false);
    EXPECT_FALSE (plain->isVisible());

    // Tells this one component directly that the mode changed. On this path the faint alpha comes
    // from the editor's setting of 0.25.
    plain->panelEditModeChanged (true);
    EXPECT_TRUE (plain->isVisible());
    // The tolerance is needed because JUCE keeps a component's alpha in 8 bits, so 0.25 comes back
    // as a nearby multiple of 1/255.
    EXPECT_NEAR (0.25f, plain->getAlpha(), 0.01f);

    plain->panelEditModeChanged (false);
    EXPECT_FALSE (plain->isVisible());

    // Hidden while already in edit mode: half transparent whatever the editor says, still shown.
    setEditMode (true);
    // Visibility is false from the steps above, and setting an equal value would be no change, so
    // it goes to true before being set to false again.
    plain->setProperty (Ids::componentVisibility, true, false);
    plain->setProperty (Ids::componentVisibility, false, false);
    EXPECT_TRUE (plain->isVisible());
    EXPECT_NEAR (0.5f, plain->getAlpha(), 0.01f);
}

TEST_F (ComponentBase, DisablingReachesEveryChildAndEditModeDisablesOnlyControls)
{
    auto plain = makePlain();
    // Declared after plain and so destroyed before it; a JUCE component takes itself out of its
    // parent when it is destroyed, which leaves no dangling child.
    juce::Label control;
    plain->addAndMakeVisibleChild (&control);

    plain->setProperty (Ids::componentDisabled, true, false);
    EXPECT_FALSE (plain->getNameLabel().isEnabled());
    EXPECT_FALSE (plain->getResizableBorder()->isEnabled());
    EXPECT_FALSE (control.isEnabled());
    // Switched back on so that the edit mode part starts with everything enabled and its results
    // come from the mode alone.
    plain->setProperty (Ids::componentDisabled, false, false);

    // Edit mode switches controls off only when the editor has this option set. The label and the
    // frame stay enabled all the same, and leaving the mode enables the control again.
    editor.setProperty (Ids::uiPanelDisabledOnEdit, true, false);
    plain->panelEditModeChanged (true);
    EXPECT_FALSE (control.isEnabled());
    EXPECT_TRUE (plain->getNameLabel().isEnabled());
    EXPECT_TRUE (plain->getResizableBorder()->isEnabled());
    plain->panelEditModeChanged (false);
    EXPECT_TRUE (control.isEnabled());
}

TEST_F (ComponentBase, CursorNumbersOutsideTheFrameworkRangeGiveTheNormalCursor)
{
    auto plain = makePlain();

    for (int type : { 2, -1, 9999 })
    {
        plain->setProperty (Ids::componentMouseCursor, type, false);
        // A default MouseCursor is the normal arrow too, so the three numbers have one answer: 2
        // by its own meaning, -1 and 9999 because they fall back to it.
        const auto expected = type == 2 ? juce::MouseCursor (juce::MouseCursor::NormalCursor) : juce::MouseCursor();
        EXPECT_TRUE (plain->getMouseCursor() == expected) << type;
    }
}

TEST_F (ComponentBase, MouseHooksCallTheNamedMethodUntilUnbound)
{
    // The counter is a Lua global that does not exist at first: nil or 0 gives 0, so the first
    // press makes it 1.
    addMethod ("onDown", "function onDown (component, event) downs = (downs or 0) + 1 end");
    auto plain = makePlain();
    plain->setProperty (Ids::componentLuaMouseDown, "onDown", false);

    plain->mouseDown (CanvasTest::mouseAt (*plain, { 5.0f, 5.0f }));
    EXPECT_EQ (1.0, luaNumber ("downs"));

    // An empty text keeps the method; a missing name or "-- None" lets presses do nothing.
    plain->setProperty (Ids::componentLuaMouseDown, "", false);
    plain->mouseDown (CanvasTest::mouseAt (*plain, { 5.0f, 5.0f }));
    EXPECT_EQ (2.0, luaNumber ("downs"));

    for (const char* name : { "noSuchMethod", "-- None" })
    {
        // Bound again on each pass, so that it is the name under test that unbinds the method.
        // Without this the second pass would start with no method and prove nothing.
        plain->setProperty (Ids::componentLuaMouseDown, "onDown", false);
        plain->setProperty (Ids::componentLuaMouseDown, name, false);
        plain->mouseDown (CanvasTest::mouseAt (*plain, { 5.0f, 5.0f }));
        EXPECT_EQ (2.0, luaNumber ("downs")) << name;
    }
}

TEST_F (ComponentBase, OnlyTheUsersOwnResizeGoesIntoTheUndoHistory)
{
    auto& slider = add (Ids::uiSlider, 10, 10);
    auto* undo = panel.getUndoManager();
    // Whatever adding the slider recorded is dropped, so that canUndo() below speaks only of the
    // moves made here.
    undo->clearUndoHistory();

    // Code moves it: nothing to undo.
    slider.setBounds (20, 20, 80, 80);
    EXPECT_FALSE (undo->canUndo());

    // The user drags the frame's right edge: one undoable change of the rectangle.
    auto& border = *slider.getResizableBorder();
    border.setVisible (true);
    // Two pixels in from the right side and 40 down, away from the corners, so that the drag
    // changes the width and nothing else.
    const juce::Point<float> edge ((float) border.getWidth() - 2.0f, 40.0f);
    border.mouseDown (CanvasTest::mouseAt (border, edge));
    // Called through the base class; the function is virtual, so the border's own handler still
    // runs. Ten pixels to the right turn the width of 80 into 90.
    static_cast<juce::Component&> (border).mouseDrag (CanvasTest::mouseAt (border, edge + juce::Point<float> (10.0f, 0.0f), edge, true));
    border.mouseUp (CanvasTest::mouseAt (border, edge + juce::Point<float> (10.0f, 0.0f), edge, true));

    EXPECT_EQ (juce::Rectangle<int> (20, 20, 90, 80), slider.getBounds());
    EXPECT_EQ (juce::String ("20 20 90 80"), slider.getProperty (Ids::componentRectangle).toString());
    EXPECT_TRUE (undo->canUndo());

    // This second move by code must not enter the history either. One undo therefore steps back
    // over the drag and gives the width of 80 from before it, not the 90 that this move replaced.
    slider.setBounds (0, 0, 64, 64);
    EXPECT_TRUE (undo->undo());
    EXPECT_EQ (juce::String ("20 20 80 80"), slider.getProperty (Ids::componentRectangle).toString());
}
