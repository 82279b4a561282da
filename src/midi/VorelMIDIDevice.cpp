/*
 * Opens one port of the back-end, paces what is sent to it and passes what it receives to
 * listeners. Outgoing data enters through sendMidiMessage or sendMidiBuffer, gets a start time
 * from scheduleSend and goes on to the port; incoming data comes through the two MIDI callbacks
 * and is handed on directly. deviceLock covers the ports and the send time, listenerLock the
 * listeners. Sends do nothing until openDevice has succeeded on an output. closeDevice also drops
 * the listeners, so they have to be added again after a reopen.
 */
#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelMidiBytes.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"

VorelMIDIDevice::VorelMIDIDevice (VorelMIDIDeviceManager& ownerToUse, int indexToUse, const juce::String& nameToUse,
                                  const juce::String& identifierToUse, bool isInputToUse)
    : owner (ownerToUse),
      deviceTree (Ids::midiDev),
      name (nameToUse),
      identifier (identifierToUse),
      logName (nameToUse + "[JUCE]"),
      isInput (isInputToUse),
      index (indexToUse)
{
    deviceTree.addListener (this);
    // Room reserved up front, so that ordinary single messages need no allocation while sending;
    // clear() keeps the storage.
    sendBuffer.ensureSize (8192);

    deviceTree.setProperty (Ids::midiDevState, false, nullptr);
    deviceTree.setProperty (Ids::name, name, nullptr);
    deviceTree.setProperty (Ids::midiDevId, identifier, nullptr);
    deviceTree.setProperty (Ids::midiDevIndex, indexToUse, nullptr);
    deviceTree.setProperty (Ids::midiDevType, isInput, nullptr);

    // Appended last, so that listeners of the manager's tree meet a child whose properties are
    // already set.
    owner.getManagerTree().appendChild (deviceTree, nullptr);
}

VorelMIDIDevice::~VorelMIDIDevice()
{
    {
        const juce::ScopedLock sl (listenerLock);
        listeners.clear();
    }

    // Taken out before the close, so the state change written by closeDevice no longer reaches
    // listeners of the manager's tree. The owner must still be alive here.
    owner.getManagerTree().removeChild (deviceTree, nullptr);
    closeDevice();
    deviceTree.removeListener (this);
}

bool VorelMIDIDevice::getType() const
{
    return isInput;
}

bool VorelMIDIDevice::getState() const
{
    return open.load();
}

juce::String VorelMIDIDevice::getName() const
{
    return name;
}

void VorelMIDIDevice::setState (bool isOpen)
{
    open = isOpen;
    deviceTree.setProperty (Ids::midiDevState, isOpen, nullptr);
}

// Listing a port again does not open it, and a device that stayed listed keeps its open state. A
// returning tree goes to the end of the manager's tree, so midiDevIndex, not the child's place,
// tells the position in the list.
void VorelMIDIDevice::setListed (int newIndex, bool isListed)
{
    index = newIndex;
    available = isListed;

    if (isListed)
    {
        deviceTree.setProperty (Ids::midiDevIndex, newIndex, nullptr);

        if (! deviceTree.getParent().isValid())
            owner.getManagerTree().appendChild (deviceTree, nullptr);
    }
    else
    {
        // A port that left the system: closed, and out of the lists that settings pages show.
        closeDevice();
        owner.getManagerTree().removeChild (deviceTree, nullptr);
    }
}

bool VorelMIDIDevice::openDevice()
{
    const auto failed = [this]
    {
        VorelLog::log ("VorelMIDIDevice::openDevice failed to open device \"" + getName() + "\"", VorelLogLevel::Error);
        setState (false);
        return false;
    };

    auto& backend = owner.getBackend();
    // Held for the whole opening, so two callers cannot both open the port and a send waits until
    // the outcome is known. An open device falls through to true without touching its port.
    const juce::ScopedLock sl (deviceLock);

    if (isInput)
    {
        if (midiInput == nullptr)
        {
            if (! available.load())
                return failed();

            midiInput = backend.openInput (identifier, *this);

            if (midiInput == nullptr)
                return failed();

            midiInput->start();
            setState (true);
        }

        return true;
    }

    if (midiOutput != nullptr)
        return true;

    if (! available.load())
        return failed();

    midiOutput = backend.openOutput (identifier);

    if (midiOutput == nullptr)
        return failed();

    midiOutput->startBackgroundThread();
    setState (true);
    return true;
}

