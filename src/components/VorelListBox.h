/*
 * Keeps one number, the selected row, in step between the list, the modulator and the script. The
 * component's value getters read the list's selection, texts and MIDI values come from valueMap at
 * that row, and the framework calls the model methods to ask for rows and to report input. The map
 * needs entries before there is a row to select.
 */
#pragma once

#include "components/VorelComponent.h"
#include "midi/VorelValueMap.h"

// A list of texts (uiListBox): one row per entry of the value map that uiListBoxContent gives its
// modulator; the selected row is the modulator's value, so selecting a row sends the modulator's
// MIDI and a value from elsewhere selects a row. Clicks, double clicks, Delete and Return reach the
// script methods the tree names. Message thread.
class VorelListBox : public VorelComponent,
                     public juce::ListBoxModel
{
public:
    VorelListBox (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelListBox() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    // Gives -1 when nothing is selected.
    double getComponentValue() override                     { return getSelectedRowOrNone(); }
    // The highest row number: 4 for 5 entries, -1 for an empty map.
    double getComponentMaxValue() override                  { return valueMap.getNumValues() - 1; }
    // The MIDI value is the one mapped to the row, which can differ from the row number that
    // getComponentValue gives.
    int getComponentMidiValue() override                    { return valueMap.getMappedValue (getSelectedRowOrNone()); }
    juce::String getComponentText() override                { return valueMap.getTextForIndex (getSelectedRowOrNone()); }
    juce::String getTextForValue (double value) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2* lookAndFeel) override;

    // Draws nothing: the list, a child, fills the usable area.
    void paint (juce::Graphics&) override                   {}
    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    //==============================================================================
    int getNumRows() override                               { return valueMap.getNumValues(); }
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void deleteKeyPressed (int lastRowSelected) override;
    void returnKeyPressed (int lastRowSelected) override;

    //==============================================================================
    // The script members, straight to the framework list.
    void updateContent()                                    { list.updateContent(); }
    // A changed selection also runs selectedRowsChanged, so in single selection a script call here
    // can change the modulator's value.
    void selectRow (int row, bool dontScroll, bool deselectOthersFirst) { list.selectRow (row, dontScroll, deselectOthersFirst); }
    void selectRangeOfRows (int first, int last)            { list.selectRangeOfRows (first, last); }
    void deselectRow (int row)                              { list.deselectRow (row); }
    void deselectAllRows()                                  { list.deselectAllRows(); }
    void flipRowSelection (int row)                         { list.flipRowSelection (row); }
    int getNumSelectedRows() const                          { return list.getNumSelectedRows(); }
    int getSelectedRow (int index) const                    { return list.getSelectedRow (index); }
    int getLastRowSelected() const                          { return list.getLastRowSelected(); }
    bool isRowSelected (int row) const                      { return list.isRowSelected (row); }
    juce::SparseSet<int> getSelectedRows() const            { return list.getSelectedRows(); }
    // The list's own switch; uiListBoxMultipleSelection stays as saved.
    void setMultipleSelectionEnabled (bool enabled)         { list.setMultipleSelectionEnabled (enabled); }

    juce::ListBox& getOwnedListBox()                        { return list; }
    VorelValueMap& getValueMap()                            { return valueMap; }

private:
    // With several rows selected this is the lowest, as the list keeps its selection in ascending
    // order; -1 stands for none.
    int getSelectedRowOrNone() const                        { return list.getSelectedRow (0); }
    void callRowMethod (const juce::WeakReference<VorelLuaMethod>& method, int row);
    void applyScrollBarColours();

    // The component's own copy of the modulator's map, renewed when uiListBoxContent changes.
    VorelValueMap valueMap;
    // Weak, so that a deleted method leaves a null here instead of a dangling pointer.
    juce::WeakReference<VorelLuaMethod> itemClickedMethod, itemDoubleClickedMethod, deleteKeyMethod, returnKeyMethod;
    // Declared after valueMap, so it is destroyed before the map that its model methods read.
    juce::ListBox list { "List Box", this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelListBox)
};
