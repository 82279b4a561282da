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

    // The widget this slider belongs to (its look-and-feel, shared by many sliders, reads the
    // widget's tree through it).
    VorelComponent& getOwner() const noexcept               { return owner; }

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

    // What this slider's knob and value box showed when last drawn, and their pictures: a repaint
    // that shows the same looks nothing up. Kept by the slider, since its look-and-feel is shared.
    struct LastPictures
    {
        struct Knob
        {
            int colourGeneration = -1, width = 0, height = 0;
            bool enabled = false, mouseOver = false;
            float startAngle = 0.0f, endAngle = 0.0f, angle = 0.0f;

            bool operator== (const Knob& o) const noexcept
            {
                return colourGeneration == o.colourGeneration && width == o.width && height == o.height
                    && enabled == o.enabled && mouseOver == o.mouseOver && startAngle == o.startAngle
                    && endAngle == o.endAngle && angle == o.angle;
            }
        };

        struct Box
        {
            int width = 0, height = 0;
            bool enabled = false;
            juce::Font font;
            juce::String content;

            bool operator== (const Box& o) const
            {
                return width == o.width && height == o.height && enabled == o.enabled
                    && font == o.font && content == o.content;
            }
        };

        Knob knob;
        juce::Image knobPicture;
        juce::Point<int> knobOffset;
        Box box;
        // The value box the box picture was drawn for; a rebuilt box is another label.
        juce::Component::SafePointer<juce::Label> boxLabel;
        juce::Image boxPicture;
    };

    LastPictures& getLastPictures() noexcept                { return lastPictures; }

private:
    void releaseLookAndFeelHold();

    VorelComponent& owner;
    int lookAndFeelHolds = 0;
    bool lookAndFeelChangeHeld = false;
    int colourGeneration = 0;
    LastPictures lastPictures;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderInternal)
};
