/*
 * Checks the table side of the modulator list: its columns and cells, sorting, the saved layout,
 * selection, deletion and menus. Most tests add sliders, make the list, act through the table
 * header, a cell's label or a menu id, and then compare the rows with the panel, the canvas
 * selection or the undo history. Header and selection changes arrive asynchronously, so the
 * message loop has to run between such an act and the check that depends on it. Layout, sort
 * option and view choice are kept as panel properties, which lets a second list on the same panel
 * pick them up.
 */
#include "editors/ModulatorListSupport.h"
#include "editors/VorelPanelModulatorListTree.h"
#include <map>

using ModulatorListTest::ListFixture;

namespace
{
    struct EditorsModulatorList : public ::testing::Test, public ListFixture {};
}

TEST_F (EditorsModulatorList, ANewListShowsTheDefaultColumnsAndOneRowPerModulator)
{
    addSliders ({ "cutoff", "resonance" });
    // Set to true beforehand so that the check for false further down proves that making a list
    // writes the property.
    panel.setProperty (Ids::uiPanelModulatorListViewTree, true, false);
    makeList();

    EXPECT_EQ (columnTitles().joinIntoString (","),
               "name,modulatorValue,vstIndex,uiType,componentRectangle,componentGroupName,componentTabName,"
               "componentRadioGroupId,midiMessageType,midiMessageVorelNumber,midiMessageSysExFormula,"
               "modulatorCustomIndex,modulatorCustomIndexGroup");

    auto& header = list->getTable().getHeader();
    // Default widths in column order. Stretching changes the actual pixels, so they serve only to
    // group the columns: those with equal defaults must be shown equally wide.
    const int widths[] = { 100, 60, 60, 100, 80, 60, 60, 60, 60, 60, 100, 60, 60 };
    const auto& idTree = fixture.manager->getPropertyDefinitions().getIdTree();

    // The header stretches them to fit the list's width, keeping their order of size.
    std::map<int, int> shownWidthOf;

    for (int i = 0; i < header.getNumColumns (true); ++i)
    {
        const int id = header.getColumnIdOfIndex (i, true);
        EXPECT_EQ (idTree.getChild (id - 1).getProperty ("name").toString(), header.getColumnName (id))
            << "a column's id is its property's place in the catalogue, from 1";

        const int shown = header.getColumnWidth (id);
        // The first column of each default width sets the reference for its group: column 0
        // records what 100 became, and columns 3 and 10 must match it.
        if (shownWidthOf.count (widths[i]) == 0)
            shownWidthOf[widths[i]] = shown;
        EXPECT_EQ (shown, shownWidthOf[widths[i]]) << i;
    }

    EXPECT_GT (shownWidthOf[100], shownWidthOf[80]);
    EXPECT_GT (shownWidthOf[80], shownWidthOf[60]);

    EXPECT_FALSE ((bool) panel.getProperty (Ids::uiPanelModulatorListViewTree));
    EXPECT_FALSE (list->isShowingTree());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "cutoff", "resonance" }));
}

TEST_F (EditorsModulatorList, CellsShowTheModulatorsComponentsAndMidiMessagesProperties)
{
    addSliders ({ "cutoff" });
    auto* modulator = panel.getModulatorByIndex (0);
    // A cell shows bounds as x, y, width and height separated by spaces, so these become "30 40 50
    // 60".
    modulator->getComponent()->setBounds (30, 40, 50, 60);
    modulator->getMidiMessage()->getMessageTree().setProperty (Ids::midiMessageVorelNumber, 74, nullptr);
    makeList();

    struct Case { const juce::Identifier* property; const char* text; };
    // The rectangle is set through the component and the number through the MIDI message, so the
    // lookup has to reach beyond the modulator's own properties.
    const Case cases[] = { { &Ids::name, "cutoff" }, { &Ids::uiType, "uiSlider" },
                           { &Ids::componentRectangle, "30 40 50 60" }, { &Ids::midiMessageVorelNumber, "74" } };

    for (const auto& c : cases)
    {
        const int column = list->getColumnId (*c.property);
        // With no existing component passed in, the list creates one and the caller owns it. The
        // false means the row is not selected, which gives black text.
        std::unique_ptr<juce::Component> cell (list->refreshComponentForCell (0, column, false, nullptr));
        auto* label = dynamic_cast<juce::Label*> (cell.get());
        ASSERT_NE (label, nullptr) << c.property->toString();
        EXPECT_EQ (label->getText(), c.text) << c.property->toString();
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::black);
    }

    // A missing modulator and an unknown property both give empty text, so a caller needs no check
    // of its own.
    EXPECT_EQ (VorelPanelModulatorList::getModulatorPropertyText (nullptr, Ids::name), "");
    EXPECT_EQ (VorelPanelModulatorList::getModulatorPropertyText (modulator, "noSuchProperty"), "");
}

