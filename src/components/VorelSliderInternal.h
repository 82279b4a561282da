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

    // Every colour, text-box and look-and-feel change makes the framework slider build its text box
    // and buttons again. While a hold lasts (the widget's defaults, a restore: dozens of properties
    // at once) those rebuilds wait, and one follows when the last hold ends.
    struct ScopedLookAndFeelHold
    {
        explicit ScopedLookAndFeelHold (VorelSliderInternal& s) : slider (s)   { ++slider.lookAndFeelHolds; }
        ~ScopedLookAndFeelHold()                                               { slider.releaseLookAndFeelHold(); }

        VorelSliderInternal& slider;
        JUCE_DECLARE_NON_COPYABLE (ScopedLookAndFeelHold)
    };

    void lookAndFeelChanged() override;
    void colourChanged() override;

    // Counts the changes of the slider's own colours, so that its look-and-feel can tell whether the
    // picture it drew last still fits without looking every colour up.
    int getColourGeneration() const noexcept                { return colourGeneration; }

private:
    void releaseLookAndFeelHold();

    VorelComponent& owner;
    int lookAndFeelHolds = 0;
    bool lookAndFeelChangeHeld = false;
    int colourGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderInternal)
};
