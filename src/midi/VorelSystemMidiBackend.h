#pragma once

#include "midi/VorelMidiPortBackend.h"
#include "midi/VorelLoopbackMidiBackend.h"

// The ports users see: the machine's own; only when the machine has no MIDI port at all, the
// ports of the process-wide loopback instead, so that a panel can still be routed somewhere.
// Identifiers tell which side opens a port.
class VorelSystemMidiBackend : public VorelMidiPortBackend
{
public:
    // Defaults: the framework's ports and the shared loopback.
    VorelSystemMidiBackend();
    VorelSystemMidiBackend (std::shared_ptr<VorelMidiPortBackend> machinePorts,
                            std::shared_ptr<VorelLoopbackMidiBackend> loopbackPorts);

    // The loopback that every system back-end of the process falls back to.
    static std::shared_ptr<VorelLoopbackMidiBackend> getSharedLoopback();

    juce::Array<juce::MidiDeviceInfo> getAvailableInputs() override;
    juce::Array<juce::MidiDeviceInfo> getAvailableOutputs() override;
    std::unique_ptr<InputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<OutputPort> openOutput (const juce::String& identifier) override;
    double getMillisecondCounter() override;

private:
    bool machineHasNoPorts();

    std::shared_ptr<VorelMidiPortBackend> machine;
    std::shared_ptr<VorelLoopbackMidiBackend> loopback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelSystemMidiBackend)
};
