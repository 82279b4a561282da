#pragma once

#include "core/VorelFramework.h"

class VorelPanelEditor;
class VorelPanelResource;
class VorelPanelResourceManager;

// The "Resources" tab of the property pane: the panel's resources in a sortable table, with buttons
// to add files, remove the selected resources, copy their source files into the panel's "resources"
// folder and reload them from their sources; a right click or a double click tells more about one.
// After each change the pane's choice lists and the components that show the resources follow.
// Message thread.
class VorelPanelResourceEditor : public juce::Component,
                                 public juce::TableListBoxModel,
                                 public juce::Button::Listener
{
public:
    explicit VorelPanelResourceEditor (VorelPanelEditor& owner);
    ~VorelPanelResourceEditor() override;

    void updateTable();
    void addResources();
    // The files in order, as if chosen in the file chooser.
    void addResourceFiles (const juce::Array<juce::File>& files);
    void removeSelectedResources();
    void moveResourcesToPanelFolder();
    void reloadSelectedResources();
    void showResourceInfo (int row);

    // The text the information window shows for a row; empty for a row outside the list.
    juce::String getResourceInfo (int row);

    // Copies the resource's source file onto its data file and loads it again. A copy that fails
    // leaves the old data as it was and says so; a source outside the panel's and the settings'
    // folders is read only after the user agreed. False when nothing was copied.
    bool reloadResourceFromSource (VorelPanelResource& resource);

    juce::TableListBox& getTable()                          { return *table; }
    VorelPanelResource* getRowResource (int row) const      { return resourceRows[row]; }
    juce::String getCellText (int row, int column) const;

    void visibilityChanged() override;
    void paint (juce::Graphics&) override                   {}
    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected) override;
    void cellClicked (int row, int column, const juce::MouseEvent& event) override;
    void cellDoubleClicked (int row, int column, const juce::MouseEvent& event) override;
    void backgroundClicked (const juce::MouseEvent& event) override;
    void sortOrderChanged (int columnId, bool forwards) override;
    void buttonClicked (juce::Button* button) override;

private:
    VorelPanelResourceManager* getResourceManager() const;
    void sortRows();
    int compareElements (VorelPanelResource* a, VorelPanelResource* b) const;
    bool overwriteResource (const juce::File& file, const juce::String& name);
    juce::File getStoredSourceFile (const VorelPanelResource& resource) const;
    bool isInsideOwnFolders (const juce::File& file) const;

    juce::Array<VorelPanelResource*> resourceRows;
    VorelPanelEditor& owner;
    int sortColumn = 1;
    int sortDirection = 1;
    juce::Font font;
    std::unique_ptr<juce::TableListBox> table;
    std::unique_ptr<juce::TextButton> addButton, moveButton, removeButton, reloadButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelResourceEditor)
};
