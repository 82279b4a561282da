/*
 * Fills a table with one row per modulator, held as weak references, and one column per catalogue
 * property, and keeps its selection in step with the canvas. Rows are rebuilt whole from the panel
 * whenever modulators come or go, and each cell is a label bound to the tree that holds the
 * property, so an edit goes straight into that tree. Selection runs both ways: table clicks go to
 * the canvas link, and its change messages come back to the table, with followingCanvas stopping
 * the echo. Changes of columns or sorting are saved as the header's XML in a panel property, which
 * the constructor reads again.
 */
#include "editors/VorelPanelModulatorList.h"
#include "editors/VorelPanelModulatorListTree.h"
#include "editors/VorelPropertyDefinitions.h"
#include "editors/VorelModulatorListComparator.h"
#include "editors/VorelSelectionBackground.h"
#include "editors/VorelPropertyValueSource.h"
#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "panel/VorelPanelUndoManager.h"
#include "core/VorelIds.h"
#include "core/VorelPanelFileFormat.h"

namespace
{
    struct DefaultColumn
    {
        // Holding the address means this table reads no Identifier during static initialisation,
        // so it does not matter whether those in Ids are constructed before it.
        const juce::Identifier* property;
        int width;
    };

    const DefaultColumn defaultColumns[] =
    {
        { &Ids::name, 100 }, { &Ids::modulatorValue, 60 }, { &Ids::vstIndex, 60 }, { &Ids::uiType, 100 },
        { &Ids::componentRectangle, 80 }, { &Ids::componentGroupName, 60 }, { &Ids::componentTabName, 60 },
        { &Ids::componentRadioGroupId, 60 }, { &Ids::midiMessageType, 60 }, { &Ids::midiMessageVorelNumber, 60 },
        { &Ids::midiMessageSysExFormula, 100 }, { &Ids::modulatorCustomIndex, 60 },
        { &Ids::modulatorCustomIndexGroup, 60 }
    };

    // The key under which each cell's label carries its row number, which mouseDown reads back.
    const juce::Identifier rowNumberProperty { "rowNumber" };

    // The tree of the modulator that holds the property, first match wins: the modulator, its
    // component, then (for a modulator that sends) its MIDI message.
    juce::ValueTree findPropertyTree (VorelModulator* modulator, const juce::Identifier& property)
    {
        if (modulator == nullptr)
            return {};

        if (modulator->getObjectTree().hasProperty (property))
            return modulator->getObjectTree();

        if (auto* component = modulator->getComponent())
            if (component->getObjectTree().hasProperty (property))
                return component->getObjectTree();

        if (! (bool) modulator->getProperty (Ids::modulatorIsStatic))
            if (auto* message = modulator->getMidiMessage())
                if (message->getMessageTree().hasProperty (property))
                    return message->getMessageTree();

        return {};
    }
}

VorelPanelModulatorList::VorelPanelModulatorList (VorelPanel& owner, const VorelPropertyDefinitions& definitionsToUse)
    : panel (owner), definitions (definitionsToUse), canvasSelection (owner)
{
    const auto& idTree = definitions.getIdTree();

    // A column id is the property's place in the catalogue plus one, because the table header
    // reserves 0 for "no column": child 0 becomes id 1. Going backwards lets the first of two
    // equal names win, as it is set last.
    for (int i = idTree.getNumChildren(); --i >= 0;)
        columnIds.set (idTree.getChild (i).getProperty (VorelPropertyDefinitions::Attributes::name).toString(), i + 1);

    tree = std::make_unique<VorelPanelModulatorListTree> (panel);
    addChildComponent (*tree);

    // The tree was just added hidden and the table is about to be shown, so the stored flag is
    // reset to match them.
    setListProperty (Ids::uiPanelModulatorListViewTree, false);

    table.setName ("modulatorList");
    table.setModel (this);
    addAndMakeVisible (table);
    table.setMultipleSelectionEnabled (true);
    table.getHeader().setStretchToFitActive (true);
    table.setHeaderHeight (20);

    const auto layout = panel.getProperty (Ids::panelModulatorListColumns).toString();

    // This text stands for a panel with no saved layout.
    if (layout == "-- None")
        createColumns();
    else
        restoreColumns (layout);

    panel.addPanelListener (this);
    canvasSelection.addChangeListener (this);
    setSize (600, 400);
    refreshModulators();
    table.updateContent();
}

