#pragma once

#include "core/VorelFramework.h"

// What a value-tree editor item asks of its owner about the node it shows: its text, font, icon and
// height, whether it may be selected or renamed, and what clicks, drops and drags of it do. The owner
// is also told to update itself later, after a rename. Message thread.
class VorelValueTreeEditorLookProvider : public juce::AsyncUpdater
{
public:
    ~VorelValueTreeEditorLookProvider() override = default;

    void handleAsyncUpdate() override {}
    virtual juce::String getItemUniqueName (const juce::ValueTree& tree) = 0;
    virtual juce::AttributedString getItemText (const juce::ValueTree& tree) = 0;
    virtual juce::Font getItemFont (const juce::ValueTree& tree) = 0;
    virtual int getItemHeight (const juce::ValueTree& tree) = 0;
    virtual bool canItemBeSelected (const juce::ValueTree& tree) = 0;
    // A new drawable the caller owns, or null.
    virtual std::unique_ptr<juce::Drawable> getItemIcon (const juce::ValueTree& tree) = 0;
    virtual void itemClicked (const juce::MouseEvent& e, juce::ValueTree& tree) = 0;
    virtual void itemDoubleClicked (const juce::MouseEvent& e, juce::ValueTree& tree) = 0;
    // True lets the item store the new name.
    virtual bool renameItem (juce::ValueTree& tree, const juce::String& newName) = 0;
    virtual bool canItemBeRenamed (const juce::ValueTree& tree) = 0;
    virtual bool isInterestedInDragSource (const juce::ValueTree& tree,
                                           const juce::DragAndDropTarget::SourceDetails& details) = 0;
    virtual void itemDropped (juce::ValueTree& tree, const juce::DragAndDropTarget::SourceDetails& details,
                              int insertIndex) = 0;
    virtual void itemOpennessChanged (bool isNowOpen) = 0;
    virtual juce::var getDragSourceDescription (juce::Array<juce::ValueTree>& selectedTrees) = 0;
};
