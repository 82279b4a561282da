// A panel edited in MirovoEditor as a user edits it, through real mouse and key events, loses
// nothing: clicks that select a slider or an XY surface change neither what they show nor their
// values; a right-click on the XY surface opens the one component menu; "Paste" from a component's
// menu puts the copy at the mouse; Delete, Cut, "Delete with children", the modulator list's
// "Delete selected" and the delete of a slider that never had a value are each undone with Ctrl + Z;
// the layer list shows the layer's index. The saved file then holds every modulator as it was, in
// its place, with its value (none for the one that never had one) and MIDI.
#include "components/CanvasProgramGuiTest.h"

namespace
{
    const juce::Rectangle<int> level (20, 20, 160, 40), pad (20, 80, 128, 128), box (250, 20, 200, 130),
                               after (250, 200, 160, 40);

    struct ComponentEditingLosesNothingProgramGui : public CanvasTest::CanvasProgramGuiTest
    {
        // The modulators of a saved panel file, in file order: name, value ("none" without one), host
        // index, MIDI number, rectangle, and the group and lock where there are.
        static juce::StringArray describe (const juce::File& file)
        {
            juce::StringArray lines;
            auto xml = juce::parseXML (file);

            if (xml == nullptr)
                return { "no XML" };

            for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
            {
                auto* component = modulator->getChildByName ("component");
                auto* midi = modulator->getChildByName ("midi");
                auto line = modulator->getStringAttribute ("name")
                          + " value " + modulator->getStringAttribute ("modulatorValue", "none")
                          + " vst " + modulator->getStringAttribute ("vstIndex", "none")
                          + " cc " + (midi != nullptr ? midi->getStringAttribute ("midiMessageVorelNumber", "none") : "none")
                          + " at " + (component != nullptr ? component->getStringAttribute ("componentRectangle") : "none");

                if (component != nullptr && component->getBoolAttribute ("componentGroupped"))
                    line << " in " << component->getStringAttribute ("componentGroupName");

                if (component != nullptr && component->getBoolAttribute ("componentIsLocked"))
                    line << " locked";

                if (component != nullptr && component->getBoolAttribute ("uiXYSuraceYFlip"))
                    line << " flipped";

                lines.add (line);
            }

            return lines;
        }

        // Kept in the temporary folder for a look when a comparison fails.
        static void keep (const juce::Image& image, const juce::String& name)
        {
            const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("actual-" + name);
            file.deleteFile();
            juce::FileOutputStream out (file);
            juce::PNGImageFormat().writeImageToStream (image, out);
        }

        juce::Image panelShot (juce::Rectangle<int> inPanel) const
        {
            return shotOf (program->screenArea (inPanel));
        }

        static bool samePixels (const juce::Image& a, const juce::Image& b)
        {
            if (a.getBounds() != b.getBounds())
                return false;

            for (int y = 0; y < a.getHeight(); ++y)
                for (int px = 0; px < a.getWidth(); ++px)
                    if (! CanvasTest::near (a.getPixelAt (px, y), b.getPixelAt (px, y), 12))
                        return false;

            return true;
        }

        // A click on a component, and a wait until the selection frame shows on its left edge.
        ::testing::AssertionResult select (juce::Rectangle<int> component, juce::Point<int> at)
        {
            const auto frame = panelShot ({ component.getX(), component.getY() + 8, 3, component.getHeight() - 16 });
            program->click (at.x, at.y);

            if (! waitForScreen ([&] (const juce::Image&)
                                 {
                                     return ! samePixels (frame, panelShot ({ component.getX(), component.getY() + 8, 3, component.getHeight() - 16 }));
                                 }))
                return ::testing::AssertionFailure() << "no selection frame showed on " << component.toString();

            return ::testing::AssertionSuccess();
        }

        // The component goes and comes back by Ctrl + Z.
        ::testing::AssertionResult goneAndUndone (juce::Rectangle<int> component)
        {
            if (! waitForEmpty (component, true))
                return ::testing::AssertionFailure() << "nothing went from " << component.toString();

            auto undone = controlKey (XK_z);

            if (! undone)
                return undone;

            if (! waitForEmpty (component, false))
                return ::testing::AssertionFailure() << "undo brought nothing back to " << component.toString();

            return ::testing::AssertionSuccess();
        }

