/*
 * Ties one row of a juce::TreeView to one juce::ValueTree node. The five ValueTree callbacks all
 * funnel into itemsChanged, so a property edit, a child added, removed or moved, and a new parent
 * are handled alike. Mouse and label events are taken through the MouseListener and
 * Label::Listener interfaces, not through itemClicked, which is empty. The tree view obtains the
 * row's component from createItemComponent, and the item holds just a weak pointer to it.
 */
#pragma once

#include "core/VorelFramework.h"
#include "editors/VorelTreeViewItemListener.h"

class VorelModulatorTreeLabel;

// One row of the modulator tree: a node of the panel's tree with its children built on opening,
// shown by a row label with the node's icon and name; clicks go to the listeners. Message thread.
class VorelModulatorTreeViewItem : public juce::TreeViewItem,
                                   public juce::MouseListener,
                                   public juce::ValueTree::Listener,
                                   public juce::Label::Listener
{
public:
    VorelModulatorTreeViewItem (juce::ValueTree node, VorelTreeViewItemListener* listener);
    ~VorelModulatorTreeViewItem() override;

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    int getItemWidth() const override;
    int getItemHeight() const override                  { return 24; }
    bool canBeSelected() const override                 { return true; }
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemClicked (const juce::MouseEvent&) override {}
    void itemSelectionChanged (bool isNowSelected) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails&) override { return true; }

    // ValueTree listeners also hear of changes further down, so the tree passed in may be a
    // descendant of node.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override     { itemsChanged(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override                  { itemsChanged(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override           { itemsChanged(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override                   { itemsChanged(); }
    void valueTreeParentChanged (juce::ValueTree&) override                                 { itemsChanged(); }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void labelTextChanged (juce::Label* label) override;

    void addListener (VorelTreeViewItemListener* listener);
    juce::ValueTree getNode() const                     { return node; }
    VorelModulatorTreeLabel* getRowLabel() const;

private:
    void itemsChanged();
    void selectOnly();

    juce::Array<VorelTreeViewItemListener*> listeners;
    // The tree view owns the component that createItemComponent hands over and may delete it while
    // the item lives on; the pointer then turns null, so test it before use.
    juce::Component::SafePointer<juce::Component> rowLabel;
    juce::ValueTree node;
    juce::Font font;
    VorelTreeViewItemListener* nameListener;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulatorTreeViewItem)
};
