// The method editor as a user meets it in the program: opened from the Panel menu on a saved panel,
// a new method added from the tree's menu, typed, saved and compiled with the keys, then broken,
// compiled again, and its error line in the Output double-clicked to land on the line. And the
// method's way into the panel: one typed there that sets a second slider, chosen in the property
// pane as the first slider's value-change method, moves the second slider when the first is
// dragged. Each step waits for what it leads to, since a busy machine may take seconds.
#include "editors/lua/MethodEditorSupport.h"
#include "editors/lua/VorelLuaMethodFind.h"
#include "components/VorelComponent.h"
#include "editors/VorelPanelEditor.h"
#include "editors/VorelPanelProperties.h"
#include "editors/VorelPanelComponentProperties.h"
#include "editors/VorelPanelFindProperty.h"
#include "midi/VorelModulator.h"
#include "support/EditorMenuBar.h"
#include "support/ExpectedPicture.h"
#include "support/ScreenWaits.h"
#include "support/LoopbackProgramWindow.h"
#include "support/PanelProgram.h"
#include "support/ProgramGuiTest.h"
#include <X11/keysym.h>
#include <functional>

namespace
{
    constexpr int menuBarHeight = VorelTest::EditorMenuBar::height;
    constexpr int stepTimeoutMs = 15000;

