#pragma once

#include "core/VorelFramework.h"
#include "editors/VorelTreeViewItemListener.h"
#include "editors/VorelModulatorTreePropertyPanel.h"

class VorelPanel;
class VorelModulatorTreeViewItem;

// The modulator list's tree view: the panel's whole tree on the left, the clicked node's properties
// and XML on the right. It never accepts a new name for a node. Message thread.
class VorelPanelModulatorListTree : public juce::Component,
                                    public VorelTreeViewItemListener
{
public:
    explicit VorelPanelModulatorListTree (VorelPanel& panel);
    ~VorelPanelModulatorListTree() override;

    void resized() override;
    void treeItemClicked (juce::ValueTree& node) override;

    // The layout both halves use: two parts that share the space, an 8-pixel bar between them.
    static void setSplitLayout (juce::StretchableLayoutManager& layout);

    juce::TreeView& getView()                           { return view; }
    VorelModulatorTreePropertyPanel& getPropertyPanel() { return propertyPanel; }

private:
    VorelModulatorTreePropertyPanel propertyPanel;
    juce::TreeView view;
    std::unique_ptr<juce::StretchableLayoutResizerBar> bar;
    juce::StretchableLayoutManager layout;
    VorelPanel& panel;
    std::unique_ptr<VorelModulatorTreeViewItem> root;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelModulatorListTree)
};
