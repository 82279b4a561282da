/*
 * Joins a tree rooted at the panel's object tree with a property panel, split by a draggable bar.
 * The root item gets this object as its listener, and treeItemClicked hands the clicked node on to
 * the property panel.
 */
#include "editors/VorelPanelModulatorListTree.h"
#include "editors/VorelModulatorTreeViewItem.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelUndoManager.h"

VorelPanelModulatorListTree::VorelPanelModulatorListTree (VorelPanel& owner)
    : propertyPanel (*this, owner.getUndoManager()), panel (owner)
{
    addAndMakeVisible (propertyPanel);
    addAndMakeVisible (view);
    bar = std::make_unique<juce::StretchableLayoutResizerBar> (&layout, 1, true);
    addAndMakeVisible (*bar);
    setSplitLayout (layout);

    root = std::make_unique<VorelModulatorTreeViewItem> (panel.getObjectTree(), this);
    view.setRootItem (root.get());
    view.setRootItemVisible (true);
}

VorelPanelModulatorListTree::~VorelPanelModulatorListTree()
{
    // The view keeps a plain pointer to the root item, so it lets go before the item is deleted.
    view.setRootItem (nullptr);
    root.reset();
    bar.reset();
}

void VorelPanelModulatorListTree::setSplitLayout (juce::StretchableLayoutManager& layout)
{
    // Negative values are fractions of the total width, positive ones pixels: each half prefers
    // 50% and may shrink to 0.1%.
    layout.setItemLayout (0, -0.001, -1.0, -0.5);
    layout.setItemLayout (1, 8, 8, 8);
    layout.setItemLayout (2, -0.001, -1.0, -0.5);
}

void VorelPanelModulatorListTree::resized()
{
    // The order must match the item indexes in setSplitLayout; the bar was built to drag item 1.
    juce::Component* parts[] = { &view, bar.get(), &propertyPanel };
    layout.layOutComponents (parts, 3, 0, 0, getWidth(), getHeight(), false, true);
}

void VorelPanelModulatorListTree::treeItemClicked (juce::ValueTree& node)
{
    propertyPanel.setTree (node);
}
