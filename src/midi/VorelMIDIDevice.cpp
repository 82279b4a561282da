#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "application/VorelLog.h"
#include "core/VorelIds.h"

VorelMIDIDevice::VorelMIDIDevice (VorelMIDIDeviceManager& ownerToUse, int index, const juce::String& name,
                                  const juce::String& identifier, bool isInput)
    : owner (ownerToUse), deviceTree (Ids::midiDev)
{
    deviceTree.addListener (this);
    sendBuffer.ensureSize (8192);

    deviceTree.setProperty (Ids::midiDevState, false, nullptr);
    deviceTree.setProperty (Ids::name, name, nullptr);
    deviceTree.setProperty (Ids::midiDevId, identifier, nullptr);
    deviceTree.setProperty (Ids::midiDevIndex, index, nullptr);
    deviceTree.setProperty (Ids::midiDevType, isInput, nullptr);

    owner.getManagerTree().appendChild (deviceTree, nullptr);
}

VorelMIDIDevice::~VorelMIDIDevice()
{
    {
        const juce::ScopedLock sl (listenerLock);
        listeners.clear();
    }

    owner.getManagerTree().removeChild (deviceTree, nullptr);
    closeDevice();
    deviceTree.removeListener (this);
}

bool VorelMIDIDevice::getType() const
{
    return (bool) deviceTree.getProperty (Ids::midiDevType);
}

bool VorelMIDIDevice::getState() const
{
    return (bool) deviceTree.getProperty (Ids::midiDevState);
}

juce::String VorelMIDIDevice::getName() const
{
    return deviceTree.getProperty (Ids::name).toString();
}

bool VorelMIDIDevice::openDevice()
{
    const auto identifier = deviceTree.getProperty (Ids::midiDevId).toString();
    const auto failed = [this]
    {
        VorelLog::log ("VorelMIDIDevice::openDevice failed to open device \"" + getName() + "\"", VorelLogLevel::Error);
        deviceTree.setProperty (Ids::midiDevState, false, nullptr);
        return false;
    };

    if (getType())
    {
        if (midiInput == nullptr)
        {
            midiInput = juce::MidiInput::openDevice (identifier, this);

            if (midiInput == nullptr)
                return failed();

            midiInput->start();
            deviceTree.setProperty (Ids::midiDevState, true, nullptr);
        }

        return true;
    }

    const juce::ScopedLock sl (deviceLock);

    if (midiOutput != nullptr)
        return true;

    midiOutput = juce::MidiOutput::openDevice (identifier);

    if (midiOutput == nullptr)
        return failed();

    midiOutput->startBackgroundThread();
    deviceTree.setProperty (Ids::midiDevState, true, nullptr);
    return true;
}

void VorelMIDIDevice::closeDevice()
{
    if (midiInput != nullptr)
    {
        const juce::ScopedLock sl (deviceLock);
        midiInput->stop();
        midiInput.reset();
    }

    if (midiOutput != nullptr)
    {
        const juce::ScopedLock sl (deviceLock);
        midiOutput->stopBackgroundThread();
        midiOutput.reset();
    }

    {
        const juce::ScopedLock sl (listenerLock);
        listeners.clear();
    }

    deviceTree.setProperty (Ids::midiDevState, false, nullptr);
}

double VorelMIDIDevice::scheduleSend (double delayMilliseconds)
{
    const double now = juce::Time::getMillisecondCounterHiRes();

    if (lastSendTime == 0.0 || now > lastSendTime + delayMilliseconds)
        lastSendTime = now;

    const double startTime = lastSendTime + delayMilliseconds;
    lastSendTime += delayMilliseconds;
    return startTime;
}

void VorelMIDIDevice::sendMidiMessage (const juce::MidiMessage& message, double delayMilliseconds)
{
    {
        const juce::ScopedLock sl (deviceLock);

        if (midiOutput == nullptr)
            return;

        sendBuffer.clear();
        sendBuffer.addEvent (message, 1);
        midiOutput->sendBlockOfMessages (sendBuffer, scheduleSend (delayMilliseconds), 44100.0);
    }

    if (auto* log = VorelLog::instance.load())
        log->logMidiOutput (getName() + "[JUCE]", message);
}

void VorelMIDIDevice::sendMidiBuffer (const juce::MidiBuffer& buffer, double delayMilliseconds)
{
    {
        const juce::ScopedLock sl (deviceLock);

        if (midiOutput == nullptr)
            return;

        midiOutput->sendBlockOfMessages (buffer, scheduleSend (delayMilliseconds), 44100.0);
    }

    if (auto* log = VorelLog::instance.load())
        log->logMidiOutputBuffer (getName() + "[JUCE]", buffer);
}

void VorelMIDIDevice::addDeviceListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.addIfNotAlreadyThere (listener);
}

void VorelMIDIDevice::removeDeviceListener (Listener* listener)
{
    const juce::ScopedLock sl (listenerLock);
    listeners.removeFirstMatchingValue (listener);
}

bool VorelMIDIDevice::hasDeviceListener (Listener* listener) const
{
    const juce::ScopedLock sl (listenerLock);
    return listeners.contains (listener);
}

void VorelMIDIDevice::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    if (auto* log = VorelLog::instance.load())
        log->logMidiMessage (getName(), message, message.getTimeStamp(), VorelLogLevel::MidiIn);

    if (message.isSysEx())
    {
        const juce::ScopedLock sl (listenerLock);

        for (int i = listeners.size(); --i >= 0;)
            if (auto* listener = listeners[juce::jmin (i, listeners.size() - 1)])
                listener->handleMidiMessageFromDevice (message);

        return;
    }

    const int channel = message.getChannel();
    const bool isSystem = message.getRawDataSize() > 0 && message.getRawData()[0] >= 0xf0;

    for (int i = 0;; ++i)
    {
        Listener* listener = nullptr;

        {
            const juce::ScopedLock sl (listenerLock);

            if (i >= listeners.size())
                break;

            listener = listeners.getUnchecked (i);
        }

        const int wanted = listener->getListenerInputMidiChannel();

        if (wanted == 0 || wanted == channel || isSystem)
            listener->handleMidiMessageFromDevice (message);
    }
}

void VorelMIDIDevice::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8* data, int numBytesSoFar,
                                                 double timestamp)
{
    const juce::ScopedLock sl (listenerLock);

    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[juce::jmin (i, listeners.size() - 1)])
            listener->handlePartialSysexFromDevice (data, numBytesSoFar, timestamp);
}
