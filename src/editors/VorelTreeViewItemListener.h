#pragma once

#include "core/VorelFramework.h"

// What the rows of the modulator tree tell their owner: clicks, mouse presses and double clicks on
// a node, and the questions of a row's name and of a new name typed into it. Message thread.
class VorelTreeViewItemListener
{
public:
    virtual void treeItemClicked (juce::ValueTree& node) = 0;
    // An empty text lets the row form its own name.
    virtual juce::String getTreeItemName (juce::ValueTree&)                            { return {}; }
    virtual void treeItemMouseDown (const juce::MouseEvent&, juce::ValueTree&)          {}
    virtual void treeItemDoubleClicked (const juce::MouseEvent&, juce::ValueTree&)      {}
    // True lets the row store the text in the node's name.
    virtual bool acceptTreeItemName (juce::ValueTree&, const juce::String&)            { return false; }

protected:
    ~VorelTreeViewItemListener() = default;
};
