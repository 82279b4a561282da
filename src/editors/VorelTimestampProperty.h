#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of Timestamp properties: shows a count of milliseconds since 1970 (UTC) as local time,
// "%Y-%m-%d %H:%M:%S"; not editable. Message thread.
class VorelTimestampProperty : public juce::Component,
                               public VorelPropertyChild
{
public:
    explicit VorelTimestampProperty (const juce::Value& value);
    ~VorelTimestampProperty() override;

    void refresh() override;
    void resized() override;

    juce::Label& getLabel()     { return *label; }

private:
    std::unique_ptr<juce::Label> label;
    juce::Value value;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelTimestampProperty)
};
