/*
 * Checks a list box component from three sides: the rows built from its content text, the messages
 * its modulator sends, and the script methods its clicks and keys call. Each test builds a list on
 * a test canvas, acts on it through synthetic mouse events, properties, direct calls or Lua code,
 * and compares the selected rows, the modulator's value and the captured MIDI bytes. A row's index
 * is the component's value, while the number after "=" in its content line is what goes out.
 * Sending happens through the message loop, so the loop has to run before the captured messages
 * are read.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelListBox.h"
#include "components/VorelComponentTypeManager.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentListBox : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        // Each line of the content becomes a row, as "text=value"; without "=value" the row's
        // index is what gets sent. Taking the capture at the end throws away whatever the setup
        // sent, so that a test sees only the messages of its own steps.
        VorelListBox& makeList (const char* content)
        {
            auto& list = make<VorelListBox> (Ids::uiListBox);
            // Without the name label the first row starts at the component's top edge; the pixel
            // checks further down count their rows from y = 0.
            list.setProperty (Ids::componentLabelVisible, false, false);
            list.setProperty (Ids::uiListBoxContent, content, false);
            VorelTest::runMessageLoopUntilIdle (100);
            capture.take();
            return list;
        }

        // What a click on the row does: the framework row under the pointer gets the press and the
        // release (a double click, too, when asked).
        void clickRow (VorelListBox& list, int row, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                       bool twice = false)
        {
            auto& box = list.getOwnedListBox();
            // The middle of the row in the list's own coordinates: with rows of 16 pixels, row 1
            // is hit at y = 16 + 8 = 24.
            const juce::Point<int> position (10, row * box.getRowHeight() + box.getRowHeight() / 2);
            auto* rowComponent = box.getComponentAt (position);
            ASSERT_NE (nullptr, rowComponent);
            // Getting the list itself back would mean that no row component lies at this point. A
            // failed assertion only leaves this helper and the calling test runs on, which is also
            // why the helper must return void.
            ASSERT_NE (&box, rowComponent);

            // The handlers are called directly on the row component, so the event has to carry a
            // position relative to that row, not to the list.
            const auto local = rowComponent->getLocalPoint (&box, position).toFloat();
            const juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), local, mods, 0.0f, 0.0f, 0.0f,
                                      0.0f, 0.0f, rowComponent, rowComponent, juce::Time::getCurrentTime(), local,
                                      juce::Time::getCurrentTime(), twice ? 2 : 1, false);
            // Both halves of the click are needed: the framework may select on the press or wait
            // for the release, depending on whether the row is already selected.
            rowComponent->mouseDown (e);
            rowComponent->mouseUp (e);

            if (twice)
                rowComponent->mouseDoubleClick (e);

            VorelTest::runMessageLoopUntilIdle (100);
        }

        // The selected row indices in the framework's ascending order, such as "0 2"; an empty
        // text when nothing is selected.
        static juce::String selectionOf (VorelListBox& list)
        {
            juce::StringArray rows;
            for (int i = 0; i < list.getNumSelectedRows(); ++i)
                rows.add (juce::String (list.getSelectedRow (i)));
            return rows.joinIntoString (" ");
        }
    };
}

TEST_F (ComponentListBox, ANewListBoxHasNoRowsAndNoSelection)
{
    auto& list = dynamic_cast<VorelListBox&> (add (Ids::uiListBox));
    EXPECT_EQ (Ids::uiListBox, VorelComponentTypeManager::getComponentType (&list));
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 128, 256), list.getLocalBounds());
    EXPECT_EQ (0, list.getNumRows());
    // With no row selected the value is -1, because 0 already stands for the first row.
    EXPECT_EQ (-1.0, list.getComponentValue());
    EXPECT_EQ (16, list.getOwnedListBox().getRowHeight());
    EXPECT_EQ (juce::String ("List Box"), list.getOwnedListBox().getName());
    EXPECT_EQ (juce::var ("-- None"), list.getProperty (Ids::uiListBoxItemReturnKeyPressed));
}

// Three entries give the modulator the range 0 to 2, the row indices; the 10, 20 and 30 live only
// in the value map.
TEST_F (ComponentListBox, TheContentIsTheModulatorsValueMapAndTheRows)
{
    auto& list = makeList ("one=10\ntwo=20\nthree=30");
    EXPECT_EQ (3, list.getNumRows());
    EXPECT_EQ (2, (int) list.getOwner().getProperty (Ids::modulatorMax));
    EXPECT_EQ (0, (int) list.getOwner().getProperty (Ids::modulatorMin));
    EXPECT_EQ (3, list.getOwner().getProcessor().getValueMapCopy().getNumValues());
    EXPECT_EQ (juce::String ("three"), list.getTextForValue (2));
    EXPECT_EQ (2.0, list.getComponentMaxValue());
}

TEST_F (ComponentListBox, ClickingARowSendsItsEntryOnceAndClickingItAgainSendsNothing)
{
    auto& list = makeList ("one=10\ntwo=20\nthree=30");

    clickRow (list, 1);
    EXPECT_EQ (1.0, list.getComponentValue());
    EXPECT_EQ (20, list.getComponentMidiValue());
    EXPECT_EQ (juce::String ("two"), list.getComponentText());
    // The last byte is the entry's mapped value in hex: 20 is 14 here, and 30 is 1e for the third
    // row below.
    EXPECT_EQ (juce::StringArray ("b0 07 14"), capture.take());
    EXPECT_EQ (1, list.getOwner().getProcessor().getValue());

    clickRow (list, 1);
    EXPECT_TRUE (capture.take().isEmpty());

    clickRow (list, 2);
    EXPECT_EQ (juce::StringArray ("b0 07 1e"), capture.take());
}

TEST_F (ComponentListBox, AValueFromElsewhereSelectsItsRowWithoutSendingBack)
{
    auto& list = makeList ("one=10\ntwo=20\nthree=30");

    // The value arrives marked as coming from MIDI input. Running the pending update by hand and
    // then the message loop lets the list follow before it is checked; an answer sent from here
    // would echo the incoming message.
    list.getOwner().getProcessor().setValue (2, changedByMidiIn, false, true);
    list.getOwner().getProcessor().handleUpdateNowIfNeeded();
    VorelTest::runMessageLoopUntilIdle (100);

    EXPECT_EQ (juce::String ("2"), selectionOf (list));
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentListBox, WithMultipleSelectionClicksLeaveTheModulatorAndSetValueStillSelectsOne)
{
    auto& list = makeList ("one=10\ntwo=20\nthree=30");
    list.setProperty (Ids::uiListBoxMultipleSelection, true, false);
    const int before = list.getOwner().getProcessor().getValue();

    clickRow (list, 0);
    // The command modifier adds row 2 to the selection; a plain click would replace row 0.
    clickRow (list, 2, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::commandModifier));
    EXPECT_EQ (juce::String ("0 2"), selectionOf (list));
    EXPECT_TRUE (capture.take().isEmpty());
    EXPECT_EQ (before, list.getOwner().getProcessor().getValue());

    // A value set on the component still means one row: it replaces rows 0 and 2 with row 1 and
    // sends that row's 20, hex 14.
    list.setComponentValue (1, true);
    EXPECT_EQ (juce::String ("1"), selectionOf (list));
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_EQ (juce::StringArray ("b0 07 14"), capture.take());
}

// The script's switch is the list's own: the saved property stays (a reload selects one row at a
// time again), and a list saved for single selection keeps handing every selection to its
// modulator, which leaves one row selected.
TEST_F (ComponentListBox, TheScriptSwitchForMultipleSelectionLeavesTheSavedProperty)
{
    auto& list = makeList ("one\ntwo");
    list.setMultipleSelectionEnabled (true);
    EXPECT_FALSE ((bool) list.getProperty (Ids::uiListBoxMultipleSelection));

    list.selectRow (0, false, true);
    // Flipping row 1 would normally leave rows 0 and 1 selected. As the saved property is still
    // off, the new selection goes to the modulator, and row 1 alone remains. Both steps send, 00
    // and then 01.
    list.flipRowSelection (1);
    EXPECT_EQ (juce::String ("1"), selectionOf (list));
    VorelTest::runMessageLoopUntilIdle (100);
    EXPECT_EQ (juce::StringArray ({ "b0 07 00", "b0 07 01" }), capture.take());
    EXPECT_FALSE ((bool) list.getProperty (Ids::uiListBoxMultipleSelection));
}

// The four script hooks, each with the modulator and the row.
TEST_F (ComponentListBox, ClicksDoubleClicksAndKeysReachTheirScriptMethodsWithTheRow)
{
    // The methods are added before their names are set on the list, since a name with no method
    // behind it detaches the hook.
    addMethod ("clicked", "function clicked(mod, row) clickedRow = row clickedName = mod:getName() end");
    addMethod ("doubled", "function doubled(mod, row) doubledRow = row end");
    addMethod ("deleted", "function deleted(mod, row) deletedRow = row end");
    addMethod ("returned", "function returned(mod, row) returnedRow = row end");

    auto& list = makeList ("one\ntwo\nthree");
    list.getOwner().setProperty (Ids::name, "theList", false);
    list.setProperty (Ids::uiListBoxItemClicked, "clicked", false);
    list.setProperty (Ids::uiListBoxItemDoubleClicked, "doubled", false);
    list.setProperty (Ids::uiListBoxItemDeleteKeyPressed, "deleted", false);
    list.setProperty (Ids::uiListBoxItemReturnKeyPressed, "returned", false);

    clickRow (list, 2);
    EXPECT_EQ (2.0, luaNumber ("clickedRow"));
    clickRow (list, 1, juce::ModifierKeys::leftButtonModifier, true);
    EXPECT_EQ (1.0, luaNumber ("doubledRow"));

    auto& box = list.getOwnedListBox();
    // The keys act on the row selected last, which is row 1 after the double click.
    box.keyPressed (juce::KeyPress (juce::KeyPress::deleteKey));
    EXPECT_EQ (1.0, luaNumber ("deletedRow"));
    box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_EQ (1.0, luaNumber ("returnedRow"));

    luabind::object name = luabind::globals (panel.getLuaManager()->getLuaState())["clickedName"];
    EXPECT_EQ (std::string ("theList"), luabind::object_cast<std::string> (name));
}

TEST_F (ComponentListBox, AnEmptyMethodNameKeepsTheMethodAndNoneOrAMissingOneDetachesIt)
{
    addMethod ("clicked", "function clicked(mod, row) clicks = (clicks or 0) + 1 end");
    auto& list = makeList ("one\ntwo");

    struct Step { const char* name; double clicksAfter; };
    // The count grows only while a method is attached: "-- None" holds it at 2, naming the method
    // again brings it to 3, and the missing method leaves it there. Row 0 is clicked every time,
    // so the hook also runs for a row that is already selected, although such a click sends no
    // message.
    const Step steps[] = { { "clicked", 1 }, { "", 2 }, { "-- None", 2 }, { "clicked", 3 }, { "noSuchMethod", 3 } };

    for (const auto& step : steps)
    {
        list.setProperty (Ids::uiListBoxItemClicked, step.name, false);
        clickRow (list, 0);
        EXPECT_EQ (step.clicksAfter, luaNumber ("clicks")) << step.name;
    }
}

TEST_F (ComponentListBox, ScriptsSelectAndReadRowsThroughTheirClass)
{
    auto& list = makeList ("one=10\ntwo=20\nthree=30\nfour=40");
    list.setProperty (Ids::uiListBoxMultipleSelection, true, false);
    auto* L = panel.getLuaManager()->getLuaState();
    luabind::globals (L)["list"] = &list;

    struct Case { const char* code; const char* expected; };
    // The cases share one list and build on each other, so their order matters: selecting 1 to 3
    // gives three rows, deselecting 2 leaves 1 and 3, and flipping 0 adds a third again before
    // everything is cleared.
    const Case cases[] =
    {
        { "r = list:getNumRows()", "4" },
        { "list:selectRow(2, false, true) r = list:getSelectedRow(0) .. ' ' .. list:getLastRowSelected() .. ' ' .. list:getValue()", "2 2 2" },
        { "list:selectRangeOfRows(1, 3) r = list:getNumSelectedRows() .. ' ' .. tostring(list:isRowSelected(2))", "3 true" },
        { "list:deselectRow(2) r = list:getNumSelectedRows() .. ' ' .. list:getSelectedRows():size()", "2 2" },
        { "list:flipRowSelection(0) r = tostring(list:isRowSelected(0))", "true" },
        { "list:deselectAllRows() r = list:getNumSelectedRows() .. ' ' .. list:getLastRowSelected() .. ' ' .. list:getValue()", "0 -1 -1" },
        { "list:updateContent() r = list:getComponentText() .. '|' .. list:getTextForValue(3)", "|four" },
        { "r = tostring(panel:getModulatorByIndex(0):getComponent():getNumRows())", "4" },
        { "list:setMultipleSelectionEnabled(false) list:selectRow(1, false, true) r = list:getSelectedRows():get(0)", "1" },
    };

    for (const auto& c : cases)
    {
        auto& lua = *panel.getLuaManager();
        luabind::globals (L)["panel"] = &panel;
        // Clearing r first keeps an earlier case's result from passing for this one, and tostring
        // turns numbers, booleans and nil into text that the cast to a string below can take.
        ASSERT_TRUE (lua.runCode (juce::String ("r = nil ") + c.code + " r = tostring(r)", "test")) << c.code << ": " << lua.getLastError();
        EXPECT_EQ (juce::String (c.expected),
                   juce::String (luabind::object_cast<std::string> (luabind::globals (L)["r"]))) << c.code;
    }

    // With several rows selectable, the script's selections stay away from the modulator.
    VorelTest::runMessageLoopUntilIdle (100);
    // This covers the last case too: the script switched the list to single selection, but the
    // saved property, which decides whether selections reach the modulator, is still on.
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentListBox, RowsDrawInTheirColoursWithTheSelectedRowHighlighted)
{
    auto& list = makeList ("one\ntwo\nthree");
    list.setProperty (Ids::uiListBoxHighlightBgColour, "0xff00ff00", false);
    list.setProperty (Ids::uiListBoxBackgroundColour, "0xffffff00", false);
    list.setComponentValue (1, false);

    const auto image = list.createComponentSnapshot (list.getLocalBounds(), true, 1.0f);
    // The samples lie near the left edge, clear of the text: y = 18 is in the selected row 1, y =
    // 2 in row 0, and y = 68 below the last row, which ends at 48, where the list's own background
    // shows.
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff00ff00), image.getPixelAt (2, 16 + 2)));
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffffff00), image.getPixelAt (2, 2)));
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffffff00), image.getPixelAt (2, 3 * 16 + 20)));

    // Some of the row texts are drawn in black.
    int dark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 128; ++x)
            dark += image.getPixelAt (x, y).getBrightness() < 0.3f ? 1 : 0;
    // A low threshold instead of an exact count, as the number of dark pixels depends on the font
    // and its smoothing.
    EXPECT_GT (dark, 10);
}

TEST_F (ComponentListBox, RowHeightOutlineAndMultipleSelectionGoToTheFrameworkList)
{
    auto& list = makeList ("one\ntwo");
    auto& box = list.getOwnedListBox();

    list.setProperty (Ids::uiListBoxRowHeight, 24, false);
    list.setProperty (Ids::uiListBoxOutline, 3, false);
    list.setProperty (Ids::uiListBoxMultipleSelection, true, false);
    list.setProperty (Ids::uiListBoxVScrollThumbColour, "0xff123456", false);

    EXPECT_EQ (24, box.getRowHeight());
    EXPECT_EQ (3, box.getOutlineThickness());
    box.selectRow (0, false, true);
    // The last argument keeps the other rows selected, so a count of two shows that the framework
    // list itself accepts several rows.
    box.selectRow (1, false, false);
    EXPECT_EQ (2, box.getNumSelectedRows());
    EXPECT_EQ (juce::Colour (0xff123456), box.getVerticalScrollBar().findColour (juce::ScrollBar::thumbColourId));

    // A height below one pixel is raised to 1, so -5 never reaches the framework list.
    list.setProperty (Ids::uiListBoxRowHeight, -5, false);
    EXPECT_EQ (1, box.getRowHeight());
}
