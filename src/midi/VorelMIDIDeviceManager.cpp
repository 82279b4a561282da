/*
 * Keeps the input and output lists in step with the back-end's ports and answers look-ups by
 * index, name and kind. The constructor and setBackend both end in refreshDevices, which runs
 * refreshList once per direction and moves device objects between the lists and unlistedDevices
 * instead of deleting them. Look-ups first ask getList for the array of a kind, where null means
 * the kind has none, then read it under the lock from getLock. Pointers handed out therefore stay
 * valid after the lock is released, until the manager is destroyed.
 */
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelSystemMidiBackend.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

VorelMIDIDeviceManager::VorelMIDIDeviceManager()
    : backend (std::make_shared<VorelSystemMidiBackend>()),
      managerTree (Ids::midiDeviceManager)
{
    refreshDevices();
}

// The devices must go here, not with the members: managerTree is declared last and so destroyed
// first, while each device's destructor still removes its tree from it.
VorelMIDIDeviceManager::~VorelMIDIDeviceManager()
{
    {
        const juce::ScopedLock sl (inputLock);
        inputDevices.clear();
    }

    {
        const juce::ScopedLock sl (outputLock);
        outputDevices.clear();
    }

    unlistedDevices.clear();
}

void VorelMIDIDeviceManager::setBackend (std::shared_ptr<VorelMidiPortBackend> newBackend)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (newBackend == nullptr)
        return;

    // Every device of the old back-end is closed first: its ports belong to that back-end.
    for (auto* list : { &inputDevices, &outputDevices })
        for (auto* device : *list)
            device->closeDevice();

    for (auto* device : unlistedDevices)
        device->closeDevice();

    // May release the last reference to the old back-end. Devices that match a port of the new one
    // remain the same objects, but closed and without listeners.
    backend = std::move (newBackend);
    refreshDevices();
}

// Example: with ports A, B, C known and only A, C reported, C moves from index 2 to 1 and B goes
// to unlistedDevices with index -1. When A, B, C are reported again, B is taken back from there at
// index 1.
void VorelMIDIDeviceManager::refreshList (juce::OwnedArray<VorelMIDIDevice>& list, juce::CriticalSection& lock,
                                          const juce::Array<juce::MidiDeviceInfo>& ports, bool inputs)
{
    juce::OwnedArray<VorelMIDIDevice> previous;

    {
        // The lock is dropped again before the matching, because setListed may close a port and
        // wait for a running delivery.
        const juce::ScopedLock sl (lock);
        previous.swapWith (list);
    }

    juce::OwnedArray<VorelMIDIDevice> next;

    for (int i = 0; i < ports.size(); ++i)
    {
        const auto& port = ports.getReference (i);
        // All three must agree. A device's name is fixed, so a renamed port becomes a new device,
        // and unlistedDevices mixes both directions, so the type has to be compared too.
        const auto matches = [&] (VorelMIDIDevice* d)
        {
            return d->getIdentifier() == port.identifier && d->getName() == port.name && d->getType() == inputs;
        };

        VorelMIDIDevice* device = nullptr;

        // A match is taken out of the array, so two ports with equal details claim two different
        // devices.
        for (int j = 0; j < previous.size() && device == nullptr; ++j)
            if (matches (previous.getUnchecked (j)))
                device = previous.removeAndReturn (j);

        for (int j = 0; j < unlistedDevices.size() && device == nullptr; ++j)
            if (matches (unlistedDevices.getUnchecked (j)))
                device = unlistedDevices.removeAndReturn (j);

        if (device != nullptr)
        {
            device->setListed (i, true);
            next.add (device);
        }
        else
        {
            next.add (std::make_unique<VorelMIDIDevice> (*this, i, port.name, port.identifier, inputs));
        }
    }

    // What is left has vanished: closed and kept, since panels or scripts may still hold it.
    while (! previous.isEmpty())
    {
        auto* device = previous.removeAndReturn (0);
        device->setListed (-1, false);
        unlistedDevices.add (device);
    }

    // The finished list goes in with one swap; next is left with the emptied array, so no device
    // is deleted here.
    const juce::ScopedLock sl (lock);
    list.swapWith (next);
}

