/*
 * Formats a millisecond count into a label, once on construction and again on each refresh().
 */
#include "editors/VorelTimestampProperty.h"

VorelTimestampProperty::VorelTimestampProperty (const juce::Value& valueToUse)
    : label (std::make_unique<juce::Label>()), value (valueToUse)
{
    addAndMakeVisible (*label);
    label->setColour (juce::Label::backgroundColourId, juce::Colours::white.withAlpha ((juce::uint8) 0x33));
    refresh();
}

VorelTimestampProperty::~VorelTimestampProperty() = default;

void VorelTimestampProperty::refresh()
{
    // Integer division drops the part of a second: 1999 becomes 1, which is turned back into 1000
    // ms below.
    const auto seconds = (juce::int64) value.getValue() / 1000;
    label->setText (juce::Time (seconds * 1000).formatted ("%Y-%m-%d %H:%M:%S"), juce::dontSendNotification);
}

void VorelTimestampProperty::resized()
{
    label->setBounds (0, 0, getWidth(), getHeight());
}
