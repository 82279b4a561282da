#pragma once

#include "core/VorelFramework.h"

class VorelManager;
class VorelProcessor;

// The top-level editor: the one component the stand-alone window shows and the plug-in hands to
// the host. It shows the manager's document area, in which every open panel has its panel editor.
// Message thread.
class VorelEditor : public juce::AudioProcessorEditor
{
public:
    VorelEditor (VorelProcessor& processor, VorelManager& manager);
    ~VorelEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The active document of the document area, or the active panel's title, changed: the
    // processor sends its change message, on which the stand-alone window retitles itself.
    void activePanelChanged();

    VorelManager& getManager() const                    { return manager; }
    VorelProcessor& getVorelProcessor() const           { return vorelProcessor; }

private:
    VorelManager& manager;
    VorelProcessor& vorelProcessor;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelEditor)
};