        // A tool window from the editor's Panel menu (the entry the downs reach), shown beside the panel.
        ::testing::AssertionResult openFromPanelMenu (int downs, const juce::String& title, unsigned long& window)
        {
            x.click (program->window, menuBarItem (mainMenus(), 3));
            auto chosen = choose (downs);

            if (! chosen)
                return chosen;

            if (! x.waitForWindow (title, stepTimeoutMs, window, pid()))
                return ::testing::AssertionFailure() << "no window " << title;

            x.moveWindow (window, { 560, 0 });

            if (! x.waitForShown (window, true, stepTimeoutMs))
                return ::testing::AssertionFailure() << title << " was not shown";

            return ::testing::AssertionSuccess();
        }

        // A right-click opens exactly one menu: once it is closed with the item chosen, none follows.
        ::testing::AssertionResult chooseFromOneMenu (juce::Point<int> at, int downs)
        {
            x.rightClick (program->window, program->at (at.x, at.y));
            auto chosen = choose (downs);

            if (! chosen)
                return chosen;

            if (x.waitForPopup (pid(), true, 500))
                return ::testing::AssertionFailure() << "a second menu opened after the first";

            return ::testing::AssertionSuccess();
        }
    };
}

TEST_F (ComponentEditingLosesNothingProgramGui, EditingWithMouseKeysAndUndoKeepsEveryModulator)
{
    const auto panelFile = copyFixture ("canvas/EditingLosesNothing.panel", "Editing Panel.panel");
    ASSERT_TRUE (panelFile.existsAsFile());
    ASSERT_TRUE (openInProgram (panelFile, "Editing Panel"));

    // A click far left on the slider at 100 selects it; its thumb stays. A click on the XY
    // surface selects it; its point stays where it was (outside the visible pad).
    const auto levelInside = level.reduced (8);
    const auto padInside = pad.reduced (8);
    const auto levelBefore = panelShot (levelInside);
    const auto padBefore = panelShot (padInside);
    ASSERT_TRUE (select (level, { 30, 40 }));
    EXPECT_TRUE (samePixels (levelBefore, panelShot (levelInside))) << "the click moved the slider";
    ASSERT_TRUE (select (pad, { 60, 120 }));
    EXPECT_TRUE (samePixels (padBefore, panelShot (padInside))) << "the click moved the point";

    // The XY surface's right-click menu is the component menu alone: its second item locks it.
    ASSERT_TRUE (chooseFromOneMenu ({ 84, 144 }, 2));

    // Copied, then pasted from the group's menu (its eighth item) at the mouse over the group.
    ASSERT_TRUE (select (level, { 30, 40 }));
    ASSERT_TRUE (controlKey (XK_c));
    ASSERT_TRUE (chooseFromOneMenu ({ 300, 120 }, 8));
    ASSERT_TRUE (waitForEmpty ({ 300, 151, 160, 9 }, false)) << "nothing was pasted at the mouse";

    // Delete, Cut and "Delete with children" (the group menu's eleventh item), each undone.
    ASSERT_TRUE (select (after, { 260, 220 }));
    x.pressKey (XK_Delete, false);
    ASSERT_TRUE (goneAndUndone (after));
    ASSERT_TRUE (select (level, { 30, 40 }));
    ASSERT_TRUE (controlKey (XK_x));
    ASSERT_TRUE (goneAndUndone (level));
    ASSERT_TRUE (chooseFromOneMenu ({ 430, 100 }, 11));
    ASSERT_TRUE (goneAndUndone ({ box.getX(), box.getY(), box.getWidth(), 90 }));

    // A slider from the canvas menu, which never had a value, deleted and undone.
    const juce::Rectangle<int> fresh (20, 230, 64, 64);
    x.rightClick (program->window, program->at (fresh.getX(), fresh.getY()));
    ASSERT_TRUE (choose (1, 0));
    ASSERT_TRUE (waitForEmpty (fresh, false));
    ASSERT_TRUE (select (fresh, { 52, 262 }));
    x.pressKey (XK_Delete, false);
    ASSERT_TRUE (goneAndUndone (fresh));

    // The modulator list from the Panel menu (its fourth entry): the row of "after" (the fifth,
    // rows of 22 pixels under the 20 of the header), Edit > "Delete selected", confirmed with Return.
    unsigned long list = 0;
    ASSERT_TRUE (openFromPanelMenu (4, "Editing Panel/Panel modulator list", list));
    const juce::Point<int> afterRow (40, menuBarHeight + 20 + 4 * 22 + 11);
    const auto rowSelected = [&] (const juce::Image& screen)
    {
        const auto c = screen.getPixelAt (x.getScreenBounds (list).getX() + 4, x.getScreenBounds (list).getY() + afterRow.y);
        return c.getBlue() > c.getRed() + 60;
    };
    ASSERT_TRUE (waitForScreen ([&] (const juce::Image& screen) { return ! rowSelected (screen); }));
    x.click (list, afterRow);
    ASSERT_TRUE (waitForScreen (rowSelected)) << "the row was not selected";
    x.click (list, menuBarItem ({ "File", "Edit", "View" }, 1));
    ASSERT_TRUE (choose (1));
    unsigned long question = 0;
    ASSERT_TRUE (x.waitForWindow ("Delete selected", stepTimeoutMs, question, pid())) << "no question was asked";
    ASSERT_TRUE (x.waitForKeyboardFocus (question, stepTimeoutMs));
    x.pressKey (XK_Return, false);
    ASSERT_TRUE (waitForEmpty (after, true)) << "the modulator list deleted nothing";

    // The list opens centred on the screen, where it can cover the panel's empty point: it closes
    // before the panel takes the keys for the undo.
    ASSERT_TRUE (x.requestClose (list));
    ASSERT_TRUE (focusPanelAt ({ 470, 310 }));
    ASSERT_TRUE (controlKey (XK_z));
    ASSERT_TRUE (waitForEmpty (after, false)) << "undo did not bring the list's delete back";

    // The layer list from the Panel menu (its fifth entry): the first row's index label, at the
    // row's right end, shows the layer's index 0.
    unsigned long layers = 0;
    ASSERT_TRUE (openFromPanelMenu (5, "Panel layers", layers));
    const auto rowArea = [&] { const auto w = x.getScreenBounds (layers); return juce::Rectangle<int> (w.getRight() - 83, w.getY() + menuBarHeight + 40 - 16, 14, 16); };
    const auto expectedIndex = VorelTest::getFixture ("canvas/LayerListIndex-0.png");
    const bool showsIndex = waitForScreen ([&] (const juce::Image&) { return VorelTest::looksLikeExpectedPicture (shotOf (rowArea()), expectedIndex, 0.98); });
    if (! showsIndex)
        keep (shotOf (rowArea()), "LayerListIndex-0.png");
    EXPECT_TRUE (showsIndex) << "the index label does not show 0";
    ASSERT_TRUE (x.requestClose (layers));

    ASSERT_TRUE (focusPanelAt ({ 470, 310 }));
    ASSERT_TRUE (saveWithKeys (panelFile));
    ASSERT_TRUE (closeProgram());

    // Every modulator as the fixture had it, in its place; the XY surface locked (not flipped); the
    // copy at the mouse (a pasted modulator takes no value until one is given, as a new one); the new
    // slider without a value.
    const juce::StringArray expected {
        "level value 100 vst 0 cc 74 at 20 20 160 40",
        "box value none vst none cc none at 250 20 200 130",
        "inBox value 1 vst 1 cc 75 at 20 30 110 36 in box",
        "pad value 0 vst 2 cc 76 at 20 80 128 128 locked",
        "after value 30 vst 3 cc 77 at 250 200 160 40",
        "level-1 value none vst 4 cc 74 at 300 120 160 40",
        "modulator-1 value none vst 5 cc 1 at 20 230 64 64",
    };
    EXPECT_EQ (expected.joinIntoString ("\n"), describe (panelFile).joinIntoString ("\n"));
}
