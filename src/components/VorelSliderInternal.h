#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// The framework slider inside every slider widget: it takes its value text from the owning component
// and steps by the owner's wheel interval on the mouse wheel. Message thread.
class VorelSliderInternal : public juce::Slider
{
public:
    explicit VorelSliderInternal (VorelComponent& owner);
    ~VorelSliderInternal() override;

    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    juce::String getTextFromValue (double value) override;

private:
    VorelComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderInternal)
};