void VorelMIDIDevice::closeDevice()
{
    {
        const juce::ScopedLock sl (deviceLock);

        // Stopping waits for a delivery that is running, so no callback follows the close.
        if (midiInput != nullptr)
        {
            midiInput->stop();
            midiInput.reset();
        }

        if (midiOutput != nullptr)
        {
            midiOutput->stopBackgroundThread();
            midiOutput.reset();
        }
    }

    {
        // Taken only after the ports have stopped: a running delivery holds this lock, so stopping
        // the input while holding it could wait for ever.
        const juce::ScopedLock sl (listenerLock);
        listeners.clear();
    }

    setState (false);
}

double VorelMIDIDevice::getLastSendTime() const
{
    const juce::ScopedLock sl (deviceLock);
    return lastSendTime;
}

// Called with deviceLock held. Each start lies one delay after the previous one, unless the clock
// has already passed that point; then spacing begins anew from the present. With a delay of 10, a
// first send at 1000 starts at 1010, a second at 1002 starts at 1020, and one at 1040 (past 1030)
// starts at 1050.
double VorelMIDIDevice::scheduleSend (double delayMilliseconds)
{
    const double now = owner.getBackend().getMillisecondCounter();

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

        // Too long for a MIDI buffer (a sample or bank dump): it goes out whole, at once.
        if (! VorelMidiBytes::fitsMidiBuffer (message.getRawDataSize()))
        {
            // Bypasses scheduleSend: the delay is not applied and lastSendTime stays as it was.
            midiOutput->sendMessageNow (message);
        }
        else
        {
            sendBuffer.clear();
            // At 44100 positions per second, position 1 lies only about 0.02 ms after the start
            // time.
            sendBuffer.addEvent (message, 1);
            const double start = scheduleSend (delayMilliseconds);
            midiOutput->sendBlockOfMessages (sendBuffer, start, 44100.0);
        }
    }

    // Logged after deviceLock is released, so writing the log does not hold up other senders. A
    // send on a closed device has returned before this and leaves no entry.
    if (auto* log = VorelLog::instance.load())
        log->logMidiOutput (logName, message);
}

void VorelMIDIDevice::sendMidiBuffer (const juce::MidiBuffer& buffer, double delayMilliseconds)
{
    {
        const juce::ScopedLock sl (deviceLock);

        if (midiOutput == nullptr)
            return;

        // The delay applies once, to the start of the whole buffer; events inside keep their own
        // spacing, and the next send is paced from this start, not from the last event.
        const double start = scheduleSend (delayMilliseconds);
        midiOutput->sendBlockOfMessages (buffer, start, 44100.0);
    }

    if (auto* log = VorelLog::instance.load())
        log->logMidiOutputBuffer (logName, buffer);
}

void VorelMIDIDevice::addDeviceListener (Listener* listener)
{
    if (listener == nullptr)
        return;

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
        log->logMidiMessage (name, message, message.getTimeStamp(), VorelLogLevel::MidiIn);

    // The list's lock is held for the whole delivery, also for channel messages: a listener that
    // removes itself (and is then deleted) must not be called a moment later. Listeners only queue
    // the message, and no one takes this lock while holding theirs.
    const juce::ScopedLock sl (listenerLock);
    const int status = message.getRawDataSize() > 0 ? (int) message.getRawData()[0] : 0;

    if (status == 0xf0)
    {
        // The last registered first; the index is clamped in case a listener removed itself.
        for (int i = listeners.size(); --i >= 0 && ! listeners.isEmpty();)
            listeners.getUnchecked (juce::jmin (i, listeners.size() - 1))->handleMidiMessageFromDevice (message);

        return;
    }

    // Status 0x92 gives channel 3 and reaches listeners that want 3 or 0. From 0xf0 up the low
    // bits are no channel, so system messages such as clock (0xf8) go to every listener.
    const bool isSystem = status >= 0xf0;
    const int channel = isSystem ? 0 : (status & 0x0f) + 1;

    for (int i = 0; i < listeners.size(); ++i)
    {
        auto* listener = listeners.getUnchecked (i);
        const int wanted = listener->getListenerInputMidiChannel();

        if (wanted == 0 || wanted == channel || isSystem)
            listener->handleMidiMessageFromDevice (message);
    }
}

// Unfinished SysEx carries no channel, so nothing is filtered; listeners are called in the same
// last-to-first order as for a complete one.
void VorelMIDIDevice::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8* data, int numBytesSoFar,
                                                 double timestamp)
{
    const juce::ScopedLock sl (listenerLock);

    for (int i = listeners.size(); --i >= 0 && ! listeners.isEmpty();)
        listeners.getUnchecked (juce::jmin (i, listeners.size() - 1))->handlePartialSysexFromDevice (data, numBytesSoFar, timestamp);
}