TEST_F (EditorsModulatorList, ACellEditWritesThePropertyAsOneUndoableStep)
{
    addSliders ({ "cutoff" });
    makeList();
    auto* modulator = panel.getModulatorByIndex (0);
    const auto before = modulator->getComponent()->getObjectTree().getProperty (Ids::componentRectangle).toString();

    std::unique_ptr<juce::Component> cell (list->refreshComponentForCell (0, list->getColumnId (Ids::componentRectangle),
                                                                          true, nullptr));
    auto& label = dynamic_cast<juce::Label&> (*cell);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::white) << "a selected row";
    // Starts a fresh transaction so that the undo below takes back the cell edit alone and not the
    // setup before it.
    panel.getUndoManager()->beginNewTransaction();
    // The synchronous notification runs the label's edit handling inside this call, so the
    // property can be read on the next line without running the message loop.
    label.setText ("5 6 70 80", juce::sendNotificationSync);
    EXPECT_EQ (modulator->getComponent()->getObjectTree().getProperty (Ids::componentRectangle).toString(), "5 6 70 80");

    // The reused label shows another column: it must not write its new text into the old property.
    list->refreshComponentForCell (0, list->getColumnId (Ids::name), false, cell.get());
    EXPECT_EQ (label.getText(), "cutoff");
    EXPECT_EQ (modulator->getComponent()->getObjectTree().getProperty (Ids::componentRectangle).toString(), "5 6 70 80");
    EXPECT_EQ (modulator->getProperty (Ids::name).toString(), "cutoff");

    // The cell is gone before the undo, so the old rectangle has to come back through the undo
    // manager and not through the label.
    cell.reset();
    panel.getUndoManager()->undo();
    EXPECT_EQ (modulator->getComponent()->getObjectTree().getProperty (Ids::componentRectangle).toString(), before);
}

TEST (EditorsModulatorListSorting, NaturallyOrByLeadingIntegerInEitherDirection)
{
    struct Case { bool natural; bool forwards; juce::StringArray names; juce::StringArray sorted; };
    // Natural order compares digit runs as numbers and ignores case, so Item1 < item2 < item10.
    // Numeric order takes the leading integer, with 0 for text that has none: "10", "abc", "-3"
    // and " 9x" count as 10, 0, -3 and 9, and backwards that gives 10, 9, 0, -3.
    const Case cases[] =
    {
        { true,  true,  { "item10", "item2", "Item1" },  { "Item1", "item2", "item10" } },
        { true,  false, { "item10", "item2", "Item1" },  { "item10", "item2", "Item1" } },
        { false, true,  { "10", "9", "abc" },            { "abc", "9", "10" } },
        { false, false, { "10", "abc", "-3", " 9x" },    { "10", " 9x", "abc", "-3" } },
    };

    for (const auto& c : cases)
    {
        // Each case gets its own panel and list, so no names, sort option or saved layout carry
        // over from the case before.
        ListFixture f;
        f.addSliders (c.names);
        f.panel.setProperty (Ids::panelModulatorListSortOption, c.natural, false);
        f.makeList();
        f.list->getTable().getHeader().setSortColumnId (f.list->getColumnId (Ids::name), c.forwards);
        // The header reports a new sort column asynchronously; until the loop has run, the rows
        // are still in their old order.
        VorelTest::runMessageLoopUntilIdle();
        EXPECT_EQ (f.rowNames(), c.sorted) << c.names.joinIntoString (",") << (c.natural ? " natural" : " numeric");
    }
}

