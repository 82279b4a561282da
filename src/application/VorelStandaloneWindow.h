#pragma once

#include "core/VorelFramework.h"

class VorelManager;

// The stand-alone program's top-level window; closing it asks the application to quit.
// Message thread.
class VorelStandaloneWindow : public juce::DocumentWindow
{
public:
    explicit VorelStandaloneWindow (const juce::String& title);

    void closeButtonPressed() override;

    // The manager of the processor this window shows; null while the window has none.
    VorelManager* getManager() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelStandaloneWindow)
};
