#include "midi/VorelMIDIDeviceManager.h"
#include "application/VorelLog.h"
#include "core/VorelIds.h"

VorelMIDIDeviceManager::VorelMIDIDeviceManager (VorelManager& ownerToUse)
    : managerTree (Ids::midiDeviceManager), owner (ownerToUse)
{
    refreshDevices();
}

VorelMIDIDeviceManager::~VorelMIDIDeviceManager()
{
    {
        const juce::ScopedLock sl (inputLock);
        inputDevices.clear();
    }

    const juce::ScopedLock sl (outputLock);
    outputDevices.clear();
}

void VorelMIDIDeviceManager::refreshDevices()
{
    {
        const juce::ScopedLock sl (inputLock);
        inputDevices.clear();
    }

    {
        const juce::ScopedLock sl (outputLock);
        outputDevices.clear();
    }

    const auto inputs = juce::MidiInput::getAvailableDevices();

    for (int i = 0; i < inputs.size(); ++i)
    {
        auto device = std::make_unique<VorelMIDIDevice> (*this, i, inputs[i].name, inputs[i].identifier, true);
        const juce::ScopedLock sl (inputLock);
        inputDevices.add (std::move (device));
    }

    const auto outputs = juce::MidiOutput::getAvailableDevices();

    for (int i = 0; i < outputs.size(); ++i)
    {
        auto device = std::make_unique<VorelMIDIDevice> (*this, i, outputs[i].name, outputs[i].identifier, false);
        const juce::ScopedLock sl (outputLock);
        outputDevices.add (std::move (device));
    }
}

juce::OwnedArray<VorelMIDIDevice>* VorelMIDIDeviceManager::getList (VorelMIDIDeviceType type)
{
    switch (type)
    {
        case outputDevice:      return &outputDevices;
        case inputDevice:
        case controllerDevice:  return &inputDevices;
        case hostInputDevice:
        case hostOutputDevice:
        case oscInputDevice:
        case oscOutputDevice:
        case serialDevice:
        default:                return nullptr;
    }
}

const juce::OwnedArray<VorelMIDIDevice>* VorelMIDIDeviceManager::getList (VorelMIDIDeviceType type) const
{
    return const_cast<VorelMIDIDeviceManager*> (this)->getList (type);
}

juce::CriticalSection& VorelMIDIDeviceManager::getLock (VorelMIDIDeviceType type) const
{
    return type == outputDevice ? outputLock : inputLock;
}

int VorelMIDIDeviceManager::getNumDevices (VorelMIDIDeviceType type) const
{
    const auto* list = getList (type);

    if (list == nullptr)
        return 0;

    const juce::ScopedLock sl (getLock (type));
    return list->size();
}

juce::StringArray VorelMIDIDeviceManager::getManagedDevices (VorelMIDIDeviceType type) const
{
    juce::StringArray names;
    const auto* list = getList (type);

    if (list == nullptr)
        return names;

    const juce::ScopedLock sl (getLock (type));

    for (auto* device : *list)
        names.add (device->getName());

    return names;
}

VorelMIDIDevice* VorelMIDIDeviceManager::getDeviceByName (const juce::String& name, VorelMIDIDeviceType type,
                                                          bool open)
{
    auto* list = getList (type);

    if (list == nullptr)
        return nullptr;

    VorelMIDIDevice* found = nullptr;

    for (int i = 0;; ++i)
    {
        VorelMIDIDevice* device = nullptr;

        {
            const juce::ScopedLock sl (getLock (type));

            if (i >= list->size())
                break;

            device = list->getUnchecked (i);
        }

        if (device->getName() == name)
        {
            found = device;
            break;
        }
    }

    if (found == nullptr)
        return nullptr;

    if (open && ! found->openDevice())
    {
        const juce::String kind = type == outputDevice ? "OUT " : (type == inputDevice ? "IN " : "CONTROL ");
        VorelLog::log ("VorelMidiDeviceManager::getDeviceByName " + kind + "\"" + name + "\" failed to open",
                       VorelLogLevel::Warn);
    }

    return found;
}