TEST_F (EditorsModulatorList, TheLayoutIsSavedOnASortOrToggleAndRestoredByTheNextList)
{
    addSliders ({ "b", "a" });
    makeList();
    list->getTable().getHeader().setSortColumnId (list->getColumnId (Ids::name), false);
    VorelTest::runMessageLoopUntilIdle();
    // A column's menu id is the base plus its column id less one, so column 1 has the base id
    // itself. vstIndex is among the default columns, so this toggle takes it away.
    list->toggleColumn (VorelPanelModulatorList::visibleColumnsBaseId + list->getColumnId (Ids::vstIndex) - 1);

    const auto saved = panel.getProperty (Ids::panelModulatorListColumns).toString();
    // Nothing here asks for a save: the toggle itself must have written the current layout to the
    // panel.
    EXPECT_EQ (saved, list->getColumnsLayout());
    EXPECT_TRUE (saved.startsWith ("<TABLELAYOUT sortedCol=\"" + juce::String (list->getColumnId (Ids::name))
                                   + "\" sortForwards=\"0\">")) << saved;
    // A column switched off through the menu is left out of the saved layout altogether, not
    // stored as hidden.
    EXPECT_FALSE (saved.contains ("id=\"" + juce::String (list->getColumnId (Ids::vstIndex)) + "\""));

    // Destroys the old list first, because makeList alone would build the new one while the old
    // one still exists.
    list.reset();
    makeList();
    EXPECT_EQ (list->getColumnsLayout(), saved);
    EXPECT_EQ (rowNames(), juce::StringArray ({ "b", "a" })) << "the saved sort is applied";

    // A column saved hidden is shown; a layout that is not one gives no columns until reset.
    struct Case { const char* layout; const char* titles; };
    const Case cases[] =
    {
        { "<TABLELAYOUT sortedCol=\"0\" sortForwards=\"1\"><COLUMN id=\"1\" visible=\"0\" width=\"44\"/></TABLELAYOUT>",
          "modulatorValue" },     // the catalogue's first entry
        { "<OTHER/>", "" },
        { "not xml", "" },
    };

    // A shared panel's layout nested deeper than any reader may recurse is refused, not followed.
    const auto deep = "<TABLELAYOUT>" + juce::String::repeatedString ("<a>", 200000) + "</TABLELAYOUT>";
    // The case below keeps only a pointer to the characters, so this string must outlive the loop.
    const std::string deepLayout = deep.toStdString();
    const Case hostile { deepLayout.c_str(), "" };

    // The cases are copied into the list, but a copy holds just two pointers, so the long layout
    // is not duplicated.
    for (const auto& c : { cases[0], cases[1], cases[2], hostile })
    {
        panel.setProperty (Ids::panelModulatorListColumns, c.layout, false);
        list.reset();
        makeList();
        // The message is cut to 80 characters because the nested layout is over 600,000 characters
        // long.
        EXPECT_EQ (columnTitles().joinIntoString (","), c.titles) << juce::String (c.layout).substring (0, 80);
    }

    // The last layout left the table without columns, so this also shows that a reset works from
    // an empty header.
    list->menuItemSelected (VorelPanelModulatorList::resetColumnsId, 2);
    EXPECT_EQ (columnTitles().size(), 13);
}

TEST_F (EditorsModulatorList, AHiddenColumnToggledAgainIsShownNotDuplicated)
{
    addSliders ({ "a" });
    makeList();
    auto& header = list->getTable().getHeader();
    const int id = list->getColumnId (Ids::uiType);
    // Hiding through the header keeps the column in it, unlike toggleColumn, which removes a
    // visible one. The two states need different handling when the column is shown again.
    header.setColumnVisible (id, false);

    const auto view = list->getMenuForIndex (2, "View");
    // Starts as true so that a missing menu entry fails the check as well as a ticked one.
    bool ticked = true;

    // The true makes the iterator enter submenus, where the column entries are.
    for (juce::PopupMenu::MenuItemIterator it (view, true); it.next();)
        if (it.getItem().itemID == VorelPanelModulatorList::visibleColumnsBaseId + id - 1)
            ticked = it.getItem().isTicked;

    EXPECT_FALSE (ticked) << "a hidden column shows unticked";

    list->toggleColumn (VorelPanelModulatorList::visibleColumnsBaseId + id - 1);
    // The false counts hidden columns too, so 13 means the existing column was shown again and no
    // second one was added.
    EXPECT_EQ (header.getNumColumns (false), 13);
    EXPECT_TRUE (header.isColumnVisible (id));

    list->toggleColumn (VorelPanelModulatorList::visibleColumnsBaseId + id - 1);
    EXPECT_EQ (header.getNumColumns (false), 12);
    // Without this the header would stretch the new column to fit, and its default width of 60
    // could not be checked.
    header.setStretchToFitActive (false);
    list->toggleColumn (VorelPanelModulatorList::visibleColumnsBaseId + id - 1);
    // Index 12 is the last of 13 columns. The column does not return to its old place among the
    // defaults.
    EXPECT_EQ (header.getColumnIdOfIndex (12, false), id) << "appended at the right end";
    EXPECT_EQ (header.getColumnWidth (id), 60);
}