void VorelMIDIDeviceManager::refreshDevices()
{
    refreshList (inputDevices, inputLock, backend->getAvailableInputs(), true);
    refreshList (outputDevices, outputLock, backend->getAvailableOutputs(), false);
}

// Controller devices share the input list. Host, OSC and serial kinds have no list, and callers
// must handle the null.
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
    // Gives inputLock for every kind but outputs, so callers check getList for null first.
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

VorelMIDIDevice* VorelMIDIDeviceManager::getDeviceByIndex (int index, VorelMIDIDeviceType type) const
{
    const auto* list = getList (type);

    if (list == nullptr)
        return nullptr;

    const juce::ScopedLock sl (getLock (type));
    // OwnedArray's operator[] gives null for an index out of range, -1 included.
    return (*list)[index];
}

juce::String VorelMIDIDeviceManager::getDeviceName (int index, VorelMIDIDeviceType type) const
{
    if (auto* device = getDeviceByIndex (index, type))
        return device->getName();

    return "-- None";
}

bool VorelMIDIDeviceManager::isDeviceOpened (int index, VorelMIDIDeviceType type) const
{
    // Every kind but outputs reads the input list.
    const auto listType = type == outputDevice ? outputDevice : inputDevice;

    if (auto* device = getDeviceByIndex (index, listType))
        return device->getState();

    return false;
}

// Empty and repeated names are kept, so a position in the result equals the device's index;
// fillDeviceCombo relies on this.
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

    {
        // Names are fixed per device, so reading them under the list's lock costs no waiting.
        const juce::ScopedLock sl (getLock (type));

        for (auto* device : *list)
        {
            if (device->getName() == name)
            {
                found = device;
                break;
            }
        }
    }

    if (found == nullptr)
        return nullptr;

    // Opened after the list's lock is released, so a slow port does not hold up other look-ups.
    // openDevice returns true at once when the device is already open.
    if (open && ! found->openDevice())
    {
        const juce::String kind = type == outputDevice ? "OUT " : (type == inputDevice ? "IN " : "CONTROL ");
        VorelLog::log ("VorelMidiDeviceManager::getDeviceByName " + kind + "\"" + name + "\" failed to open",
                       VorelLogLevel::Warn);
    }

    return found;
}

void VorelMIDIDeviceManager::fillDeviceCombo (juce::ComboBox& combo, VorelMIDIDeviceType type, VorelLuaObject* panel) const
{
    // Cleared before the kind is checked: a kind without a list leaves the combo empty, without
    // even the "-- None" entry.
    combo.clear (juce::sendNotificationAsync);

    const auto* list = getList (type);

    if (list == nullptr)
        return;

    // Kinds without a list have returned by now, so the last branch stands for controllerDevice
    // alone.
    const juce::Identifier& property = type == outputDevice ? Ids::panelMidiOutputDevice
                                     : type == inputDevice  ? Ids::panelMidiInputDevice
                                                            : Ids::panelMidiControllerDevice;
    const auto wanted = panel != nullptr ? panel->getProperty (property).toString() : juce::String();

    combo.addItem ("-- None", 1);

    const auto names = getManagedDevices (type);

    for (int i = 0; i < names.size(); ++i)
    {
        if (names[i].isEmpty())
            continue;

        // Ids follow the device index, not the row: for the names "A", "" and "C", A gets 2 and C
        // gets 4, so id minus 2 still finds the device. Id 0 is not usable, as a ComboBox takes it
        // for no selection.
        combo.addItem (names[i], i + 2);

        if (panel != nullptr && names[i] == wanted)
            combo.setSelectedId (i + 2, juce::sendNotificationAsync);
    }
}
