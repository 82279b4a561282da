/*
 * Exercises a panel's canvas through two test fixtures. One opens whole panels in a manager, from
 * a saved file or from value trees built in the test, and then looks at the layers, component
 * bounds, undo state and log that result. The other works on a canvas set up by a shared helper,
 * changes the editor's properties and reads back pixels from a snapshot. Properties have to be set
 * before the snapshot is taken, since a pixel tells only about the state at that moment. Two tests
 * call the text parsing functions for justifications and rectangles directly.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelSlider.h"
#include "components/VorelCustomComponent.h"
#include "components/VorelComponentHelpers.h"
#include "panel/VorelPanelUndoManager.h"
#include "application/VorelManager.h"
#include "panel/VorelDocumentPanel.h"
#include "panel/VorelPanelResourceManager.h"

namespace
{
    // A file that can't be parsed gives an invalid tree instead of a failure here. A test that
    // depends on the content should therefore check isValid() or look for something that only the
    // file can supply.
    juce::ValueTree loadFixture (const char* name)
    {
        auto xml = juce::parseXML (VorelTest::getFixture (juce::String ("canvas/") + name));
        return xml != nullptr ? juce::ValueTree::fromXml (*xml) : juce::ValueTree();
    }

    // The index is passed in freely, so a test can give several layers the same one. The
    // properties are set with no undo manager, as the tree is only input for a load.
    juce::ValueTree layerTree (const char* name, const char* uid, int index)
    {
        juce::ValueTree layer (Ids::uiPanelCanvasLayer);
        layer.setProperty (Ids::uiPanelCanvasLayerName, name, nullptr);
        layer.setProperty (Ids::uiPanelCanvasLayerUid, uid, nullptr);
        layer.setProperty (Ids::uiPanelCanvasLayerIndex, index, nullptr);
        return layer;
    }

    // The log capture is declared before the manager's fixture, so it is constructed first and
    // destroyed last. Keep that order, or lines written while the manager starts or shuts down
    // fall outside the capture.
    struct ComponentCanvas : public ::testing::Test
    {
        VorelTest::LogCapture log;
        VorelTest::ManagerFixture fixture;

        // May be called more than once in a test; the panels then belong to the same manager.
        VorelPanel& open (const juce::ValueTree& saved)     { return *fixture.manager->addPanel (saved); }
        // Passing true makes an editor when the panel has none, so this also works after the
        // editor was closed. Passing false only asks, and gives null in that case.
        static VorelPanelCanvas& canvasOf (VorelPanel& p)   { return *p.getEditor (true)->getCanvas(); }

        // Null means that the component exists but lies on no layer. The modulator and its
        // component must exist, since neither is checked before use.
        static juce::Component* parentOf (VorelPanel& p, const char* name)
        {
            return p.getModulatorByName (name)->getComponent()->getParentComponent();
        }
    };

    // The canvas, editor and panel used by these tests come from the PanelCanvas base, so no
    // manager or saved file is set up here.
    struct ComponentCanvasPaint : public ::testing::Test, public CanvasTest::PanelCanvas
    {
        // Sets the size and takes a new snapshot on each call, so the pixel reflects the
        // properties as they are now. The fixed 64 by 48 size is what the gradient tests calculate
        // with.
        juce::Colour at (int x, int y)
        {
            canvas.setSize (64, 48);
            return canvas.createComponentSnapshot (canvas.getLocalBounds(), true).getPixelAt (x, y);
        }

        // The gradient type selects which colours count: 0 paints only the first colour, while 1,
        // 2 and 3 run from colour1 to colour2 downwards, to the right and radially. The four are
        // set one after another, so take the snapshot after the call.
        void setBackground (int gradient, const char* colour, const char* colour1, const char* colour2)
        {
            editor.setProperty (Ids::uiPanelBackgroundGradientType, gradient, false);
            editor.setProperty (Ids::uiPanelBackgroundColour, colour, false);
            editor.setProperty (Ids::uiPanelBackgroundColour1, colour1, false);
            editor.setProperty (Ids::uiPanelBackgroundColour2, colour2, false);
        }
    };
}

// Follows a saved panel from its file to the component tree: layer order, the layer a component
// ends up on, its type, bounds and value, and finally that loading leaves the panel unmodified.
TEST_F (ComponentCanvas, RestoreStacksLayersByIndexAndPutsComponentsOnTheirLayers)
{
    const auto saved = loadFixture ("TwoLayerPanel.panel");
    // Stops here when the fixture is missing or unreadable, which would otherwise look like a
    // failed restore.
    ASSERT_TRUE (saved.isValid());
    auto& panel = open (saved);
    auto& canvas = canvasOf (panel);

    ASSERT_EQ (2, canvas.getNumLayers());
    EXPECT_EQ (juce::String ("Back"), canvas.getLayerName (0));
    EXPECT_EQ (juce::String ("Front"), canvas.getLayerName (1));
    // JUCE draws children with a higher index later, so the front layer must come directly after
    // the back one, with no other child between them.
    EXPECT_EQ (canvas.getIndexOfChildComponent (canvas.getLayerFromArray (0)) + 1,
               canvas.getIndexOfChildComponent (canvas.getLayerFromArray (1)));
    // Adds one for each layer subtree. A canvas starts with a layer of its own, and a third
    // subtree here would mean that this one stayed in the tree beside the two saved ones.
    EXPECT_EQ (2, [&] { int n = 0; for (const auto& c : panel.getEditor (true)->getObjectTree()) n += c.hasType (Ids::uiPanelCanvasLayer); return n; }());

    EXPECT_EQ (canvas.getLayerByName ("Back"), parentOf (panel, "cutoff"));
    EXPECT_EQ (canvas.getLayerByName ("Back"), parentOf (panel, "resonance"));
    EXPECT_EQ (canvas.getLayerByName ("Front"), parentOf (panel, "attack"));
    EXPECT_EQ (canvas.getLayerByName ("Front"), parentOf (panel, "display"));
    EXPECT_EQ (nullptr, parentOf (panel, "orphan"));   // its layer does not exist

    EXPECT_NE (nullptr, dynamic_cast<VorelCustomComponent*> (panel.getModulatorByName ("display")->getComponent()));
    EXPECT_EQ (juce::Rectangle<int> (20, 20, 80, 80), panel.getModulatorByName ("cutoff")->getComponent()->getBounds());
    EXPECT_EQ (64.0, panel.getModulatorByName ("cutoff")->getComponent()->getComponentValue());
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 400, 240), canvas.getBounds());

    // Loading is no change the user could undo.
    EXPECT_FALSE (panel.getUndoManager()->canUndo());
    EXPECT_FALSE (panel.hasChangedSinceSaved());
}

// Components saved without a rectangle take their type's size and places of their own.
TEST_F (ComponentCanvas, ComponentsWithoutARectangleGetTheirTypesSizeAndDoNotCoverEachOther)
{
    // A null rectangle means that the property is left out of the tree, not that it is empty. The
    // width and height are then the default size expected for the type.
    struct Case { const char* name; const juce::Identifier& type; const char* rectangle; int width, height; };
    const Case cases[] = {
        { "placed", Ids::uiSlider, "0 0 100 50", 100, 50 },
        { "knob", Ids::uiSlider, nullptr, 64, 64 },
        { "button", Ids::uiButton, nullptr, 88, 32 },
        { "label", Ids::uiLabel, nullptr, 88, 24 },
        { "keys", Ids::uiMidiKeyboard, nullptr, 256, 64 },
        { "tabs", Ids::uiTabs, nullptr, 256, 256 },
        { "unknown", Ids::uiNone, nullptr, 64, 64 },
        { "knob2", Ids::uiSlider, nullptr, 64, 64 },
    };

    // The canvas width of 400 is the limit that the placing is checked against further down.
    juce::ValueTree saved (Ids::panel), editorTree (Ids::uiPanelEditor);
    editorTree.setProperty (Ids::uiPanelCanvasRectangle, "0 0 400 300", nullptr);
    saved.appendChild (editorTree, nullptr);

    for (const auto& c : cases)
    {
        juce::ValueTree modulator (Ids::modulator), component (Ids::component);
        modulator.setProperty (Ids::name, c.name, nullptr);
        component.setProperty (Ids::uiType, c.type.toString(), nullptr);
        if (c.rectangle != nullptr)
            component.setProperty (Ids::componentRectangle, c.rectangle, nullptr);
        modulator.appendChild (component, nullptr);
        saved.appendChild (modulator, nullptr);
    }

    auto& panel = open (saved);
    juce::Array<juce::Rectangle<int>> placed;

    for (const auto& c : cases)
    {
        auto* modulator = panel.getModulatorByName (c.name);
        ASSERT_NE (nullptr, modulator) << c.name;
        ASSERT_NE (nullptr, modulator->getComponent()) << c.name;
        const auto bounds = modulator->getComponent()->getBounds();
        EXPECT_EQ (juce::Point<int> (c.width, c.height), juce::Point<int> (bounds.getWidth(), bounds.getHeight())) << c.name;

        // Compares with the components handled before this one, so by the end of the loop each
        // pair has been tested once. Rectangles that only share an edge do not intersect.
        for (const auto& other : placed)
            EXPECT_FALSE (other.intersects (bounds)) << c.name << " covers " << other.toString();

        EXPECT_TRUE (bounds.getX() >= 0 && bounds.getY() >= 0) << c.name;
        // Only a component that starts at the left edge may reach past the right one, as something
        // wider than the canvas has no better place. The tabs, 256 wide, must start at x 144 or
        // less, or at 0. The bottom edge is left unchecked.
        EXPECT_TRUE (bounds.getRight() <= 400 || bounds.getX() == 0) << c.name << " " << bounds.toString();
        placed.add (bounds);
    }

    EXPECT_EQ (juce::Rectangle<int> (0, 0, 100, 50), placed[0]) << "a saved rectangle stays";
    // The saved rectangle covers x 0 to 99, so x 100 in the same row is the first position where a
    // knob of 64 by 64 fits.
    EXPECT_EQ (juce::Rectangle<int> (100, 0, 64, 64), placed[1]) << "the first free place beside it";
    EXPECT_FALSE (panel.hasChangedSinceSaved()) << "placing is part of loading";
}

// With four indices of 0, sorting by index alone says nothing about the order, and a sort that is
// not stable could shuffle the layers. Three loads from the same tree must give the same result.
TEST_F (ComponentCanvas, LayersWithEqualIndicesKeepTheirSavedOrderOnEveryLoad)
{
    juce::ValueTree saved (Ids::panel);
    juce::ValueTree editorTree (Ids::uiPanelEditor);

    for (const char* name : { "A", "B", "C", "D" })
        editorTree.appendChild (layerTree (name, name, 0), nullptr);

    saved.appendChild (editorTree, nullptr);

    for (int load = 0; load < 3; ++load)
    {
        auto& canvas = canvasOf (open (saved));
        ASSERT_EQ (4, canvas.getNumLayers());

        // Layer 0 must be called A, layer 1 B, and so on to D, which is the order in which they
        // were appended.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (juce::String::charToString ((juce::juce_wchar) ('A' + i)), canvas.getLayerName (i));
    }
}

// An editor tree without layers must not empty the canvas: its initial layer stays and takes the
// components.
TEST_F (ComponentCanvas, APanelWithoutSavedLayersKeepsTheCanvasLayers)
{
    juce::ValueTree saved (Ids::panel);
    saved.appendChild (juce::ValueTree (Ids::uiPanelEditor), nullptr);

    juce::ValueTree modulator (Ids::modulator);
    modulator.setProperty (Ids::name, "knob", nullptr);
    juce::ValueTree component (Ids::component);
    component.setProperty (Ids::uiType, "uiSlider", nullptr);
    modulator.appendChild (component, nullptr);
    saved.appendChild (modulator, nullptr);

    auto& panel = open (saved);
    auto& canvas = canvasOf (panel);
    ASSERT_EQ (1, canvas.getNumLayers());
    EXPECT_EQ (juce::String ("New layer"), canvas.getLayerName (0));
    EXPECT_EQ (canvas.getLayerFromArray (0), parentOf (panel, "knob"));
    // The saved component names no layer, so the uid it has now was given to it during loading and
    // ties it to the layer it was put on.
    EXPECT_EQ (canvas.getLayerFromArray (0)->getProperty (Ids::uiPanelCanvasLayerUid),
               panel.getModulatorByName ("knob")->getComponent()->getProperty (Ids::componentLayerUid));
}

// The modulator is refused in addNewComponent, which doesn't know its name in the message;
// restoreState then adds a line that does. Both texts are compared in full, so rewording either
// message means changing it here too.
TEST_F (ComponentCanvas, AModulatorWithoutComponentIsSkippedWithItsName)
{
    juce::ValueTree saved (Ids::panel);
    saved.appendChild (juce::ValueTree (Ids::uiPanelEditor), nullptr);
    saved.appendChild (juce::ValueTree (Ids::modulator).setProperty (Ids::name, "bare", nullptr), nullptr);

    auto& panel = open (saved);
    EXPECT_EQ (0, panel.getNumModulators());

    const auto lines = log.deliveredLines();
    EXPECT_TRUE (lines.contains ("VorelPanelCanvas::addNewComponent a modulator without a component was attempted, not possible when adding from a ValueTree"));
    EXPECT_TRUE (lines.contains ("VorelPanelCanvas::restoreState failed to add component: bare"));
}

// Modulators belong to the panel and must outlive the editor that displays them. The test changes
// a value, closes the editor, checks the panel without one and then lets canvasOf make a new
// editor.
TEST_F (ComponentCanvas, ClosingTheEditorKeepsEveryModulatorAndANewEditorShowsThemAgain)
{
    auto& panel = open (loadFixture ("TwoLayerPanel.panel"));
    const int modulators = panel.getNumModulators();
    auto* cutoff = panel.getModulatorByName ("cutoff");
    // 77 differs from the 64 in the file, so a modulator reloaded from the saved state would be
    // noticed below.
    cutoff->getComponent()->setComponentValue (77.0, true);

    auto* editor = panel.getEditor (false);
    ASSERT_NE (nullptr, editor);
    fixture.manager->getDocumentArea().closeDocument (&editor->getEditorComponent(), false);
    // From here on the old editor pointer must not be used. Asking with true instead of false
    // would make a new editor and defeat the check.
    ASSERT_EQ (nullptr, panel.getEditor (false));

    ASSERT_EQ (modulators, panel.getNumModulators());
    // Compares pointers: it has to be the same modulator object, not a new one with the same name.
    ASSERT_EQ (cutoff, panel.getModulatorByName ("cutoff"));
    ASSERT_NE (nullptr, cutoff->getComponent());
    EXPECT_EQ (77, cutoff->getProcessor().getValue());

    auto& canvas = canvasOf (panel);
    ASSERT_EQ (2, canvas.getNumLayers());
    EXPECT_EQ (canvas.getLayerByName ("Back"), cutoff->getComponent()->getParentComponent());
    EXPECT_EQ (canvas.getLayerByName ("Front"), parentOf (panel, "attack"));
    // The new editor must not leave a second editor subtree beside that of the closed one.
    EXPECT_EQ (1, [&] { int n = 0; for (const auto& c : panel.getPanelTree()) n += c.hasType (Ids::uiPanelEditor); return n; }());
}

// Runs as one sequence on one canvas, so later expectations depend on the moves and visibility
// changes before them.
TEST_F (ComponentCanvas, LayerLookupsAndMovesAtTheEnds)
{
    auto& panel = open ({});
    auto& canvas = canvasOf (panel);
    auto* only = canvas.getLayerFromArray (0);

    // With a single layer there is nothing to change places with, so both moves must leave the
    // position and the stored index at 0.
    only->moveUp();
    only->moveDown();
    EXPECT_EQ (only, canvas.getLayerFromArray (0));
    EXPECT_EQ (0, (int) only->getProperty (Ids::uiPanelCanvasLayerIndex));

    auto* second = canvas.addLayer ({});
    auto* third = canvas.addLayer ({});
    second->setProperty (Ids::uiPanelCanvasLayerName, "second", false);
    EXPECT_EQ (2, (int) third->getProperty (Ids::uiPanelCanvasLayerIndex));
    // An index out of range gives null, or an empty name, and not an assertion or the nearest
    // layer.
    EXPECT_EQ (nullptr, canvas.getLayerFromArray (-1));
    EXPECT_EQ (juce::String(), canvas.getLayerName (99));
    EXPECT_EQ (second, canvas.getLayerByName ("second"));
    // Names are matched with their case.
    EXPECT_EQ (nullptr, canvas.getLayerByName ("Second"));
    EXPECT_EQ (third, canvas.getLayer (third->getProperty (Ids::uiPanelCanvasLayerUid).toString()));
    EXPECT_NE (second->getProperty (Ids::uiPanelCanvasLayerUid), third->getProperty (Ids::uiPanelCanvasLayerUid));

    // Moving up lowers the index: the third layer goes from 2 to 1 and the second from 1 to 2. As
    // child order follows the index, the moved layer is now drawn beneath the other.
    third->moveUp();
    EXPECT_EQ (third, canvas.getLayerFromArray (1));
    EXPECT_EQ (1, (int) third->getProperty (Ids::uiPanelCanvasLayerIndex));
    EXPECT_EQ (2, (int) second->getProperty (Ids::uiPanelCanvasLayerIndex));
    EXPECT_LT (canvas.getIndexOfChildComponent (third), canvas.getIndexOfChildComponent (second));

    // New components go to the topmost visible layer, or the bottom one when none is visible.
    EXPECT_EQ (second, canvas.getCurrentLayer());
    // The order is now only, third, second from bottom to top. Hiding the topmost makes the third
    // layer current, and hiding the rest falls back to the bottom one.
    second->setProperty (Ids::uiPanelCanvasLayerVisibility, false, false);
    EXPECT_EQ (third, canvas.getCurrentLayer());

    for (int i = 0; i < canvas.getNumLayers(); ++i)
        canvas.getLayerFromArray (i)->setProperty (Ids::uiPanelCanvasLayerVisibility, false, false);

    EXPECT_EQ (only, canvas.getCurrentLayer());

    // Holds its own reference to the layer's data, which stays readable after the layer is removed
    // and can show that it was detached from the editor's tree.
    const auto removedTree = third->getObjectTree();
    canvas.removeLayer (third);
    EXPECT_EQ (2, canvas.getNumLayers());
    EXPECT_FALSE (removedTree.getParent().isValid());
    // An index with no layer behind it changes nothing.
    canvas.removeLayer (42);
    EXPECT_EQ (2, canvas.getNumLayers());
}

TEST_F (ComponentCanvas, LayerColourAndVisibilityCoverWhatLiesBelow)
{
    auto& panel = open (loadFixture ("TwoLayerPanel.panel"));
    auto& canvas = canvasOf (panel);
    auto* front = canvas.getLayerByName ("Front");
    const auto background = juce::Colour (0xff203040);

    // A new layer's colour is transparent: the background shows at an empty spot.
    EXPECT_TRUE (CanvasTest::near (background, CanvasTest::pixelOf (canvas, 390, 230)));

    // A colour is accepted with and without the 0x prefix. The point (390, 230) is an empty spot
    // near the lower right corner of the 400 by 240 canvas, while (60, 95) lies within the cutoff
    // slider, which spans 20 to 99 both ways.
    for (const char* colour : { "ff000000", "0xff000000" })
    {
        front->setProperty (Ids::uiPanelCanvasLayerColour, colour, false);
        EXPECT_EQ (juce::Colours::black, CanvasTest::pixelOf (canvas, 390, 230)) << colour;
        // The back layer's slider is covered; the front layer's own components still show.
        EXPECT_EQ (juce::Colours::black, CanvasTest::pixelOf (canvas, 60, 95));
    }

    // Hidden, the layer takes its components along: its black and its slider are gone.
    front->setProperty (Ids::uiPanelCanvasLayerColour, "0x000000", false);
    // Remembered while the front layer is transparent, to compare with once the layer has been
    // hidden and shown again.
    const auto attack = CanvasTest::pixelOf (canvas, 260, 60);
    // Without this difference the later check for the background at the same point would pass even
    // if the slider were still drawn.
    ASSERT_FALSE (CanvasTest::near (background, attack));
    // The layer is made black again before it is hidden, so that hiding it has a visible effect at
    // the empty spot as well.
    front->setProperty (Ids::uiPanelCanvasLayerColour, "ff000000", false);
    front->setProperty (Ids::uiPanelCanvasLayerVisibility, false, false);
    EXPECT_FALSE (front->isVisible());
    EXPECT_TRUE (CanvasTest::near (background, CanvasTest::pixelOf (canvas, 390, 230)));
    EXPECT_TRUE (CanvasTest::near (background, CanvasTest::pixelOf (canvas, 260, 60)));

    front->setProperty (Ids::uiPanelCanvasLayerColour, "0x000000", false);
    front->setProperty (Ids::uiPanelCanvasLayerVisibility, true, false);
    EXPECT_EQ (attack, CanvasTest::pixelOf (canvas, 260, 60));

    // Only a stored flag.
    front->setProperty (Ids::uiPanelCanvasLayerMouseHandle, true, false);
    EXPECT_TRUE (front->getMouseHandle());
}

TEST_F (ComponentCanvas, EditModeDecidesWhetherLayersTakeClicks)
{
    auto& panel = open ({});
    auto* editor = panel.getEditor (true);
    auto& canvas = *editor->getCanvas();

    for (bool editMode : { true, false, true })
    {
        // Sets the opposite first, so that the next line is a real change even when the mode
        // already has the wanted value; setting an equal value might notify nobody.
        editor->setProperty (Ids::uiPanelEditMode, ! editMode, false);
        editor->setProperty (Ids::uiPanelEditMode, editMode, false);

        bool self = false, children = false;
        canvas.getLayerFromArray (0)->getInterceptsMouseClicks (self, children);
        // In edit mode the layer itself takes clicks; otherwise they pass through it. Its children
        // can be clicked in both modes.
        EXPECT_EQ (editMode, self);
        EXPECT_TRUE (children);
    }
}

// The stored rectangle is the size at normal zoom. Were a zoomed size written back, the saved
// canvas would change with the zoom.
TEST_F (ComponentCanvas, ResizingWritesTheCanvasRectangleUnlessZoomed)
{
    auto& panel = open ({});
    auto* editor = panel.getEditor (true);
    auto& canvas = *editor->getCanvas();

    canvas.setSize (500, 300);
    EXPECT_EQ (juce::String ("0 0 500 300"), editor->getProperty (Ids::uiPanelCanvasRectangle).toString());
    // The layers are resized along with the canvas.
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 500, 300), canvas.getLayerFromArray (0)->getBounds());

    editor->setProperty (Ids::uiPanelZoom, 2.0, false);
    // At zoom 2 the new width of 700 must not reach the property, which keeps the 500 by 300 from
    // before.
    canvas.setSize (700, 300);
    EXPECT_EQ (juce::String ("0 0 500 300"), editor->getProperty (Ids::uiPanelCanvasRectangle).toString());
}

TEST_F (ComponentCanvas, JustificationNamesAreExact)
{
    struct Case { const char* text; int flags; };
    // The flags are JUCE's own bits, and combined names add them up: centred is 4 + 32 = 36 and
    // bottomRight is 16 + 2 = 18. An unknown or empty name gives centred, and so does "Left",
    // because case counts.
    const Case cases[] = { { "left", 1 }, { "right", 2 }, { "horizontallyCentred", 4 }, { "top", 8 }, { "bottom", 16 },
                           { "verticallyCentred", 32 }, { "horizontallyJustified", 64 }, { "centred", 36 },
                           { "centredLeft", 33 }, { "centredRight", 34 }, { "centredTop", 12 }, { "centredBottom", 20 },
                           { "topLeft", 9 }, { "topRight", 10 }, { "bottomLeft", 17 }, { "bottomRight", 18 },
                           { "Left", 36 }, { "", 36 } };

    for (const auto& c : cases)
        EXPECT_EQ (c.flags, justificationFromString (c.text).getFlags()) << c.text;
}

// Sides are limited to 0 to 8192 and positions to -65536 to 65536, limits included. A line is
// logged only when a number had to be changed to fit.
TEST_F (ComponentCanvas, RectanglesFromFilesAreBoundedToWhatTheCanvasDraws)
{
    struct Case { const char* text; juce::Rectangle<int> expected; bool logged; };
    // Fractions are cut off, so 30.9 becomes 30, and missing numbers count as 0; neither is
    // logged. Values such as 1e9 or 99999999999 don't fit the usual integer reading and must still
    // end at 8192. Both nan and inf become 0 as a side, so inf is not treated as a very large
    // number.
    const Case cases[] =
    {
        { "10 20 300 40", { 10, 20, 300, 40 }, false },
        { "0 0 8192 8192", { 0, 0, 8192, 8192 }, false },
        { "-65536 65536 1 1", { -65536, 65536, 1, 1 }, false },
        { "10.5 20 30.9 40", { 10, 20, 30, 40 }, false },
        { "0 0 32", { 0, 0, 32, 0 }, false },
        { "", { 0, 0, 0, 0 }, false },
        { "0 0 1000000000 1000000000", { 0, 0, 8192, 8192 }, true },
        { "0 0 2147483647 2147483647", { 0, 0, 8192, 8192 }, true },
        { "0 0 1e9 1e9", { 0, 0, 8192, 8192 }, true },
        { "0 0 99999999999 5", { 0, 0, 8192, 5 }, true },
        { "0 0 nan inf", { 0, 0, 0, 0 }, true },
        { "0 0 -50 -1", { 0, 0, 0, 0 }, true },
        { "2147483647 -2147483648 10 10", { 65536, -65536, 10, 10 }, true }
    };

    for (const auto& c : cases)
    {
        // Takes in what is still pending and then empties the list, so that each case sees only
        // the lines of its own call.
        log.deliveredLines();
        log.lines.clear();
        EXPECT_EQ (c.expected, boundedRectangleFromString (c.text, "the component \"k\"")) << c.text;
        const auto lines = log.deliveredLines().joinIntoString ("\n");
        EXPECT_EQ (c.logged, lines.contains ("of the component \"k\" is beyond what the canvas can draw")) << c.text << lines;
    }
}

// A panel whose components and canvas are absurdly large opens and paints at sizes the canvas can draw.
TEST_F (ComponentCanvas, APanelOfHugeComponentsOpensAndPaintsBounded)
{
    juce::ValueTree saved (Ids::panel);
    saved.appendChild (juce::ValueTree (Ids::uiPanelEditor).setProperty (Ids::uiPanelCanvasRectangle, "0 0 2147483647 1e9", nullptr), nullptr);

    int n = 0;

    // Covers too large, beyond the integer range when position and size are added, not a number,
    // and negative.
    for (const char* rectangle : { "0 0 1000000000 1000000000", "0 0 2147483647 2147483647", "5 5 nan inf", "5 5 -40 -40" })
    {
        juce::ValueTree component (Ids::component);
        // Picks the type from n before it is increased below: huge0 and huge2 are sliders, huge1
        // and huge3 custom components. After the loop n is 4, the count used to look them up
        // again.
        component.setProperty (Ids::uiType, n % 2 == 0 ? "uiSlider" : "uiCustomComponent", nullptr);
        component.setProperty (Ids::componentRectangle, rectangle, nullptr);
        juce::ValueTree modulator (Ids::modulator);
        modulator.setProperty (Ids::name, "huge" + juce::String (n++), nullptr);
        modulator.appendChild (component, nullptr);
        saved.appendChild (modulator, nullptr);
    }

    auto& panel = open (saved);
    auto& canvas = canvasOf (panel);
    EXPECT_LE (canvas.getWidth(), maxCanvasSide);
    EXPECT_LE (canvas.getHeight(), maxCanvasSide);

    for (int i = 0; i < n; ++i)
    {
        auto* component = panel.getModulatorByName ("huge" + juce::String (i))->getComponent();
        ASSERT_NE (nullptr, component);
        EXPECT_LE (component->getWidth(), maxCanvasSide);
        EXPECT_LE (component->getHeight(), maxCanvasSide);
        // Matters for the nan and the -40 rectangles, which could otherwise pass the upper limits
        // with a negative width.
        EXPECT_GE (component->getWidth(), 0);
    }

    // Painting the whole of it once, through the components' image caches.
    const auto snapshot = canvas.createComponentSnapshot (canvas.getLocalBounds().withSize (64, 64), true);
    EXPECT_EQ (64, snapshot.getWidth());
    EXPECT_TRUE (log.deliveredLines().joinIntoString ("\n").contains ("is beyond what the canvas can draw"));
}

TEST_F (ComponentCanvasPaint, BackgroundIsSolidOrAGradientOfTheTwoColours)
{
    // Edit mode would draw the snap grid over the background and disturb the sampled pixels.
    setEditMode (false);

    // The red and blue must have no influence on a solid background.
    setBackground (0, "0xff336699", "0xffff0000", "0xff0000ff");
    EXPECT_EQ (juce::Colour (0xff336699), at (30, 20));

    setBackground (1, "0xff336699", "0xffff0000", "0xff0000ff");
    // (The canvas's own resize frame lies along its bottom and right edges.)
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffff0000), at (30, 0), 8));
    // Pixel 40 has its centre at 40.5 of 48, or about 0.84 of the way down. The expected colour is
    // therefore about 40 red and 215 blue, with 8 allowed for rounding in the gradient.
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffff0000).interpolatedWith (juce::Colour (0xff0000ff), 40.5f / 48.0f), at (30, 40), 8));

    setBackground (2, "0xff336699", "ff00ff00", "ff000000");
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff00ff00), at (0, 20), 8));
    // The same calculation across the width: 55.5 of 64 is about 0.87, which leaves a green of
    // about 34.
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff00ff00).interpolatedWith (juce::Colours::black, 55.5f / 64.0f), at (55, 20), 8));

    // Radial with two equal colours is one solid area.
    setBackground (3, "0xff336699", "0xff808080", "0xff808080");
    EXPECT_EQ (juce::Colour (0xff808080), at (32, 24));
    EXPECT_EQ (juce::Colour (0xff808080), at (1, 1));
}

// The first paint after a change draws an opaque background directly, later ones copy its picture:
// both show the same pixels, translucent backgrounds (always from the picture) too.
TEST_F (ComponentCanvasPaint, TheFirstPaintAfterAChangeShowsWhatLaterPaintsShow)
{
    struct Case { int gradient; const char* colour; const char* colour1; const char* colour2; bool editMode; };
    const Case cases[] =
    {
        { 0, "0xff336699", "0xffff0000", "0xff0000ff", false },
        { 1, "0xff336699", "0xffff0000", "0xff0000ff", false },
        { 2, "0xff336699", "0xff00ff00", "0xff000000", true },      // with the grid
        { 3, "0xff336699", "0xff808080", "0xff102030", false },
        { 1, "0xff336699", "0x80ff0000", "0xff0000ff", false },     // translucent
        { 0, "0x40336699", "0xffff0000", "0xff0000ff", true },
    };

    // Resized once before the loop, so that the property changes below are what precedes the first
    // snapshot of a case.
    canvas.setSize (64, 48);

    for (const auto& c : cases)
    {
        setEditMode (c.editMode);
        setBackground (c.gradient, c.colour, c.colour1, c.colour2);
        // Must directly follow the changes. Any snapshot before it would use up the first paint,
        // and the comparison would be between later paints only.
        const auto first = canvas.createComponentSnapshot (canvas.getLocalBounds(), true);
        const auto again = canvas.createComponentSnapshot (canvas.getLocalBounds(), true);
        const auto third = canvas.createComponentSnapshot (canvas.getLocalBounds(), true);

        for (int y = 0; y < first.getHeight(); ++y)
            for (int x = 0; x < first.getWidth(); ++x)
            {
                // Asserts instead of expecting, so the test ends at the first differing pixel; a
                // wrong picture could otherwise report up to 3072 of them per comparison.
                ASSERT_EQ (first.getPixelAt (x, y), again.getPixelAt (x, y)) << c.gradient << " " << c.colour1 << " at " << x << "," << y;
                ASSERT_EQ (again.getPixelAt (x, y), third.getPixelAt (x, y)) << c.gradient << " " << c.colour1 << " at " << x << "," << y;
            }
    }
}

TEST_F (ComponentCanvasPaint, SnapGridShowsInEditModeInTheContrastOfTheFirstColour)
{
    setBackground (0, "0xffffffff", "0xffffffff", "0xffffffff");
    // Black with alpha 26 over white gives a grey of about 229, close enough to white that the
    // comparison needs a narrow tolerance.
    const auto line = juce::Colours::white.overlaidWith (juce::Colours::black.withAlpha ((juce::uint8) 26));

    struct Case { bool editMode; int snap; bool gridExpected; };
    // A step of 0 or less draws no grid, nor does one as fine as 2 or far larger than the canvas.
    const Case cases[] = { { true, 8, true }, { false, 8, false }, { true, 0, false }, { true, -4, false },
                           { true, 2, false }, { true, 100000, false } };

    for (const auto& c : cases)
    {
        setEditMode (c.editMode);
        editor.setProperty (Ids::uiPanelSnapSize, c.snap, false);

        // With a step of 8 the point (16, 3) lies on a vertical line and on no horizontal one,
        // while (20, 4) lies on neither. Both points would be on lines with a step of 2, so that
        // case shows that the grid is really left out.
        EXPECT_EQ (c.gridExpected, CanvasTest::near (line, at (16, 3))) << c.editMode << " " << c.snap;
        EXPECT_EQ (juce::Colours::white, at (20, 4)) << c.snap;
    }

    // On a dark first colour the grid is white.
    setEditMode (true);
    // The loop above ends with a step of 100000, which shows no grid.
    editor.setProperty (Ids::uiPanelSnapSize, 8, false);
    setBackground (0, "0xff000000", "0xff000000", "0xff000000");
    EXPECT_TRUE (CanvasTest::near (juce::Colours::black.overlaidWith (juce::Colours::white.withAlpha ((juce::uint8) 26)), at (16, 3)));
}

TEST_F (ComponentCanvasPaint, BackgroundImageTilesWithItsAlphaOrIsPlacedWithout)
{
    setEditMode (false);
    setBackground (0, "0xffffffff", "0xffffffff", "0xffffffff");
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    image.clear (image.getBounds(), juce::Colours::red);

    // The image is the panel resource the editor names.
    VorelTest::TemporaryFolder folder;
    const auto file = folder.folder.getChildFile ("red.png");
    {
        // The inner block closes the stream, so the whole picture is on disk before the resource
        // manager reads the file.
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }
    ASSERT_TRUE (panel.getResourceManager().addResource (file, "red").wasOk());
    editor.setProperty (Ids::uiPanelImageResource, "red", false);
    // Ends the test if the resource wasn't found; the white cases below would pass without any
    // image.
    ASSERT_TRUE (canvas.getBackgroundImage().isValid());

    struct Case { int layout, alpha; juce::Colour expected; };
    // Layout 8192 follows the alpha: 255 covers the white and 0 leaves it. Layout 64 ignores an
    // alpha of 0, and its red at (40, 30) shows that the 4 by 4 image is drawn larger than its own
    // size.
    const Case cases[] = { { 8192, 255, juce::Colours::red }, { 8192, 0, juce::Colours::white },
                           { 64, 0, juce::Colours::red } };

    for (const auto& c : cases)
    {
        editor.setProperty (Ids::uiPanelImageLayout, c.layout, false);
        editor.setProperty (Ids::uiPanelImageAlpha, c.alpha, false);
        EXPECT_TRUE (CanvasTest::near (c.expected, at (40, 30))) << c.layout << " " << c.alpha;
    }

    editor.setProperty (Ids::uiPanelImageResource, "no such resource", false);
    EXPECT_EQ (juce::Colours::white, at (40, 30));
    // Names the existing image again first, so that it is "-- None" that removes it and not the
    // unknown name before.
    editor.setProperty (Ids::uiPanelImageResource, "red", false);
    editor.setProperty (Ids::uiPanelImageResource, "-- None", false);
    EXPECT_EQ (juce::Colours::white, at (40, 30));
}

TEST_F (ComponentCanvasPaint, AScriptMethodPaintsInsteadOfTheBackground)
{
    setBackground (0, "0xff336699", "0xff336699", "0xff336699");
    // The script draws nothing and only counts its calls, starting from 0 while the variable is
    // still unset.
    addMethod ("paintPanel", "function paintPanel (canvas, g) painted = (painted or 0) + 1 end");
    editor.setProperty (Ids::luaPanelPaintBackground, "paintPanel", false);

    // Fully transparent, as the method replaces the background entirely, its solid colour
    // included.
    EXPECT_EQ (juce::Colour (0x00000000), at (30, 20));
    // At least one, because how many times a snapshot calls the method is not part of what is
    // tested.
    EXPECT_GE (luaNumber ("painted"), 1.0);

    editor.setProperty (Ids::luaPanelPaintBackground, "-- None", false);
    EXPECT_EQ (juce::Colour (0xff336699), at (30, 20));
}
