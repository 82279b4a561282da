#pragma once

#include "components/VorelComponent.h"
#include "components/VorelSliderInternal.h"

// What the four slider widgets share (plain, fixed, image and fixed image): the framework slider
// inside, shown and listened to; restores under one look-and-feel hold; the spring back to its value
// when the mouse is let go; the slider filling the usable area. Each widget owns its look-and-feel,
// gives it to the slider and takes it back in its destructor. Message thread.
class VorelSliderWidget : public VorelComponent,
                          public juce::Slider::Listener
{
public:
    VorelSliderWidget (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelSliderWidget() override;

    void restoreState (const juce::ValueTree& savedState) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

    juce::Slider& getOwnedSlider()                          { return slider; }

protected:
    // Shows the slider as the widget's control; from the widget's constructor, under its hold.
    void showSlider();
    // The value on the slider (display only) and, with send, its whole part to the processor. A value
    // that is no number changes nothing.
    void setSliderValue (double newValue, bool sendChangeMessage);
    // The whole part of a value, kept within a billion either way; 0 for no number.
    static int wholeValueOf (double value);

    VorelSliderInternal slider { *this };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderWidget)
};
