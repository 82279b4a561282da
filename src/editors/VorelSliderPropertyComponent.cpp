#include "editors/VorelSliderPropertyComponent.h"

VorelSliderPropertyComponent::VorelSliderPropertyComponent (const juce::Value& valueToUse, double minimum,
                                                            double maximum, double interval)
    : value (valueToUse)
{
    addAndMakeVisible (slider);
    slider.setRange (minimum, maximum, interval);
    slider.setSliderStyle (juce::Slider::LinearBar);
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
    if (getValue() != slider.getValue())
        setValue (slider.getValue());

    value = slider.getValue();
}

void VorelSliderPropertyComponent::valueChanged (juce::Value&)
{
    refresh();
}
