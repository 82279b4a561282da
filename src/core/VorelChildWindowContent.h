#pragma once

#include "core/VorelFramework.h"

// The base of every tool window's content and of the panel canvas: a component with a state tree
// that is saved with its window, a window type, a say in whether its window may close, and the menu
// bar its child window builds. Message thread.
class VorelChildWindowContent : public juce::Component
{
public:
    VorelChildWindowContent();
    ~VorelChildWindowContent() override;

    virtual juce::String getContentName()                       { return "Unknown"; }

    // The content's own state tree (shared, not copied).
    virtual juce::ValueTree& getContentState()                  { return contentState; }
    virtual void restoreState (const juce::ValueTree&)          {}

    // The window type in its window manager.
    virtual int getType() = 0;

    virtual bool canCloseWindow()                               { return true; }
    virtual juce::StringArray getMenuBarNames()                 { return {}; }
    virtual juce::PopupMenu getMenuForIndex (int, const juce::String&) { return {}; }
    virtual void menuItemSelected (int, int)                    {}
    bool keyPressed (const juce::KeyPress&) override            { return false; }

protected:
    juce::ValueTree contentState;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelChildWindowContent)
};
