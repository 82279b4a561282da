#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// A tree view of value-tree editor items that renames the single selected item on F2. Message thread.
class VorelValueTreeEditorTree : public juce::TreeView
{
public:
    VorelValueTreeEditorTree (const juce::String& componentName, VorelPanel& owner);

    bool keyPressed (const juce::KeyPress& key) override;

    VorelPanel& getOwner() const                    { return owner; }

private:
    VorelPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelValueTreeEditorTree)
};
