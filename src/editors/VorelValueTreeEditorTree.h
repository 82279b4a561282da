#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// The tree view of a tool that edits a panel's document trees (the method editor's method tree);
// its items are VorelValueTreeEditorItem. Message thread.
class VorelValueTreeEditorTree : public juce::TreeView
{
public:
    VorelValueTreeEditorTree (const juce::String& componentName, VorelPanel* owner)
        : juce::TreeView (componentName), panel (owner) {}

    VorelPanel* getOwner() const                            { return panel; }

private:
    VorelPanel* panel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelValueTreeEditorTree)
};
