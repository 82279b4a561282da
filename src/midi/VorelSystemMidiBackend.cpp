/*
 * Chooses between two sources of MIDI ports and passes every call on to one of them. Listing asks
 * whether the machine has ports at that moment, while opening goes by the identifier alone. The
 * loopback is one object shared by the default-constructed back-ends and lives as long as one of
 * its users.
 */
#include "midi/VorelSystemMidiBackend.h"
#include "midi/VorelFrameworkMidiBackend.h"

VorelSystemMidiBackend::VorelSystemMidiBackend()
    : VorelSystemMidiBackend (std::make_shared<VorelFrameworkMidiBackend>(), getSharedLoopback())
{
}

VorelSystemMidiBackend::VorelSystemMidiBackend (std::shared_ptr<VorelMidiPortBackend> machinePorts,
                                                std::shared_ptr<VorelLoopbackMidiBackend> loopbackPorts)
    : machine (std::move (machinePorts)), loopback (std::move (loopbackPorts))
{
}

std::shared_ptr<VorelLoopbackMidiBackend> VorelSystemMidiBackend::getSharedLoopback()
{
    static std::mutex lock;
    // Weak, so this static does not itself keep the loopback alive. The lock covers both the check
    // and the creation, or two first callers could each make their own loopback.
    static std::weak_ptr<VorelLoopbackMidiBackend> shared;

    // Made on first use and gone with its last user, so no thread of it outlives the framework.
    const std::lock_guard<std::mutex> sl (lock);
    auto result = shared.lock();

    if (result == nullptr)
    {
        result = std::make_shared<VorelLoopbackMidiBackend>();
        shared = result;
    }

    return result;
}

// Both directions must be empty: a machine with one output and no input shows an empty input list,
// not the loopback's. Nothing is cached, so each listing sees the ports of that moment.
bool VorelSystemMidiBackend::machineHasNoPorts()
{
    return machine->getAvailableInputs().isEmpty() && machine->getAvailableOutputs().isEmpty();
}

juce::Array<juce::MidiDeviceInfo> VorelSystemMidiBackend::getAvailableInputs()
{
    return machineHasNoPorts() ? loopback->getAvailableInputs() : machine->getAvailableInputs();
}

juce::Array<juce::MidiDeviceInfo> VorelSystemMidiBackend::getAvailableOutputs()
{
    return machineHasNoPorts() ? loopback->getAvailableOutputs() : machine->getAvailableOutputs();
}

std::unique_ptr<VorelMidiPortBackend::InputPort> VorelSystemMidiBackend::openInput (const juce::String& identifier,
                                                                                    juce::MidiInputCallback& callback)
{
    // Decided by identifier, not by the current port count, so a loopback port picked earlier
    // still opens there after a machine port has appeared.
    if (VorelLoopbackMidiBackend::isLoopbackIdentifier (identifier))
        return loopback->openInput (identifier, callback);

    return machine->openInput (identifier, callback);
}

std::unique_ptr<VorelMidiPortBackend::OutputPort> VorelSystemMidiBackend::openOutput (const juce::String& identifier)
{
    if (VorelLoopbackMidiBackend::isLoopbackIdentifier (identifier))
        return loopback->openOutput (identifier);

    return machine->openOutput (identifier);
}

double VorelSystemMidiBackend::getMillisecondCounter()
{
    // The time comes from the machine side even while loopback ports are in use, which leaves one
    // clock for both.
    return machine->getMillisecondCounter();
}
