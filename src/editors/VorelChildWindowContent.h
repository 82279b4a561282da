#pragma once

#include "core/VorelFramework.h"

// The base of every tool window's content: a component with a title, a state tree that is saved with
// its window, a window type, and a say in whether its window may close. Message thread.
class VorelChildWindowContent : public juce::Component
{
public:
    VorelChildWindowContent();
    ~VorelChildWindowContent() override;

    virtual juce::String getContentName()                       { return {}; }

    // The content's own state tree (shared, not copied).
    virtual juce::ValueTree& getContentState()                  { return contentState; }
    virtual void restoreState (const juce::ValueTree& savedState);

    // The window type in its window manager.
    virtual int getType()                                       { return 0; }

    virtual bool canCloseWindow()                               { return true; }

protected:
    juce::ValueTree contentState;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelChildWindowContent)
};
