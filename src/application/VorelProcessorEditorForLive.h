#pragma once

#include "core/VorelFramework.h"
#include "application/VorelEditorWrapper.h"

class VorelManager;
class VorelProcessor;

// The editor some hosts get instead of the full one: a thin strip in the host's plug-in window,
// while the full editor lives in a separate always-on-top window that follows the strip and shows
// while the host's window shows. Message thread.
class VorelProcessorEditorForLive : public juce::AudioProcessorEditor,
                                    public juce::Timer
{
public:
    static constexpr int stripHeight = 16;
    static constexpr int wrapperOffsetY = 24;

    VorelProcessorEditorForLive (VorelProcessor& processor, VorelManager& manager);
    ~VorelProcessorEditorForLive() override;

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    VorelEditorWrapper& getWrapper()                        { return wrapper; }

private:
    VorelProcessor& vorelProcessor;
    VorelManager& manager;
    VorelEditorWrapper wrapper;
    juce::Point<int> lastPlacedPosition;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelProcessorEditorForLive)
};
