#pragma once

#include "midi/VorelMidiPortBackend.h"

// The machine's MIDI ports through the framework's MIDI classes (ALSA on Linux). Sends are
// scheduled on the framework's millisecond counter, which its output thread waits on.
class VorelFrameworkMidiBackend : public VorelMidiPortBackend
{
public:
    VorelFrameworkMidiBackend() = default;

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) override;
    double getMillisecondCounter() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFrameworkMidiBackend)
};
