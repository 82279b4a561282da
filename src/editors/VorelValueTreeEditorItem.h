#pragma once

#include "core/VorelFramework.h"

class VorelValueTreeEditorLookProvider;

// One row of a value-tree editor: shows one node of a document tree as its provider describes it,
// builds its child rows when opened (and drops them when closed), repaints when the node changes and
// runs the rename dialog. Message thread.
class VorelValueTreeEditorItem : public juce::TreeViewItem,
                                 public juce::ValueTree::Listener
{
public:
    VorelValueTreeEditorItem (VorelValueTreeEditorLookProvider& provider, juce::ValueTree tree,
                              const juce::Identifier& nameProperty);
    ~VorelValueTreeEditorItem() override;

    bool mightContainSubItems() override;
    juce::String getUniqueName() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    int getItemWidth() const override;
    int getItemHeight() const override;
    bool canBeSelected() const override;
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemClicked (const juce::MouseEvent& e) override;
    void itemDoubleClicked (const juce::MouseEvent& e) override;
    void itemSelectionChanged (bool) override {}
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    // F2 asks for a new name, when the provider lets this node be renamed.
    void renameOnKey (const juce::KeyPress& key);

    juce::ValueTree getTree() const                 { return tree; }

private:
    static void collectSelected (juce::TreeViewItem& item, juce::Array<juce::ValueTree>& found);

    juce::ValueTree tree;
    VorelValueTreeEditorLookProvider& provider;
    const juce::Identifier nameProperty;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelValueTreeEditorItem)
};
