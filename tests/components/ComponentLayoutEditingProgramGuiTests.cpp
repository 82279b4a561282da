// Building a panel by hand in the program, as a user does: through real mouse and key events on the
// display, sliders are added from the canvas menu, dragged, lasso-selected, copied and pasted, sent
// to a new layer made in the layer list, that layer hidden, two steps undone and the panel saved;
// the saved file holds the tree the gestures made. Every step waits for what it must show, not for
// a fixed time, since a busy machine may take seconds.
#include "components/CanvasProgramGuiTest.h"

namespace
{
    struct ComponentLayoutEditingProgramGui : public CanvasTest::CanvasProgramGuiTest
    {
        // The modulators of a saved panel file as "name type rectangle layer-name", in file order.
        static juce::StringArray describe (const juce::File& file)
        {
            juce::StringArray lines;
            auto xml = juce::parseXML (file);

            if (xml == nullptr)
                return { "no XML" };

            juce::StringPairArray layerNames;

            if (auto* editor = xml->getChildByName ("uiPanelEditor"))
                for (auto* layer : editor->getChildWithTagNameIterator ("uiPanelCanvasLayer"))
                    layerNames.set (layer->getStringAttribute ("uiPanelCanvasLayerUid"),
                                    layer->getStringAttribute ("uiPanelCanvasLayerName")
                                        + (layer->getBoolAttribute ("uiPanelCanvasLayerVisibility", true) ? "" : " (hidden)"));

            for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
                if (auto* component = modulator->getChildByName ("component"))
                    lines.add (modulator->getStringAttribute ("name") + " " + component->getStringAttribute ("uiType") + " "
                               + component->getStringAttribute ("componentRectangle") + " "
                               + layerNames[component->getStringAttribute ("componentLayerUid")]);

            return lines;
        }

        unsigned long layerWindow = 0;

        ::testing::AssertionResult openInProgram (const juce::File& panelFile)
        {
            return CanvasProgramGuiTest::openInProgram (panelFile, "Layout Panel");
        }

        // A slider from the canvas menu at a point of the panel: the menu's first entry is the
        // sub-menu Sliders, whose first item is uiSlider.
        ::testing::AssertionResult addSliderAt (juce::Point<int> at)
        {
            x.rightClick (program->window, program->at (at.x, at.y));
            auto chosen = choose (1, 0);

            if (! chosen)
                return chosen;

            if (! waitForEmpty ({ at.x, at.y, 64, 64 }, false))
                return ::testing::AssertionFailure() << "no slider showed at " << at.toString();

            return ::testing::AssertionSuccess();
        }

        // The selection border lies along the component's edges, where a slider's knob leaves the
        // background free.
        bool showsBorderAround (const juce::Image& screen, juce::Rectangle<int> component) const
        {
            return ! isEmpty (screen, { component.getX(), component.getY() + 25, 3, 15 })
                && ! isEmpty (screen, { component.getRight() - 3, component.getY() + 25, 3, 15 });
        }
    };
}