    juce::Point<int> menuBarItemCentre (int index)
    {
        return VorelTest::EditorMenuBar::itemCentre (index);
    }

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("editors").getChildFile (name);
    }

    // Where a part of an editor of that size lies in it, as the editor lays itself out.
    juce::Rectangle<int> editorPartIn (juce::Rectangle<int> editorBounds,
                                       const std::function<juce::Component& (VorelLuaMethodEditor&)>& part)
    {
        MethodEditorTest::EditorFixture f;
        f.editor->setBounds (editorBounds.withZeroOrigin());
        auto& component = part (*f.editor);
        return f.editor->getLocalArea (&component, component.getLocalBounds()) + editorBounds.getPosition();
    }

    juce::Rectangle<int> outputAreaIn (juce::Rectangle<int> editorBounds)
    {
        return editorPartIn (editorBounds, [] (VorelLuaMethodEditor& e) -> juce::Component& { return e.getEditArea()->getOutput(); });
    }

    juce::Rectangle<int> tabsAreaIn (juce::Rectangle<int> editorBounds)
    {
        return editorPartIn (editorBounds, [] (VorelLuaMethodEditor& e) -> juce::Component& { return *e.getTabs(); });
    }

    // The row of the methods' tabs alone, without the code below it, where the caret blinks.
    juce::Rectangle<int> tabBarIn (juce::Rectangle<int> editorBounds)
    {
        return editorPartIn (editorBounds, [] (VorelLuaMethodEditor& e) -> juce::Component& { return e.getTabs()->getTabbedButtonBar(); });
    }

    // Where the parts of the program's main window lie with a panel of two sliders "first" and
    // "second" open: the same window made in the test's own process (hidden, with settings of its
    // own, so at the program's first size) is taken through the steps the test takes in the
    // program, and each part's place in it read. All in the window's coordinates.
    struct MainWindowLayout
    {
        juce::Rectangle<int> window, canvas, firstSlider, secondSlider;
        juce::Point<int> firstInEditMode;
        juce::Rectangle<int> pane;          // the property pane in edit mode
        juce::Point<int> methodCombo;       // the value-change row's combo, the filter set to that row
        int downsToMethod = 0;              // Down keys from the combo's choice to the method
        juce::String failure;
    };

    MainWindowLayout layOutAsTheProgram (const juce::File& panelFile, const juce::String& methodName)
    {
        MainWindowLayout layout;
        VorelTest::installAnsweringDialogs();
        struct DialogsBack { ~DialogsBack() { VorelDialogs::set (nullptr); } } dialogsBack;

        VorelTest::LoopbackProgramWindow replica ("Mirovo Method Layout");
        auto& window = *replica.window;
        window.setVisible (false);
        auto* panel = replica.openPanel (panelFile);
        auto* editor = panel != nullptr ? dynamic_cast<VorelPanelEditor*> (panel->getEditor (false)) : nullptr;
        auto* first = panel != nullptr ? panel->getModulatorByName ("first") : nullptr;
        auto* second = panel != nullptr ? panel->getModulatorByName ("second") : nullptr;

        if (editor == nullptr || first == nullptr || second == nullptr || first->getComponent() == nullptr
             || second->getComponent() == nullptr)
        {
            layout.failure = "the panel did not open with its sliders in the test's process";
            return layout;
        }

        const auto inWindow = [&window] (juce::Component& c) { return window.getLocalArea (&c, c.getLocalBounds()); };
        const auto sliderOf = [] (VorelModulator& m) -> juce::Component&
        {
            juce::Component* slider = VorelTest::findChild<juce::Slider> (*m.getComponent());
            return slider != nullptr ? *slider : *m.getComponent();
        };

        VorelTest::runMessageLoopUntilIdle();
        layout.window = window.getLocalBounds();
        layout.canvas = inWindow (*editor->getCanvas());
        layout.firstSlider = inWindow (sliderOf (*first));
        layout.secondSlider = inWindow (sliderOf (*second));

        // The method as the program's tree adds it: at the root, after the panel's own.
        panel->getLuaManager()->getMethodManager().addMethod ({}, methodName, "function " + methodName + "() end", {},
                                                               juce::Uuid(), false);

        editor->setProperty (Ids::uiPanelEditMode, true, false);
        auto& pane = *editor->getPropertyPane();
        auto& general = *pane.getComponentProperties();
        VorelTest::runMessageLoopUntilIdle();
        layout.firstInEditMode = inWindow (sliderOf (*first)).getCentre();
        editor->getSelection()->selectOnly (first->getComponent());

        if (! VorelTest::runMessageLoopUntil ([&] { return general.getCurrentTree() == first->getObjectTree(); }))
        {
            layout.failure = "the pane did not show the selected slider in the test's process";
            return layout;
        }

        auto& filter = pane.getFindProperty().getFilterInput();
        filter.setText ("luaModulatorValueChange");
        pane.getFindProperty().textEditorReturnKeyPressed (filter);
        VorelTest::runMessageLoopUntilIdle();
        auto* row = general.findRow (Ids::luaModulatorValueChange);
        auto* combo = row != nullptr ? VorelTest::findChild<juce::ComboBox> (*row) : nullptr;

        if (combo == nullptr || ! VorelTest::runMessageLoopUntil ([combo] { return combo->getNumItems() > 0; }))
        {
            layout.failure = "the filtered pane has no value-change row with a list in the test's process";
            return layout;
        }

        VorelTest::runMessageLoopUntilIdle();
        layout.pane = inWindow (pane);
        layout.methodCombo = inWindow (*combo).getCentre();
        int index = -1;
        for (int i = 0; i < combo->getNumItems(); ++i)
            if (combo->getItemText (i) == methodName)
                index = i;

        if (index < 0)
            layout.failure = "the value-change row does not list " + methodName + " in the test's process";

        layout.downsToMethod = index - combo->getSelectedItemIndex();
        return layout;
    }

    // A saved panel file's modulator's attribute.
    juce::String attributeOf (const juce::File& panelFile, const juce::String& modulator, const juce::String& attribute)
    {
        if (auto xml = juce::parseXML (panelFile))
            for (auto* m : xml->getChildWithTagNameIterator ("modulator"))
                if (m->getStringAttribute ("name") == modulator)
                    return m->getStringAttribute (attribute);

        return {};
    }

    struct EditorsLuaMethodEditorProgramGui : public VorelTest::ProgramGuiTest
    {
        int pid = 0;

        juce::Image shotOf (juce::Rectangle<int> screenArea) const
        {
            return VorelTest::grabArea (x, screenArea);
        }

        juce::Rectangle<int> onScreen (unsigned long window, juce::Rectangle<int> inWindow) const
        {
            return inWindow + x.getScreenBounds (window).getPosition();
        }

        bool waitFor (const std::function<bool()>& condition, int timeoutMs = stepTimeoutMs) const
        {
            return VorelTest::waitFor (condition, timeoutMs);
        }

        // Whether an area of the screen looks other than it did (less than half its pixels alike).
        bool differs (juce::Rectangle<int> screenArea, const juce::Image& before, double share = 0.5) const
        {
            return VorelTest::matchingShare (shotOf (screenArea), before, 24) < share;
        }

        // Waits until the area shows the same picture twice in a row: its painting is over.
        bool waitForSteady (juce::Rectangle<int> screenArea) const
        {
            return VorelTest::waitForSteady (x, screenArea, stepTimeoutMs);
        }

        ::testing::AssertionResult waitForPicture (juce::Rectangle<int> screenArea, const juce::String& name, double share) const
        {
            return VorelTest::waitForPicture (x, screenArea, expectedPicture (name), share, stepTimeoutMs);
        }

        // The keys go to the window that has the keyboard: waits until one of the program's has it.
        bool waitForProgramKeyboard() const
        {
            return waitFor ([this] { return x.getProcessId (x.getFocusedWindow()) == pid; });
        }

        // Walks an open menu with the keyboard (Down to the item, then Return) once it is shown and
        // the program has the keys; waits for the menus to close.
        ::testing::AssertionResult choose (int downs, int openTimeoutMs = stepTimeoutMs) const
        {
            if (! x.waitForPopup (pid, true, openTimeoutMs))
                return ::testing::AssertionFailure() << "no menu opened";

            if (! waitForProgramKeyboard())
                return ::testing::AssertionFailure() << "the program has no keyboard focus";

            for (int i = 0; i < downs; ++i)
                x.pressKey (XK_Down, false);

            x.pressKey (XK_Return, false);

            if (! x.waitForPopup (pid, false, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the menu stayed open";

            return ::testing::AssertionSuccess();
        }

        // Opens a menu of the window's menu bar and clicks its item (counted from 0, of the
        // menus' 22-pixel rows below a border of 2) once the item shows it is under the mouse,
        // then waits for the menu to close. A menu takes no click in its first quarter second.
        ::testing::AssertionResult clickMenuItem (unsigned long window, juce::Point<int> menuCentre, int item) const
        {
            x.click (window, menuCentre);

            if (! x.waitForPopup (pid, true, stepTimeoutMs))
                return ::testing::AssertionFailure() << "no menu opened";

            const auto menu = x.getScreenBounds (x.findPopup (pid));
            const auto row = juce::Rectangle<int> (menu.getX(), menu.getY() + 2 + 22 * item, menu.getWidth(), 22);

            if (! waitForSteady (menu))
                return ::testing::AssertionFailure() << "the menu never finished painting";

            const auto plain = shotOf (row);
            x.moveMouse (window, row.getCentre() - x.getScreenBounds (window).getPosition());

            if (! waitFor ([&] { return differs (row, plain, 0.9); }))
                return ::testing::AssertionFailure() << "the item did not light up under the mouse";

            // A user's click holds the button a moment: the menu's window takes the keys meanwhile.
            juce::Thread::sleep (300);
            const auto popup = x.findPopup (pid);
            x.setButton (true);
            const bool menuHadKeys = waitFor ([&] { return x.getFocusedWindow() == popup; });
            x.setButton (false);

            if (! menuHadKeys)
                return ::testing::AssertionFailure() << "the menu did not take the keys at the press";

            if (! x.waitForPopup (pid, false, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the menu stayed open";

            return ::testing::AssertionSuccess();
        }

        // Moves the window's corner to the point and waits until it stays there: the framework asks
        // for its window's place again at its first paint, which may move it back.
        bool placeWindow (unsigned long window, juce::Point<int> topLeft) const
        {
            auto settledSince = juce::Time::getMillisecondCounter();
            return waitFor ([&]
            {
                if (x.getScreenBounds (window).getPosition() != topLeft)
                {
                    x.moveWindow (window, topLeft);
                    settledSince = juce::Time::getMillisecondCounter();
                }
                return juce::Time::getMillisecondCounter() - settledSince > 700;
            });
        }

        void doubleClick (unsigned long window, juce::Point<int> at) const
        {
            x.click (window, at);
            x.setButton (true);
            x.setButton (false);
        }

        // Panel > LUA Editor, walked with the keys (the items before it are the three panel
        // switches, the modulator list and the layer editor); the window, placed at the point and
        // painted there.
        ::testing::AssertionResult openMethodEditor (unsigned long window, const juce::String& title,
                                                     juce::Point<int> topLeft, unsigned long& editor) const
        {
            editor = 0;

            // A click that reaches the menu bar before it is ready opens nothing: it is tried again.
            for (int attempt = 0; attempt < 3 && editor == 0; ++attempt)
            {
                x.click (window, menuBarItemCentre (3));

                if (choose (6, 5000))
                    x.waitForWindow (title, stepTimeoutMs, editor, pid);
            }

            if (editor == 0)
                return ::testing::AssertionFailure() << "the LUA Editor window did not open";

            if (! placeWindow (editor, topLeft))
                return ::testing::AssertionFailure() << "the LUA Editor did not move to " << topLeft.toString();

            if (! waitForSteady (x.getScreenBounds (editor)))
                return ::testing::AssertionFailure() << "the LUA Editor never finished painting";

            return ::testing::AssertionSuccess();
        }

        // The tree's menu on its root: "Add method", a name typed over the proposed one, OK; then a
        // double click on the new method's row (the tree's rows are 32 pixels high) opens its tab.
        ::testing::AssertionResult addAndOpenMethod (unsigned long editor, juce::Rectangle<int> content,
                                                     const juce::String& name, int row) const
        {
            x.rightClick (editor, content.getPosition() + juce::Point<int> (40, 16));

            if (auto chosen = choose (1); ! chosen)
                return chosen;

            unsigned long dialog = 0;

            if (! x.waitForWindow ("Add new method", stepTimeoutMs, dialog, pid) || ! x.waitForKeyboardFocus (dialog, stepTimeoutMs))
                return ::testing::AssertionFailure() << "the name dialog did not open with the keys";

            x.pressKey (XK_a, true);
            x.typeText (name);
            x.pressKey (XK_Return, false);

            if (! waitFor ([&] { return x.findWindow ("Add new method", pid) == 0; }))
                return ::testing::AssertionFailure() << "the name dialog stayed open";

            const auto tabs = onScreen (editor, tabsAreaIn (content));
            const auto before = shotOf (tabs);
            doubleClick (editor, content.getPosition() + juce::Point<int> (80, row * 32 + 16));

            if (! waitFor ([&] { return differs (tabs, before); }))
                return ::testing::AssertionFailure() << "no tab opened for " << name;

            return ::testing::AssertionSuccess();
        }

        // The code typed over what the tab holds, line by line, then saved (Ctrl+S) and compiled
        // (F7) with the Output emptied first (Ctrl+Delete).
        void typeAndCompile (unsigned long editor, juce::Rectangle<int> content, const juce::StringArray& lines) const
        {
            x.click (editor, { content.getWidth() - 100, content.getY() + 120 });
            x.pressKey (XK_a, true);

            for (int i = 0; i < lines.size(); ++i)
            {
                if (i > 0)
                    x.pressKey (XK_Return, false);
                x.typeText (lines[i]);
            }

            x.pressKey (XK_s, true);
            x.pressKey (XK_Delete, true);
            x.pressKey (XK_F7, false);
        }
    };
}

TEST_F (EditorsLuaMethodEditorProgramGui, ANewMethodIsTypedCompiledAndItsErrorLineFollowed)
{
    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "SmallSavedPanel.panel", "Scripts.panel", "Small Saved Panel", window));
    pid = program.pid;

    unsigned long editor = 0;
    ASSERT_TRUE (openMethodEditor (window, "Small Saved Panel/LUA Editor", { 0, 0 }, editor));
    const auto bounds = x.getScreenBounds (editor);
    const juce::Rectangle<int> content (0, menuBarHeight, bounds.getWidth(), bounds.getHeight() - menuBarHeight);

    // The new method is the tree's last row, after the built-in group and the panel's five methods.
    ASSERT_TRUE (addAndOpenMethod (editor, content, "setSecond", 7));
    typeAndCompile (editor, content, { "function setSecond(mod, value)",
                                       "panel:getModulatorByName(\"resonance\"):setModulatorValue(value, false, false, false)",
                                       "end" });

    const auto output = onScreen (editor, outputAreaIn (content));
    EXPECT_TRUE (waitForPicture (output, "MethodEditor-compiled-output.png", 0.97));

    // An error on a line of its own, compiled: the Output names the method and the line.
    const auto compiled = shotOf (output);
    x.pressKey (XK_End, true);
    x.pressKey (XK_Return, false);
    x.typeText ("x = = 1");
    x.pressKey (XK_Delete, true);
    x.pressKey (XK_F7, false);
    ASSERT_TRUE (waitFor ([&] { return differs (output, compiled, 0.99); })) << "the second compile showed nothing";

    // Away from the line first, then a double click on the error line (the Output's third line).
    x.click (editor, { content.getWidth() - 100, content.getY() + 60 });
    doubleClick (editor, outputAreaIn (content).getPosition() + juce::Point<int> (60, 44));

    EXPECT_TRUE (waitForPicture (x.getScreenBounds (editor), "MethodEditor-error-line.png", 0.97));
    EXPECT_TRUE (program.isRunning());
}

// The method typed in the editor reaches the panel through the property pane: chosen there as the
// first slider's value-change method, it is called when the first slider is dragged, and sets the
// second. The screen shows each step; the saved panel holds the choice and the two equal values.
TEST_F (EditorsLuaMethodEditorProgramGui, AMethodChosenInThePaneMovesTheSecondSliderWithTheFirst)
{
    const juce::Colour panelBackground (0xffd0d8e0);
    const juce::Point<int> panelSize (400, 240);
    const auto panelFile = copyFixture ("editors/TwoSliders.panel", "Two Sliders.panel");
    ASSERT_TRUE (panelFile.existsAsFile());

    // Measured before the program starts: the window made here is shown for a moment, and must not
    // take the keys from the program's.
    const auto layout = layOutAsTheProgram (panelFile, "sliderMoved");
    ASSERT_TRUE (layout.failure.isEmpty()) << layout.failure;
    ASSERT_GT (layout.downsToMethod, 0);

    VorelTest::PanelProgram program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Two Sliders", program.window));
    pid = program.running.pid;
    const auto window = program.window;
    ASSERT_TRUE (placeWindow (window, { 0, 0 })) << "the main window did not stay at the screen's corner";
    ASSERT_TRUE (program.waitForPanel (panelBackground, panelSize)) << "the panel never showed";
    ASSERT_TRUE (placeWindow (window, { 0, 0 })) << "the main window did not stay at the screen's corner";
    ASSERT_EQ (x.getScreenBounds (window).getWidth(), layout.window.getWidth());
    ASSERT_EQ (x.getScreenBounds (window).getHeight(), layout.window.getHeight());
    ASSERT_EQ (program.panelInWindow, layout.canvas.getPosition()) << "the program lays out its window unlike the test's copy";

    const auto windowArea = x.getScreenBounds (window);
    ASSERT_TRUE (waitForSteady (windowArea));
    const auto plain = shotOf (windowArea);
    const auto emptyCanvas = layout.canvas.getPosition() + juce::Point<int> (380, 220);
    const auto restingPlace = emptyCanvas;

    // The method editor beside the main window; the method typed, saved and compiled: "OK".
    unsigned long editor = 0;
    ASSERT_TRUE (openMethodEditor (window, "Two Sliders/LUA Editor", { windowArea.getRight(), 0 }, editor));
    const auto bounds = x.getScreenBounds (editor);
    const juce::Rectangle<int> content (0, menuBarHeight, bounds.getWidth(), bounds.getHeight() - menuBarHeight);

    // The panel has no methods of its own: the new one is the row after the built-in group.
    ASSERT_TRUE (addAndOpenMethod (editor, content, "sliderMoved", 2));
    typeAndCompile (editor, content, { "function sliderMoved(mod, value, source)",
                                       "panel:getModulatorByName(\"second\"):setValue(value, false)",
                                       "end" });
    ASSERT_TRUE (waitForPicture (onScreen (editor, outputAreaIn (content)), "MethodEditor-sliderMoved-output.png", 0.97));

    // Edit mode (Ctrl+E) at the main window, which a click on the empty canvas gives the keys:
    // the property pane shows.
    const auto pane = onScreen (window, layout.pane);
    x.click (window, emptyCanvas);
    ASSERT_TRUE (x.waitForKeyboardFocus (window, stepTimeoutMs)) << "the main window did not take the keyboard";
    x.pressKey (XK_e, true);
    ASSERT_TRUE (waitFor ([&] { return differs (pane, plain.getClippedImage (layout.pane)); })) << "no property pane showed";
    ASSERT_TRUE (waitForSteady (pane));

    // A click selects the first slider; the filter (Ctrl+F) leaves its value-change row.
    const auto panelsRows = shotOf (pane);
    x.click (window, layout.firstInEditMode);
    ASSERT_TRUE (waitFor ([&] { return differs (pane, panelsRows, 0.95); })) << "the pane did not show the selected slider";
    x.pressKey (XK_f, true);
    x.typeText ("luaModulatorValueChange");
    x.pressKey (XK_Return, false);
    x.moveMouse (window, restingPlace);
    ASSERT_TRUE (waitForPicture (pane, "MethodEditor-pane-filtered.png", 0.97));

    // The row's list holds the new method: taken with the keys.
    x.click (window, layout.methodCombo);
    ASSERT_TRUE (choose (layout.downsToMethod));
    x.moveMouse (window, restingPlace);
    ASSERT_TRUE (waitForPicture (pane, "MethodEditor-pane-chosen.png", 0.97));

    // Out of edit mode (Ctrl+E again), the window looks as it did at the start.
    x.click (window, emptyCanvas);
    ASSERT_TRUE (x.waitForKeyboardFocus (window, stepTimeoutMs)) << "the main window did not take the keyboard";
    x.pressKey (XK_e, true);
    ASSERT_TRUE (waitFor ([&] { return VorelTest::matchingShare (shotOf (windowArea), plain, 24) > 0.99; }))
        << "edit mode did not end";

    // A drag up on the first slider: the second follows.
    const auto second = onScreen (window, layout.secondSlider);
    const auto secondBefore = shotOf (second);
    x.drag (window, layout.firstSlider.getCentre(), layout.firstSlider.getCentre() - juce::Point<int> (0, 60));
    x.moveMouse (window, restingPlace);
    ASSERT_TRUE (waitFor ([&] { return differs (second, secondBefore, 0.99); })) << "the second slider did not move";
    EXPECT_TRUE (waitForPicture (onScreen (window, layout.canvas), "MethodEditor-second-follows.png", 0.98));

    // Saved (Ctrl+S at the main window): the choice and the two equal values are in the file.
    const auto savedBefore = panelFile.loadFileAsString();
    x.pressKey (XK_s, true);
    ASSERT_TRUE (waitFor ([&] { return panelFile.loadFileAsString() != savedBefore; })) << "the panel was not saved";
    EXPECT_EQ (attributeOf (panelFile, "first", "luaModulatorValueChange"), "sliderMoved");
    const auto firstValue = attributeOf (panelFile, "first", "modulatorValue").getIntValue();
    EXPECT_GT (firstValue, 20) << "the drag up did not raise the first slider";
    EXPECT_EQ (attributeOf (panelFile, "second", "modulatorValue").getIntValue(), firstValue);
    EXPECT_TRUE (program.running.isRunning());
}

namespace
{
    // The method editor's menu bar ("File", "Edit"), laid out as the main window's.
    juce::Point<int> toolMenuItemCentre (int index)
    {
        return VorelTest::EditorMenuBar::itemCentre ({ "File", "Edit" }, index);
    }

    juce::Rectangle<int> lowerTabsIn (juce::Rectangle<int> editorBounds)
    {
        return editorPartIn (editorBounds, [] (VorelLuaMethodEditor& e) -> juce::Component& { return e.getEditArea()->getLowerTabs(); });
    }

    juce::Rectangle<int> searchFieldIn (juce::Rectangle<int> editorBounds)
    {
        return editorPartIn (editorBounds, [] (VorelLuaMethodEditor& e) -> juce::Component&
        {
            e.getEditArea()->showFindTab();
            return e.getEditArea()->getFindTab().getSearchField();
        });
    }

    juce::Rectangle<int> consoleTabButtonIn (juce::Rectangle<int> editorBounds)
    {
        return editorPartIn (editorBounds, [] (VorelLuaMethodEditor& e) -> juce::Component&
        {
            return *e.getEditArea()->getLowerTabs().getTabbedButtonBar().getTabButton (3);
        });
    }

    // A saved panel file's method's code, with its line ends as the panel's own.
    juce::String methodCodeOf (const juce::File& panelFile, const juce::String& method)
    {
        auto xml = juce::parseXML (panelFile);
        auto* manager = xml != nullptr ? xml->getChildByName ("luaManager") : nullptr;
        auto* methods = manager != nullptr ? manager->getChildByName ("luaManagerMethods") : nullptr;

        for (auto* m = methods != nullptr ? methods->getFirstChildElement() : nullptr; m != nullptr; m = m->getNextElement())
            if (m->getStringAttribute ("luaMethodName") == method)
                return m->getStringAttribute ("luaMethodCode").replace ("\r\n", "\n");

        return "(no method " + method + ")";
    }
}

// A script author's path through one method, from opening it to closing the panel: the find tab
// and the console take the typing once chosen, a code font of size 0 is shown, and quitting or
// closing the panel with the method unsaved and answering Cancel keeps the code, which Save then
// writes into the saved panel. What was typed anywhere but the code must not be in the saved method.
TEST_F (EditorsLuaMethodEditorProgramGui, AScriptAuthorsKeysLandWhereChosenAndClosingKeepsTheCode)
{
    const auto panelFile = copyFixture ("editors/ScriptAuthor.panel", "Script Author.panel");
    ASSERT_TRUE (panelFile.existsAsFile());

    VorelTest::RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, { panelFile.getFullPathName() }, "Script Author", window));
    pid = program.pid;
    ASSERT_TRUE (placeWindow (window, { 0, 0 })) << "the main window did not stay at the screen's corner";
    const auto windowArea = x.getScreenBounds (window);

    unsigned long editor = 0;
    ASSERT_TRUE (openMethodEditor (window, "Script Author/LUA Editor", { windowArea.getRight(), 0 }, editor));
    const auto bounds = x.getScreenBounds (editor);
    const juce::Rectangle<int> content (0, menuBarHeight, bounds.getWidth(), bounds.getHeight() - menuBarHeight);
    const auto lowerTabs = onScreen (editor, lowerTabsIn (content));
    const auto tabs = onScreen (editor, tabsAreaIn (content));

    // The panel's one method is the row after the root and the built-in group: its tab opens.
    auto before = shotOf (tabs);
    doubleClick (editor, content.getPosition() + juce::Point<int> (80, 2 * 32 + 16));
    ASSERT_TRUE (waitFor ([&] { return differs (tabs, before); })) << "no tab opened for greet";
    // The tab row settles; the code below it does not while its caret blinks, every 380 ms, about
    // as often as two pictures of it can be taken on a busy machine.
    ASSERT_TRUE (waitForSteady (onScreen (editor, tabBarIn (content)))) << "the tab for greet never finished painting";

    // A line added at the end of the method and saved (Ctrl+S), which changes the panel, then one
    // more, not saved: the keys are in the code.
    const auto firstLines = tabs.withSize (200, 80);
    before = shotOf (firstLines);
    x.click (editor, { content.getWidth() - 100, content.getY() + 120 });
    x.pressKey (XK_End, true);
    x.pressKey (XK_Return, false);
    x.typeText ("-- greeted");
    x.pressKey (XK_s, true);
    x.pressKey (XK_Return, false);
    x.typeText ("-- again");
    ASSERT_TRUE (waitFor ([&] { return differs (firstLines, before, 0.99); })) << "the code did not change";

    // Edit > Find and replace, clicked as the mouse does it (the menu's window takes the keys at
    // the click): the word typed is searched for, Return selects it in the code.
    before = shotOf (lowerTabs);
    ASSERT_TRUE (clickMenuItem (editor, toolMenuItemCentre (1), 0));
    ASSERT_TRUE (waitFor ([&] { return differs (lowerTabs, before, 0.99); })) << "the find tab did not show";
    ASSERT_TRUE (x.waitForKeyboardFocus (editor, stepTimeoutMs)) << "the keys did not come back to the window";
    x.typeText ("end");
    x.pressKey (XK_Return, false);
    EXPECT_TRUE (waitForPicture (onScreen (editor, searchFieldIn (content)), "ScriptAuthor-search-field.png", 0.99));
    EXPECT_TRUE (waitForPicture (firstLines, "ScriptAuthor-found.png", 0.99));

    // The Console tab, clicked: the code typed runs with Return, and writes its file.
    const auto ran = home.getChildFile ("console.txt");
    before = shotOf (lowerTabs);
    x.click (editor, consoleTabButtonIn (content).getCentre());
    ASSERT_TRUE (waitFor ([&] { return differs (lowerTabs, before, 0.99); })) << "the console tab did not show";
    x.typeText ("local f = io.open(os.getenv(\"HOME\") .. \"/console.txt\", \"w\") f:write(\"ran \" .. 6 * 7) f:close()");
    x.pressKey (XK_Return, false);
    EXPECT_TRUE (waitFor ([&] { return ran.loadFileAsString() == "ran 42"; })) << "the console did not run the text";

    // Edit > Settings, the size 0 typed into its box, the dialog closed: the tab is drawn in it.
    x.click (editor, toolMenuItemCentre (1));
    ASSERT_TRUE (choose (5));
    unsigned long settings = 0;
    ASSERT_TRUE (x.waitForWindow ("Code editor settings", stepTimeoutMs, settings, pid)) << "no settings dialog";
    ASSERT_TRUE (x.waitForKeyboardFocus (settings, stepTimeoutMs));
    ASSERT_TRUE (waitForSteady (x.getScreenBounds (settings)));
    x.click (settings, { 248, 52 });
    x.pressKey (XK_a, true);
    x.typeText ("0");
    x.pressKey (XK_Return, false);
    EXPECT_TRUE (waitForPicture (x.getScreenBounds (settings), "ScriptAuthor-settings-0.png", 0.98));
    x.requestClose (settings);
    ASSERT_TRUE (waitFor ([&] { return x.findWindow ("Code editor settings", pid) == 0; })) << "the dialog stayed open";
    EXPECT_TRUE (waitForPicture (onScreen (editor, content), "ScriptAuthor-font-0.png", 0.98));
    ASSERT_TRUE (program.isRunning()) << "the program ended with the font of size 0";

    // From the bottom of the main window's File menu: "Quit" (1), "Save VOREL state", "Close" (3).
    const auto fileMenuFromBottom = [&] (int ups)
    {
        x.click (window, menuBarItemCentre (0));

        if (! x.waitForPopup (pid, true, stepTimeoutMs) || ! waitForProgramKeyboard())
            return false;

        for (int i = 0; i < ups; ++i)
            x.pressKey (XK_Up, false);

        x.pressKey (XK_Return, false);
        return true;
    };

    // File > Quit, then File > Close: each time the method editor asks about the code, and Cancel
    // keeps the program and the panel open.
    unsigned long question = 0;

    for (const int ups : { 1, 3 })
    {
        ASSERT_TRUE (fileMenuFromBottom (ups));
        ASSERT_TRUE (x.waitForWindow ("Save changes (Script Author)", stepTimeoutMs, question, pid))
            << "no question about the code at " << (ups == 1 ? "Quit" : "Close");
        ASSERT_TRUE (x.waitForKeyboardFocus (question, stepTimeoutMs));
        x.pressKey (XK_Escape, false);
        ASSERT_TRUE (waitFor ([&] { return x.findWindow ("Save changes", pid) == 0; })) << "the question stayed";
    }

    // Asked again, the code's question comes first again, and nothing else was asked meanwhile:
    // the panel and its unsaved method are still there. Save, then the panel's own Save.
    ASSERT_EQ (x.findWindow ("Save panel", pid), 0u) << "the panel's question followed Cancel";
    ASSERT_TRUE (fileMenuFromBottom (3)) << "the main window's menu did not open";
    ASSERT_TRUE (x.waitForWindow ("Save changes (Script Author)", stepTimeoutMs, question, pid)) << "the panel closed at Cancel";
    EXPECT_EQ (x.findWindow ("Save panel", pid), 0u) << "the panel's question followed Cancel";
    ASSERT_TRUE (x.waitForKeyboardFocus (question, stepTimeoutMs));
    x.pressKey (XK_Return, false);

    unsigned long savePanel = 0;
    ASSERT_TRUE (x.waitForWindow ("Save panel (Script Author)", stepTimeoutMs, savePanel, pid)) << "the panel did not ask to be saved";
    ASSERT_TRUE (x.waitForKeyboardFocus (savePanel, stepTimeoutMs));
    const auto savedBefore = panelFile.loadFileAsString();
    x.pressKey (XK_Return, false);
    ASSERT_TRUE (waitFor ([&] { return panelFile.loadFileAsString() != savedBefore; })) << "the panel was not saved";

    EXPECT_EQ (methodCodeOf (panelFile, "greet"), "function greet()\nend\n-- greeted\n-- again");
    EXPECT_TRUE (waitFor ([&] { return x.findWindow ("Script Author/LUA Editor", pid) == 0; })) << "the panel did not close";
    EXPECT_TRUE (program.isRunning());
}
