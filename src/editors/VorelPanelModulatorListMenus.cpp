// The modulator list's menus and the actions behind them.
#include "editors/VorelPanelModulatorList.h"
#include "editors/VorelPanelModulatorListTree.h"
#include "editors/VorelPropertyDefinitions.h"
#include "components/VorelPanelCanvas.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "panel/VorelPanelUndoManager.h"
#include "panel/VorelPanelWindowManager.h"
#include "core/VorelDialogs.h"
#include "core/VorelIds.h"

juce::PopupMenu VorelPanelModulatorList::getMenuForIndex (int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;

    if (topLevelMenuIndex == 0)
    {
        menu.addItem (closeId, "Close");
        menu.addSectionHeader ("Export list");
        menu.addItem (exportHtmlId, "Export as HTML");
        menu.addItem (exportCsvId, "Export as CSV");
        menu.addItem (exportXmlId, "Export as XML");
    }
    else if (topLevelMenuIndex == 1)
    {
        menu.addItem (deleteSelectedId, "Delete selected");
        menu.addItem (showOnCanvasId, "Make selected visible on canvas");
    }
    else if (topLevelMenuIndex == 2)
    {
        // One flag drives both ticks, so exactly one of the two sort items is ticked.
        const bool natural = (bool) panel.getProperty (Ids::panelModulatorListSortOption);
        menu.addItem (refreshViewId, "Refresh view");
        menu.addItem (sortNaturalId, "Sort using lexicographical algorithm", true, natural);
        menu.addItem (sortNumericId, "Sort using simple numeric comparison", true, ! natural);
        menu.addSeparator();
        // The text names the view the item leads to, not the one on show.
        menu.addItem (switchViewId, isShowingTree() ? "Switch to List" : "Switch to Tree");

        juce::PopupMenu columns;
        const auto& idTree = definitions.getIdTree();
        auto& header = table.getHeader();

        for (int i = 0; i < idTree.getNumChildren(); ++i)
        {
            const int columnId = i + 1;
            // A column hidden by the header's own menu is still in the header, so being there is
            // not enough for a tick.
            const bool shown = header.getIndexOfColumnId (columnId, false) >= 0 && header.isColumnVisible (columnId);
            // The item id carries the child index, which toggleColumn turns back into a column id:
            // child 0 is item 8192 and column 1.
            columns.addItem (visibleColumnsBaseId + i,
                             idTree.getChild (i).getProperty (VorelPropertyDefinitions::Attributes::name).toString(),
                             true, shown);
        }

        menu.addSubMenu ("Visible columns", columns);
        menu.addItem (resetColumnsId, "Reset columns to default");
    }

    return menu;
}

void VorelPanelModulatorList::menuItemSelected (int menuItemID, int)
{
    // The column items form a range with no fixed end, as long as the catalogue, so they are taken
    // out before the switch. The other ids, 1 to 13, lie far below the base.
    if (menuItemID >= visibleColumnsBaseId)
    {
        toggleColumn (menuItemID);
        return;
    }

    switch (menuItemID)
    {
        case closeId:           closeWindow(); break;
        case deleteSelectedId:  deleteSelected(); break;
        case switchViewId:      switchView(); break;
        case refreshViewId:     refreshModulators(); table.updateContent(); table.repaint(); break;
        case sortNaturalId:     setListProperty (Ids::panelModulatorListSortOption, true); table.updateContent(); break;
        case sortNumericId:     setListProperty (Ids::panelModulatorListSortOption, false); table.updateContent(); break;
        case showOnCanvasId:    showSelectedOnCanvas(); break;
        case exportHtmlId:
        case exportCsvId:
        // The three formats share one action, which tells them apart by the menu id.
        case exportXmlId:       exportList (menuItemID); break;
        case resetColumnsId:    createColumns(); break;
        default:                break;
    }
}

void VorelPanelModulatorList::switchView()
{
    // The panel property is the only record of which view is on; the two visibility calls below
    // follow it, so one view is shown and the other hidden.
    const bool showTree = ! isShowingTree();
    setListProperty (Ids::uiPanelModulatorListViewTree, showTree);
    table.setVisible (! showTree);
    tree->setVisible (showTree);
}

void VorelPanelModulatorList::closeWindow()
{
    auto& windows = panel.getWindowManager();

    if (auto* window = windows.getFrameworkWindow (ModulatorList))
    {
        if (window->isVisible())
        {
            // Deletes the window and this content with it: nothing may touch this afterwards.
            windows.toggleWindow (ModulatorList, false);
            return;
        }

        window->setVisible (true);
        window->toFront (true);
    }
}

void VorelPanelModulatorList::deleteSelected()
{
    if (! canvasSelection.isAvailable() || table.getNumSelectedRows() == 0)
        return;

    // The rows are read before anything is removed: each removal rebuilds the rows in panel
    // order, so row numbers of a sorted list would name other modulators afterwards.
    juce::Array<juce::WeakReference<VorelModulator>> chosen;
    // The selection is held as ranges, but its index operator counts single rows: with rows 2, 3
    // and 7 selected, selected[2] is 7.
    const auto selected = table.getSelectedRows();

    for (int i = 0; i < selected.size(); ++i)
        if (auto* modulator = getRowModulator (selected[i]))
            if (modulator->getComponent() != nullptr)
                chosen.add (modulator);

    // Nothing is asked when no selected row can be deleted.
    if (chosen.isEmpty())
        return;

    const auto question = chosen.size() == 1
        ? "Delete the modulator \"" + chosen.getFirst()->getProperty (Ids::name).toString() + "\"?"
        : "Delete the " + juce::String (chosen.size()) + " selected modulators?";

    if (! VorelDialogs::get().askOkCancel (VorelDialogs::Icon::question, "Delete selected", question))
        return;

    // One step of the history, as the canvas's own Delete: undo brings each back with its value, at
    // its place in the panel's order. The highest row goes first.
    juce::Array<VorelComponent*> components;

    // Each weak reference and its component are looked up again, because a modulator may have gone
    // while the question was open. Rows 2, 5 and 9 are collected as 9, 5, 2.
    for (int i = chosen.size(); --i >= 0;)
        if (auto* modulator = chosen.getReference (i).get())
            if (auto* component = modulator->getComponent())
                components.add (component);

    if (auto* canvas = canvasSelection.getCanvas())
        canvas->removeComponentsUndoably (components, "Delete selected modulators");

    // The table's selection is a set of row numbers, so without this the old numbers would stay
    // selected and name the modulators that moved into those rows.
    table.deselectAllRows();
    refreshModulators();
    table.updateContent();
}

void VorelPanelModulatorList::showSelectedOnCanvas()
{
    const auto selected = table.getSelectedRows();

    for (int i = 0; i < selected.size(); ++i)
    {
        if (auto* modulator = getRowModulator (selected[i]))
        {
            if (auto* component = modulator->getComponent())
            {
                // The position is relative to the parent, so every selected component lands in its
                // top left corner, one over the other if there are several. This brings back one
                // that lies outside the visible area.
                component->setTopLeftPosition (0, 0);

                // A side of zero length would leave nothing to see, so it becomes 32 and the other
                // side is kept: 0 by 40 becomes 32 by 40. With both at zero, this step gives 32 by
                // 0 and the next 32 by 32.
                if (component->getWidth() == 0)
                    component->setSize (32, component->getHeight());

                if (component->getHeight() == 0)
                    component->setSize (component->getWidth(), 32);
            }
        }
    }
}