TEST_F (ComponentLayoutEditingProgramGui, APanelBuiltByHandIsSavedAsTheGesturesMadeIt)
{
    const auto panelFile = copyFixture ("layout/EmptyEditPanel.panel", "Layout Panel.panel");
    ASSERT_TRUE (panelFile.existsAsFile());
    const auto savedBefore = panelFile.loadFileAsString();

    ASSERT_TRUE (openInProgram (panelFile));

    // Three sliders from the canvas menu, each 64 by 64 at the point of the right click.
    for (const auto at : { juce::Point<int> (20, 20), juce::Point<int> (120, 20), juce::Point<int> (220, 20) })
        ASSERT_TRUE (addSliderAt (at));

    // The first slider moves by a plain drag, 100 pixels down.
    x.drag (program->window, program->at (30, 30), program->at (30, 130));
    ASSERT_TRUE (waitForEmpty ({ 20, 20, 64, 64 }, true)) << "the first slider did not leave its place";
    ASSERT_TRUE (waitForEmpty ({ 20, 120, 64, 64 }, false)) << "the first slider did not arrive";

    // A lasso over the second and third: both get the selection border.
    x.drag (program->window, program->at (110, 10), program->at (300, 60));
    x.moveMouse (program->window, program->at (400, 300));
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& screen)
                 {
                     return showsBorderAround (screen, { 120, 20, 64, 64 }) && showsBorderAround (screen, { 220, 20, 64, 64 });
                 })) << "the lasso selected nothing";
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shotOf (program->screenArea ({ 0, 0, panelSize.x, panelSize.y })),
                                                      VorelTest::getFixture ("layout/LayoutEditing-selected.png"), 0.98));

    // Ctrl + C and ctrl + V: the copies stand half their size right of and below the originals.
    ASSERT_TRUE (controlKey (XK_c));
    ASSERT_TRUE (controlKey (XK_v));
    ASSERT_TRUE (waitForEmpty ({ 190, 90, 25, 25 }, false)) << "nothing was pasted";

    // The layer list from the Panel menu (its seventh entry, the fifth that can be chosen, after the
    // modulator list).
    x.click (program->window, menuBarItem (mainMenus(), 3));
    ASSERT_TRUE (choose (5));
    ASSERT_TRUE (x.waitForWindow ("Panel layers", stepTimeoutMs, layerWindow, pid())) << "no layer window";
    x.moveWindow (layerWindow, { 620, 0 });

    // Its Edit menu's first entry adds a layer: a second row, below the first at 40 pixels each.
    const auto rowHeight = 40;
    const auto secondRowInList = [&] { return juce::Rectangle<int> (0, menuBarHeight + rowHeight, 360, rowHeight); };
    const auto listRowIsEmpty = [&] (const juce::Image& screen)
    {
        const auto area = secondRowInList() + x.getScreenBounds (layerWindow).getPosition();
        const auto plain = screen.getPixelAt (area.getX() + 2, area.getY() + 2);

        for (int y = area.getY(); y < area.getBottom() - 2; ++y)
            for (int px = area.getX(); px < area.getRight(); ++px)
                if (! CanvasTest::near (screen.getPixelAt (px, y), plain, 3))
                    return false;

        return true;
    };
    ASSERT_TRUE (waitForScreen (listRowIsEmpty)) << "the layer list shows a second row before one was added";
    x.click (layerWindow, menuBarItem ({ "File", "Edit", "View" }, 1));
    ASSERT_TRUE (choose (1));
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& screen) { return ! listRowIsEmpty (screen); })) << "no layer was added";

    // The pasted pair, still selected, goes to the new layer through the selection menu: after
    // Copy, Paste, Cut, Delete and the four Align entries comes "Send to layer", whose second item
    // is the new layer.
    x.rightClick (program->window, program->at (184, 84));
    ASSERT_TRUE (choose (9, 1));

    // Unticking the new layer's row hides the layer, and with it the pair.
    x.click (layerWindow, { 8 + 16, menuBarHeight + rowHeight + 4 + 16 });
    ASSERT_TRUE (waitForEmpty ({ 190, 90, 25, 25 }, true)) << "the pasted pair did not hide with its layer";
    ASSERT_TRUE (waitForEmpty ({ 290, 90, 25, 25 }, true)) << "the pasted pair did not hide with its layer";
    EXPECT_FALSE (isEmpty (x.grabScreen(), { 120, 20, 64, 64 })) << "the originals stay";
    x.moveMouse (layerWindow, { 500, 300 });
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shotOf (x.getScreenBounds (layerWindow).withHeight (menuBarHeight + 3 * rowHeight)),
                                                      VorelTest::getFixture ("layout/LayoutEditing-layers.png"), 0.98));

    // A click on the empty canvas gives it the keyboard back; two steps are undone. The drag is
    // the only step the history holds (adding, pasting, sending to a layer and hiding are not
    // undoable), so the first undo puts the first slider back and the second finds nothing.
    program->click (420, 280);
    ASSERT_TRUE (x.waitForKeyboardFocus (program->window, stepTimeoutMs)) << "the panel window did not take the keyboard";
    ASSERT_TRUE (controlKey (XK_z));
    ASSERT_TRUE (waitForEmpty ({ 20, 20, 64, 64 }, false)) << "the drag was not undone";
    ASSERT_TRUE (waitForEmpty ({ 20, 120, 64, 64 }, true)) << "the drag was not undone";
    ASSERT_TRUE (controlKey (XK_z));

    // Ctrl + S saves into the panel's file.
    ASSERT_TRUE (controlKey (XK_s));
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) stepTimeoutMs;
    while (panelFile.loadFileAsString() == savedBefore && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (50);
    ASSERT_NE (savedBefore, panelFile.loadFileAsString()) << "the panel was not saved";

    ASSERT_TRUE (x.requestClose (program->window));
    EXPECT_EQ (0, program->running.waitForExit (30000));

    // Checked by hand against the steps: the first slider back where it was added, the other two
    // where they were added, and the copies half a slider right of and below them, named anew, on
    // the hidden second layer.
    const juce::StringArray expected {
        "modulator-1 uiSlider 20 20 64 64 New layer",
        "modulator-2 uiSlider 120 20 64 64 New layer",
        "modulator-3 uiSlider 220 20 64 64 New layer",
        "modulator-4 uiSlider 152 52 64 64 New layer (hidden)",
        "modulator-5 uiSlider 252 52 64 64 New layer (hidden)",
    };
    EXPECT_EQ (expected.joinIntoString ("\n"), describe (panelFile).joinIntoString ("\n"));

    // Opened again, the panel shows the three sliders and not the hidden pair.
    ASSERT_TRUE (openInProgram (panelFile));

    for (const auto at : { juce::Point<int> (20, 20), juce::Point<int> (120, 20), juce::Point<int> (220, 20) })
        EXPECT_TRUE (waitForEmpty ({ at.x, at.y, 64, 64 }, false)) << "no slider at " << at.toString();

    EXPECT_TRUE (isEmpty (x.grabScreen(), { 190, 90, 25, 25 })) << "the hidden layer shows";
    EXPECT_TRUE (isEmpty (x.grabScreen(), { 20, 120, 64, 64 }));
    ASSERT_TRUE (x.requestClose (program->window));
    EXPECT_EQ (0, program->running.waitForExit (30000));
}