VorelPanelModulatorList::~VorelPanelModulatorList()
{
    canvasSelection.removeChangeListener (this);
    panel.removePanelListener (this);
    // The table is a member and is destroyed after this body, so it must let go of its model
    // first.
    table.setModel (nullptr);
}

void VorelPanelModulatorList::setListProperty (const juce::Identifier& property, const juce::var& value)
{
    panel.setProperty (property, value, true);
}

bool VorelPanelModulatorList::isShowingTree() const
{
    return (bool) panel.getProperty (Ids::uiPanelModulatorListViewTree);
}

//==============================================================================
juce::String VorelPanelModulatorList::getModulatorPropertyText (VorelModulator* modulator, const juce::Identifier& property)
{
    const auto tree = findPropertyTree (modulator, property);
    return tree.isValid() ? tree.getProperty (property).toString() : juce::String();
}

juce::Value VorelPanelModulatorList::getModulatorPropertyValue (VorelModulator* modulator, const juce::Identifier& property,
                                                                juce::UndoManager* undoManager)
{
    const auto tree = findPropertyTree (modulator, property);
    // A property found in none of the trees gives a Value bound to nothing, so editing such a cell
    // changes no modulator.
    return tree.isValid() ? VorelPropertyValueSource::makeValue (tree, property, undoManager) : juce::Value();
}

juce::Identifier VorelPanelModulatorList::getColumnProperty (int columnId) const
{
    // The reverse of the numbering in the constructor: id 5 reads child 4. An id outside the
    // catalogue, such as 0, reaches an invalid tree whose name is empty, and so gives the null
    // Identifier.
    const auto name = definitions.getIdTree().getChild (columnId - 1)
                          .getProperty (VorelPropertyDefinitions::Attributes::name).toString();
    return name.isNotEmpty() ? juce::Identifier (name) : juce::Identifier();
}

int VorelPanelModulatorList::getColumnId (const juce::Identifier& property) const
{
    // HashMap returns a default value for a missing key, hence 0 for a property the catalogue
    // lacks.
    return columnIds[property.toString()];
}

juce::String VorelPanelModulatorList::getColumnsLayout() const
{
    return table.getHeader().toString();
}

VorelModulator* VorelPanelModulatorList::getRowModulator (int row) const
{
    // Null for a row number out of range, as Array's index operator then gives an empty reference,
    // and also for a modulator deleted since the rows were built.
    return rows[row].get();
}

//==============================================================================
void VorelPanelModulatorList::refreshModulators()
{
    // The rows come back in the panel's order, whatever sorting was applied before. Callers follow
    // this with updateContent so that the table asks for its cells again.
    rows.clearQuick();
    const int count = panel.getNumModulators();
    rows.ensureStorageAllocated (count);

    for (int i = 0; i < count; ++i)
        rows.add (panel.getModulatorIfPresent (i));
}

void VorelPanelModulatorList::addColumn (int columnId, int width)
{
    const auto property = getColumnProperty (columnId);
    // The column is titled with the property's name, may not shrink below 30 pixels and, with -1,
    // has no maximum width.
    table.getHeader().addColumn (property.isValid() ? property.toString() : juce::String(), columnId, width, 30, -1,
                                 juce::TableHeaderComponent::defaultFlags);
}

void VorelPanelModulatorList::createColumns()
{
    table.getHeader().removeAllColumns();

    for (const auto& column : defaultColumns)
        if (const int id = getColumnId (*column.property); id > 0)
            addColumn (id, column.width);
}