TEST_F (EditorsModulatorList, SelectionIsSharedWithTheCanvasBothWays)
{
    addSliders ({ "a", "b", "c", "d" });
    makeList();

    // The rows are still in panel order here, so rows 1 and 3 are b and d.
    selectRows ({ 1, 3 });
    EXPECT_EQ (canvasNames(), juce::StringArray ({ "b", "d" }));

    list->getTable().deselectAllRows();
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (canvasNames(), juce::StringArray ({ "b", "d" })) << "no rows selected leaves the canvas alone";

    editor.getSelection()->selectOnly (panel.getModulatorByName ("c")->getComponent());
    VorelTest::runMessageLoopUntilIdle();
    // The canvas selection replaces the table's selection instead of adding to it.
    EXPECT_EQ (list->getTable().getSelectedRows().size(), 1);
    EXPECT_TRUE (list->getTable().isRowSelected (2));
    EXPECT_EQ (canvasNames(), juce::StringArray ({ "c" })) << "following the canvas does not lead it back";

    // After a sort, the canvas still selects the rows of its modulators.
    list->getTable().getHeader().setSortColumnId (list->getColumnId (Ids::name), false);
    VorelTest::runMessageLoopUntilIdle();
    // The rows are now d, c, b, a, so c has moved from row 2 to row 1. A selection kept by row
    // number would point at b.
    EXPECT_TRUE (list->getTable().isRowSelected (1)) << rowNames().joinIntoString (",");
    editor.getSelection()->selectOnly (panel.getModulatorByName ("a")->getComponent());
    VorelTest::runMessageLoopUntilIdle();
    // In panel order a would be row 0; the lookup has to go through the sorted rows to find it at
    // 3.
    EXPECT_TRUE (list->getTable().isRowSelected (3));
    EXPECT_EQ (list->getTable().getSelectedRows().size(), 1);
}

TEST_F (EditorsModulatorList, DeleteSelectedOnASortedListRemovesExactlyTheRowsShownAfterAskingAndUndoes)
{
    addSliders ({ "a", "b", "c", "d", "e" });
    makeList();
    list->getTable().getHeader().setSortColumnId (list->getColumnId (Ids::name), false);
    VorelTest::runMessageLoopUntilIdle();
    ASSERT_EQ (rowNames(), juce::StringArray ({ "e", "d", "c", "b", "a" }));
    // With the rows sorted backwards these are d and b.
    selectRows ({ 1, 3 });

    // Answers are queued before the action that asks, since the dialog is answered during the menu
    // call. Here 0 stands for cancel and 1 for OK.
    dialogs.answers.push_back (0);
    list->menuItemSelected (VorelPanelModulatorList::deleteSelectedId, 1);
    EXPECT_EQ (panel.getNumModulators(), 5) << "cancelled";
    ASSERT_FALSE (dialogs.asked.empty());
    EXPECT_EQ (dialogs.asked.back().kind, "okCancel");
    EXPECT_EQ (dialogs.asked.back().text, "Delete the 2 selected modulators?");

    dialogs.answers.push_back (1);
    list->menuItemSelected (VorelPanelModulatorList::deleteSelectedId, 1);
    EXPECT_EQ (panelNames(), juce::StringArray ({ "a", "c", "e" }));
    EXPECT_EQ (list->getNumRows(), 3);
    // The remaining rows are e, c, a. If row 1 stayed selected it would now mean c, and the next
    // delete would aim at a modulator the user never chose.
    EXPECT_EQ (list->getTable().getNumSelectedRows(), 0);
    EXPECT_EQ (editor.getSelection()->getNumSelected(), 0);

    panel.getUndoManager()->undo();
    VorelTest::runMessageLoopUntilIdle();
    auto names = panelNames();
    // Sorted before comparing because the order in which the undo puts the modulators back into
    // the panel is not part of what is checked.
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({ "a", "b", "c", "d", "e" })) << "one undo brings both back";
    ASSERT_NE (panel.getModulatorByName ("b"), nullptr);
    // The component has to come back with its modulator, or the restored slider would have nothing
    // on the canvas.
    EXPECT_NE (panel.getModulatorByName ("b")->getComponent(), nullptr);
    EXPECT_EQ (list->getNumRows(), 5);

    panel.getUndoManager()->redo();
    EXPECT_EQ (panelNames(), juce::StringArray ({ "a", "c", "e" }));
}

