/*
 * Couples a bar slider to a juce::Value. User moves are written to the value as int, int64 or
 * double. Changes of the value reach the slider without notification, so they do not return as
 * writes.
 */
#include "editors/VorelSliderPropertyComponent.h"

VorelSliderPropertyComponent::VorelSliderPropertyComponent (const juce::Value& valueToUse, double minimum,
                                                            double maximum, double interval)
    : value (valueToUse)
{
    addAndMakeVisible (slider);
    slider.setRange (minimum, maximum, interval);
    slider.setSliderStyle (juce::Slider::LinearBar);

    const auto whole = [] (double d) { return d == std::floor (d); };
    // A minimum of 0 with step 1 counts as whole; step 0 means a continuous slider, which stores
    // doubles.
    integral = whole (minimum) && whole (interval) && interval > 0.0;
    slider.addListener (this);
    value.addListener (this);
    refresh();
}

VorelSliderPropertyComponent::~VorelSliderPropertyComponent()
{
    value.removeListener (this);
    slider.removeListener (this);
}

void VorelSliderPropertyComponent::refresh()
{
    // The slider clamps and rounds what it shows; the stored number stays as it is until the user
    // moves the slider.
    slider.setValue ((double) value.getValue(), juce::dontSendNotification);
}

void VorelSliderPropertyComponent::resized()
{
    slider.setBounds (getLocalBounds());
}

void VorelSliderPropertyComponent::sliderValueChanged (juce::Slider*)
{
    // By default getValue is the slider's own number, so this hook runs only when a subclass
    // overrides getValue.
    if (getValue() != slider.getValue())
        setValue (slider.getValue());

    const auto v = slider.getValue();

    // Below this bound doubles hold whole numbers exactly and fit an int64: 3 is stored as int,
    // 3000000000 as int64.
    if (integral && std::abs (v) < 9.0e15)
    {
        const auto n = (juce::int64) std::llround (v);

        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            value = (int) n;
        else
            value = n;
    }
    else
    {
        value = v;
    }
}

void VorelSliderPropertyComponent::valueChanged (juce::Value&)
{
    refresh();
}
