#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include <functional>

class VorelPanelCanvas;
class VorelPanelCanvasLayer;

// The content of a panel's layer window: one row per layer of the panel's canvas, in the canvas's
// layer order, each editing the layer's name, visibility and colour, and menus that add, remove and
// reorder layers. The rows write straight into the layers' trees. Message thread.
class VorelPanelLayerList : public VorelChildWindowContent,
                            public juce::ListBoxModel
{
public:
    // How to reach the panel's canvas (null without one), and what "Close" does.
    using CanvasLookup = std::function<VorelPanelCanvas*()>;

    VorelPanelLayerList (CanvasLookup canvasLookup, std::function<void()> closeWindow);
    ~VorelPanelLayerList() override;

    VorelPanelCanvas* getCanvas() const                 { return canvasLookup != nullptr ? canvasLookup() : nullptr; }
    juce::ListBox& getListBox()                         { return listBox; }

    juce::String getContentName() override              { return "Panel layers"; }
    int getType() override                              { return 3; }
    juce::StringArray getMenuBarNames() override        { return { "File", "Edit", "View" }; }
    juce::PopupMenu getMenuForIndex (int index, const juce::String& name) override;
    void menuItemSelected (int itemId, int menuIndex) override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;

    void resized() override;
    void paint (juce::Graphics&) override               {}

private:
    // The layer of the selected row, found through the row's item (none when it is not laid out).
    VorelPanelCanvasLayer* getSelectedLayer() const;

    CanvasLookup canvasLookup;
    std::function<void()> closeWindow;
    juce::ListBox listBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelLayerList)
};