TEST_F (EditorsModulatorList, MakeSelectedVisibleMovesComponentsToTheCornerWithASize)
{
    addSliders ({ "a", "b" });
    auto* component = panel.getModulatorByName ("b")->getComponent();
    // A component without a size would stay unseen even at the corner, so the command has to give
    // it one: 300 200 0 0 becomes 0 0 32 32.
    component->setBounds (300, 200, 0, 0);
    makeList();
    selectRows ({ 1 });
    list->menuItemSelected (VorelPanelModulatorList::showOnCanvasId, 1);
    EXPECT_EQ (component->getBounds(), juce::Rectangle<int> (0, 0, 32, 32));
}

TEST_F (EditorsModulatorList, TheViewMenuSwitchesToTheTreeAndBack)
{
    makeList();
    list->setSize (600, 400);
    list->menuItemSelected (VorelPanelModulatorList::switchViewId, 2);
    EXPECT_TRUE ((bool) panel.getProperty (Ids::uiPanelModulatorListViewTree));
    EXPECT_TRUE (list->getTree().isVisible());
    EXPECT_FALSE (list->getTable().isVisible());

    juce::StringArray view;
    const auto menu = list->getMenuForIndex (2, "View");

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        view.add (it.getItem().text);

    // The entry names the view it leads to, not the one showing, so it reads "Switch to List"
    // while the tree is visible.
    EXPECT_TRUE (view.contains ("Switch to List"));

    list->menuItemSelected (VorelPanelModulatorList::switchViewId, 2);
    EXPECT_FALSE (list->getTree().isVisible());
    EXPECT_TRUE (list->getTable().isVisible());
}

TEST_F (EditorsModulatorList, MenusOfferTheirEntriesUnderTheirIds)
{
    makeList();
    EXPECT_EQ (list->getMenuBarNames(), juce::StringArray ({ "File", "Edit", "View" }));
    EXPECT_EQ (list->getContentName(), "Panel modulator list");
    EXPECT_EQ (list->getType(), 2);

    struct Case { int menu; const char* entries; };
    // Each entry is written as its id and text. Id 0 marks entries that give no command of their
    // own: headings, the separator with its empty text, and "Visible columns", whose own entries
    // do not appear because the iterator stays at the top level.
    const Case cases[] =
    {
        { 0, "1 Close|0 Export list|10 Export as HTML|11 Export as CSV|12 Export as XML" },
        { 1, "2 Delete selected|7 Make selected visible on canvas" },
        { 2, "4 Refresh view|5 Sort using lexicographical algorithm (ticked)|6 Sort using simple numeric comparison"
             "|0 |3 Switch to Tree|0 Visible columns|13 Reset columns to default" },
    };

    for (const auto& c : cases)
    {
        juce::StringArray entries;
        // The menu is picked by its index; the empty name makes no difference to the entries.
        const auto menu = list->getMenuForIndex (c.menu, {});

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            entries.add (juce::String (it.getItem().itemID) + " " + it.getItem().text
                         + (it.getItem().isTicked ? " (ticked)" : ""));

        EXPECT_EQ (entries.joinIntoString ("|"), c.entries) << c.menu;
    }

    // The option is true for natural sorting, so choosing the numeric comparison clears it.
    list->menuItemSelected (VorelPanelModulatorList::sortNumericId, 2);
    EXPECT_FALSE ((bool) panel.getProperty (Ids::panelModulatorListSortOption));
}
