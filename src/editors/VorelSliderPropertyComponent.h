#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of Numeric properties: a bar slider over the definition's range and step. It shows
// the property clamped and rounded, follows changes made elsewhere, and writes only what the user
// moves: showing a row never rewrites the document. Message thread.
class VorelSliderPropertyComponent : public juce::Component,
                                     public VorelPropertyChild,
                                     private juce::Slider::Listener,
                                     private juce::Value::Listener
{
public:
    VorelSliderPropertyComponent (const juce::Value& value, double minimum, double maximum, double interval);
    ~VorelSliderPropertyComponent() override;

    virtual void setValue (double)                      {}
    virtual double getValue() const                     { return slider.getValue(); }

    void refresh() override;
    void resized() override;

    juce::Slider& getSlider()                           { return slider; }

private:
    void sliderValueChanged (juce::Slider*) override;
    void valueChanged (juce::Value&) override;

    juce::Slider slider;
    juce::Value value;
    // A whole-number range and step: the property is stored as an integer ("3", not "3.0").
    bool integral = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSliderPropertyComponent)
};
