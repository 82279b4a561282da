#pragma once

#include "core/VorelFramework.h"

// What the items of a value-tree editor tree ask of the tool that shows the tree: each node's
// name, text, font, icon and height, its menus and clicks, renaming, and drag and drop. The
// provider's asynchronous update rebuilds the tree. Message thread.
class VorelValueTreeEditorLookProvider : public juce::AsyncUpdater
{
public:
    ~VorelValueTreeEditorLookProvider() override = default;

    virtual juce::String getItemUniqueName (const juce::ValueTree& node) = 0;
    virtual juce::AttributedString getItemText (const juce::ValueTree& node) = 0;
    virtual juce::Font getItemFont (const juce::ValueTree& node) = 0;
    virtual int getItemHeight (const juce::ValueTree& node) = 0;
    virtual bool canItemBeSelected (const juce::ValueTree& node) = 0;
    virtual std::unique_ptr<juce::Drawable> getItemIcon (const juce::ValueTree& node) = 0;
    virtual void itemClicked (const juce::MouseEvent& e, juce::ValueTree node) = 0;
    virtual void itemDoubleClicked (const juce::MouseEvent& e, juce::ValueTree node) = 0;
    virtual bool canItemBeRenamed (const juce::ValueTree& node) = 0;
    virtual bool isInterestedInDragSource (const juce::ValueTree& node, const juce::DragAndDropTarget::SourceDetails& details) = 0;
    virtual void itemDropped (juce::ValueTree target, const juce::DragAndDropTarget::SourceDetails& details, int insertIndex) = 0;
    virtual juce::var getDragSourceDescription() = 0;
};
