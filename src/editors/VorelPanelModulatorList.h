#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "editors/VorelCanvasSelectionLink.h"
#include "panel/VorelPanel.h"

class VorelModulator;
class VorelPropertyDefinitions;
class VorelPanelModulatorListTree;

// The content of a panel's modulator list window: one table row per modulator and one column per
// property (read from the modulator, its component or its MIDI message), sortable, editable by a
// double click, its selection shared with the canvas both ways; the View menu switches to the
// panel's tree and the File menu exports the table. Its column layout is saved in the panel.
// Message thread.
class VorelPanelModulatorList : public VorelChildWindowContent,
                                public juce::TableListBoxModel,
                                public VorelPanel::Listener,
                                private juce::ChangeListener
{
public:
    enum MenuId
    {
        closeId = 1, deleteSelectedId = 2, switchViewId = 3, refreshViewId = 4, sortNaturalId = 5,
        sortNumericId = 6, showOnCanvasId = 7, exportHtmlId = 10, exportCsvId = 11, exportXmlId = 12,
        resetColumnsId = 13, visibleColumnsBaseId = 8192
    };

    VorelPanelModulatorList (VorelPanel& panel, const VorelPropertyDefinitions& definitions);
    ~VorelPanelModulatorList() override;

    // As a tool window's content
    juce::String getContentName() override                  { return "Panel modulator list"; }
    int getType() override                                  { return 2; }
    bool canCloseWindow() override                          { return true; }
    bool keyPressed (const juce::KeyPress&) override        { return false; }
    juce::StringArray getMenuBarNames() override            { return { "File", "Edit", "View" }; }
    juce::PopupMenu getMenuForIndex (int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected (int menuItemID, int topLevelMenuIndex) override;

    // As the table's model
    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics&, int, int, int, int, bool) override {}
    juce::Component* refreshComponentForCell (int row, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void sortOrderChanged (int newSortColumnId, bool isForwards) override;
    void selectedRowsChanged (int lastRowSelected) override;

    // As the panel's listener
    void modulatorAdded (VorelModulator*) override;
    void modulatorRemoved (VorelModulator*) override;

    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;

    void refreshModulators();
    void createColumns();
    void restoreColumns (const juce::String& layout);
    void toggleColumn (int menuId);
    // Asks first; then removes the modulators of the selected rows as one undoable step.
    void deleteSelected();
    void showSelectedOnCanvas();
    // Writes the export of that menu id and opens it; a failed write is reported and opens nothing.
    juce::Result exportList (int menuId);
    juce::File getExportFile (const juce::String& extension) const;

    // A cell's text and the value an edit of it writes (through the undo manager, when given).
    static juce::String getModulatorPropertyText (VorelModulator* modulator, const juce::Identifier& property);
    static juce::Value getModulatorPropertyValue (VorelModulator* modulator, const juce::Identifier& property,
                                                  juce::UndoManager* undoManager);

    // The property a column id stands for, and the column id of a property (0 for none).
    juce::Identifier getColumnProperty (int columnId) const;
    int getColumnId (const juce::Identifier& property) const;
    juce::String getColumnsLayout() const;

    VorelModulator* getRowModulator (int row) const;
    juce::TableListBox& getTable()                          { return table; }
    VorelPanelModulatorListTree& getTree()                  { return *tree; }
    VorelPanel& getPanel() const                            { return panel; }
    bool isShowingTree() const;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void addColumn (int columnId, int width);
    void storeLayout();
    void switchView();
    void closeWindow();
    void setListProperty (const juce::Identifier& property, const juce::var& value);

    VorelPanel& panel;
    const VorelPropertyDefinitions& definitions;
    juce::Array<juce::WeakReference<VorelModulator>> rows;
    std::unique_ptr<VorelPanelModulatorListTree> tree;
    juce::TableListBox table;
    VorelCanvasSelectionLink canvasSelection;
    juce::HashMap<juce::String, int> columnIds;     // property name -> column id, from the catalogue
    bool followingCanvas = false;                   // while rows follow the canvas, they do not lead it

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelModulatorList)
};