void VorelPanelModulatorList::restoreColumns (const juce::String& layout)
{
    const auto xml = VorelPanelFileFormat::parseXml (layout);

    if (xml == nullptr || ! xml->hasTagName ("TABLELAYOUT"))
        return;

    const int sortedColumn = xml->getIntAttribute ("sortedCol", 0);
    const bool forwards = xml->getBoolAttribute ("sortForwards", false);
    auto& header = table.getHeader();

    for (auto* column : xml->getChildWithTagNameIterator ("COLUMN"))
    {
        const int id = column->getIntAttribute ("id", 0);

        // A layout edited by hand may name a column twice or not at all; the header takes each id once.
        if (id > 0 && header.getIndexOfColumnId (id, false) < 0)
            addColumn (id, column->getIntAttribute ("width", 0));
    }

    // A sort column that was not added is ignored. The header reports a new sort asynchronously,
    // so sortOrderChanged runs after the constructor has filled the rows, although this is called
    // before that.
    if (sortedColumn != 0 && header.getIndexOfColumnId (sortedColumn, false) >= 0)
        header.setSortColumnId (sortedColumn, forwards);
}

void VorelPanelModulatorList::storeLayout()
{
    setListProperty (Ids::panelModulatorListColumns, getColumnsLayout());
}

void VorelPanelModulatorList::toggleColumn (int menuId)
{
    // Menu ids count from the base and column ids from 1: item 8194 is column 3, which is child 2
    // of the catalogue.
    const int columnId = menuId - visibleColumnsBaseId + 1;
    auto& header = table.getHeader();

    if (header.getIndexOfColumnId (columnId, false) >= 0)
    {
        // A column the header's own menu hid is shown again, never added a second time.
        if (header.isColumnVisible (columnId))
            header.removeColumn (columnId);
        else
            header.setColumnVisible (columnId, true);
    }
    else
    {
        // The new column goes to the right end of the header.
        addColumn (columnId, 60);
    }

    storeLayout();
}

//==============================================================================
int VorelPanelModulatorList::getNumRows()
{
    return rows.size();
}

void VorelPanelModulatorList::paintRowBackground (juce::Graphics& g, int, int width, int height, bool rowIsSelected)
{
    if (rowIsSelected)
        drawSelectionBackground (g, width, height);
}

juce::Component* VorelPanelModulatorList::refreshComponentForCell (int row, int columnId, bool isRowSelected,
                                                                   juce::Component* existing)
{
    auto* modulator = getRowModulator (row);

    if (modulator == nullptr)
    {
        // The table hands over the existing component, so whatever is not returned must be deleted
        // here.
        delete existing;

        // A modulator went behind the list's back: rebuild from the panel, later, as the table
        // must not change its rows while it asks for their cells.
        juce::Component::SafePointer<VorelPanelModulatorList> safe (this);
        // The window may be closed before the message arrives, and the safe pointer is null by
        // then.
        juce::MessageManager::callAsync ([safe]
        {
            if (safe != nullptr)
            {
                safe->refreshModulators();
                safe->table.updateContent();
            }
        });
        return nullptr;
    }

    auto* label = dynamic_cast<juce::Label*> (existing);

    if (label == nullptr)
    {
        delete existing;
        label = new juce::Label();
        label->setFont (juce::Font (12.0f, juce::Font::plain));
        // A double click starts editing, so a single click is left for selecting, and losing the
        // focus keeps the typed text.
        label->setEditable (false, true, false);
        label->setJustificationType (juce::Justification::centred);
        // The label takes the clicks on its cell, so the list listens to it and selects the row
        // itself in mouseDown.
        label->addMouseListener (this, false);
        label->setColour (juce::TextEditor::highlightColourId, findColour (juce::TextEditor::highlightColourId));
    }

    label->setColour (juce::Label::textColourId, isRowSelected ? juce::Colours::white : juce::Colours::black);

    // Detach first, so a reused label cannot write this row's text into the row it showed before.
    label->getTextValue().referTo (juce::Value());
    const auto property = getColumnProperty (columnId);
    label->setText (getModulatorPropertyText (modulator, property), juce::dontSendNotification);
    // Labels are reused for other rows while scrolling, so the number is written on each refresh,
    // not only when the label is made.
    label->getProperties().set (rowNumberProperty, row);
    // Binding comes last, once the label already shows this row's text; from here on an edit
    // writes into the modulator's tree through the panel's undo manager.
    label->getTextValue().referTo (getModulatorPropertyValue (modulator, property, panel.getUndoManager()));
    return label;
}

