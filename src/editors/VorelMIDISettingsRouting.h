#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// The "Routing" page of the MIDI settings dialog: the panel's MIDI thru switches, each with its
// change-channel partner. A click writes its property, one undo step. Message thread.
class VorelMIDISettingsRouting : public juce::Component,
                                 private juce::Button::Listener
{
public:
    explicit VorelMIDISettingsRouting (VorelPanel& owner);
    ~VorelMIDISettingsRouting() override;

    void resized() override;

    // The toggle that writes the property, or null.
    juce::ToggleButton* getToggle (const juce::Identifier& property) const;

private:
    void buttonClicked (juce::Button*) override;

    VorelPanel& owner;
    juce::GroupComponent group { {}, "THRU" };
    juce::OwnedArray<juce::ToggleButton> toggles;
    juce::Array<juce::Identifier> properties;
    juce::Label channelLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDISettingsRouting)
};
