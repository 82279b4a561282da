#pragma once

#include "core/VorelFramework.h"

class VorelValueTreeEditorLookProvider;

// One node of a document tree shown in a tree view: its children become sub-items when it opens,
// and everything it shows and does is asked of its look provider. Message thread.
class VorelValueTreeEditorItem : public juce::TreeViewItem
{
public:
    VorelValueTreeEditorItem (VorelValueTreeEditorLookProvider& provider, const juce::ValueTree& tree,
                              const juce::Identifier& nameProperty);

    const juce::ValueTree& getTree() const                  { return tree; }

    bool mightContainSubItems() override                    { return tree.getNumChildren() > 0; }
    juce::String getUniqueName() const override;
    int getItemHeight() const override;
    bool canBeSelected() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    void paintItem (juce::Graphics& g, int width, int height) override;
    void itemClicked (const juce::MouseEvent& e) override;
    void itemDoubleClicked (const juce::MouseEvent& e) override;
    juce::var getDragSourceDescription() override;
    bool isInterestedInDragSource (const juce::DragAndDropTarget::SourceDetails& details) override;
    void itemDropped (const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) override;

private:
    VorelValueTreeEditorLookProvider& provider;
    juce::ValueTree tree;
    juce::Identifier nameProperty;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelValueTreeEditorItem)
};