void VorelPanelModulatorList::sortOrderChanged (int newSortColumnId, bool isForwards)
{
    // Id 0 means that no column is sorted: the rows keep their order and only the layout is saved.
    if (newSortColumnId != 0)
    {
        VorelModulatorListComparator comparator (panel, getColumnProperty (newSortColumnId), isForwards ? 1 : -1);
        const auto selected = canvasSelection.getSelectedModulators();
        rows.sort (comparator, false);
        table.updateContent();

        // The same modulators stay selected wherever the sort put their rows.
        juce::SparseSet<int> selectedRows;

        for (int i = 0; i < rows.size(); ++i)
            if (selected.contains (rows.getReference (i).get()))
                selectedRows.addRange ({ i, i + 1 });

        // While this is set selectedRowsChanged returns at once, so moving the row selection is
        // not sent to the canvas as a new choice.
        const juce::ScopedValueSetter<bool> following (followingCanvas, true);
        table.setSelectedRows (selectedRows, juce::dontSendNotification);
        table.repaint();
    }

    storeLayout();
}

void VorelPanelModulatorList::selectedRowsChanged (int)
{
    // An empty table selection is not passed on, so deselecting all rows leaves the canvas
    // selection as it is.
    if (followingCanvas || table.getNumSelectedRows() == 0 || ! canvasSelection.isAvailable())
        return;

    juce::Array<VorelModulator*> modulators;
    const auto selected = table.getSelectedRows();

    for (int i = 0; i < selected.size(); ++i)
        if (auto* modulator = getRowModulator (selected[i]))
            modulators.add (modulator);

    canvasSelection.select (modulators);
}

void VorelPanelModulatorList::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (! canvasSelection.isSelection (source))
        return;

    const auto selected = canvasSelection.getSelectedModulators();
    juce::SparseSet<int> selectedRows;
    int first = -1;

    for (int i = 0; i < rows.size(); ++i)
    {
        if (selected.contains (rows.getReference (i).get()))
        {
            // Ranges exclude their end: with the second and fourth of four rows selected, the set
            // holds 1 to 2 and 3 to 4, and first stays 1.
            selectedRows.addRange ({ i, i + 1 });
            first = first < 0 ? i : first;
        }
    }

    // This ends the round trip: a change message that follows the table's own selection finds the
    // same rows selected and goes no further.
    if (selectedRows == table.getSelectedRows())
        return;

    const juce::ScopedValueSetter<bool> following (followingCanvas, true);
    table.setSelectedRows (selectedRows, juce::dontSendNotification);

    // When none of the selected modulators has a row, first is still -1 and the table does not
    // scroll.
    if (first >= 0)
        table.scrollToEnsureRowIsOnscreen (first);

    table.updateContent();
    table.repaint();
}

//==============================================================================
void VorelPanelModulatorList::modulatorAdded (VorelModulator*)
{
    refreshModulators();
    table.updateContent();
}

void VorelPanelModulatorList::modulatorRemoved (VorelModulator*)
{
    refreshModulators();
    table.updateContent();
}

void VorelPanelModulatorList::resized()
{
    // Both views get the full area, shown or not, so switching between them needs no new layout.
    table.setBounds (getLocalBounds());
    tree->setBounds (getLocalBounds());
}

void VorelPanelModulatorList::mouseDown (const juce::MouseEvent& e)
{
    // For a click on a cell the event's component is its label; clicks on other components are
    // ignored here.
    if (auto* label = dynamic_cast<juce::Label*> (e.eventComponent))
    {
        const auto row = label->getProperties()[rowNumberProperty];

        // The modifier keys decide as in a plain list box: Shift extends the selection, Command or
        // Ctrl toggles the row.
        if (! row.isVoid())
            table.selectRowsBasedOnModifierKeys ((int) row, e.mods, false);
    }
}
