#include "midi/VorelPanelMIDIInputThread.h"
#include "midi/VorelMidiBufferAppender.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelMidiInputOwner.h"
#include "midi/VorelHostMidiOutput.h"
#include "core/VorelLog.h"

VorelPanelMIDIInputThread::VorelPanelMIDIInputThread (VorelMidiInputOwner& ownerPanel, VorelMIDIDeviceType sourceToUse)
    : juce::Thread ("PANEL MIDI INPUT THREAD"),
      panel (ownerPanel),
      source (sourceToUse),
      comparator (ownerPanel, sourceToUse)
{
    for (auto* buffer : { &hostBuffer, &hostOutputBuffer, &passDeviceBuffer, &passHostBuffer })
        buffer->ensureSize (8192);

    deviceQueue.reserve (8192);
    passDeviceQueue.reserve (8192);
}

VorelPanelMIDIInputThread::~VorelPanelMIDIInputThread()
{
    stopAndWait (1200);

    // Once removed, the device can no longer be inside a call to this object.
    if (auto* current = device.exchange (nullptr))
        current->removeDeviceListener (this);
}

void VorelPanelMIDIInputThread::stopAndWait (int waitMilliseconds)
{
    signalThreadShouldExit();
    notify();

    if (waitForThreadToExit (waitMilliseconds))
        return;

    // A pass can only be slow, never stuck: wait it out rather than kill a thread holding locks.
    VorelLog::log ("VorelPanelMIDIInputThread::stopAndWait still waiting for the thread to end", VorelLogLevel::Warn);
    waitForThreadToExit (-1);
}

void VorelPanelMIDIInputThread::run()
{
    while (! threadShouldExit())
    {
        processMidiBuffers();
        wait (500);
    }

    VorelLog::log ("VorelPanelMIDIInputThread::run stopping", VorelLogLevel::Warn);
}

void VorelPanelMIDIInputThread::processMidiBuffers()
{
    const juce::ScopedWriteLock sl (threadLock);

    {
        // Only the queues are swapped under the queue lock: callbacks append meanwhile to the
        // emptied buffers, which keep their room.
        const juce::ScopedLock ql (queueLock);
        passDeviceQueue.swapWith (deviceQueue);
        passHostBuffer.swapWith (hostBuffer);
    }

    const int options = panel.getInputMidiOptions();
    const bool haveDeviceEvents = ! passDeviceQueue.isEmpty();

    if (const int dropped = droppedHostBytes.exchange (0); dropped > 0)
        logDropped ("from the host", dropped);

    // Thru needs the events as a buffer: note and clock messages one sample after the count of
    // events before them, others two, so positions never decrease.
    if ((options & (panelMidiThruD2D | panelMidiThruD2H)) != 0 && haveDeviceEvents)
    {
        passDeviceBuffer.clear();
        VorelMidiBufferAppender toDeviceBuffer (passDeviceBuffer);
        int count = 0;

        passDeviceQueue.forEach ([&] (const juce::uint8* data, int size)
        {
            const int status = data[0];
            const bool noteOrClock = (status >= 0x80 && status <= 0x9f) || status == 0xf8;

            // A message too long for a MIDI buffer goes to the device whole, at once, and can't
            // go to the host.
            if (! toDeviceBuffer.add (data, size, count + (noteOrClock ? 1 : 2)))
            {
                if ((options & panelMidiThruD2D) != 0)
                    panel.sendThruMidiMessage (juce::MidiMessage (data, size));

                if ((options & panelMidiThruD2H) != 0)
                    logDropped ("to the host", size);
            }

            ++count;
        });
    }

    if ((options & panelMidiThruD2D) != 0 && haveDeviceEvents)
        panel.sendThruMidi (passDeviceBuffer, 0.0);

    comparator.match (passDeviceQueue);

    if ((options & panelMidiInputFromHostCompare) != 0 && ! passHostBuffer.isEmpty())
        comparator.match (passHostBuffer);

    if ((options & panelMidiThruD2H) != 0 && haveDeviceEvents)
    {
        if (auto* host = panel.getInputHostMidiOutput())
        {
            if ((options & panelMidiThruD2HChannelize) != 0)
            {
                // A channel outside 1..16 is limited, so the status byte keeps its kind.
                const int nibble = juce::jlimit (1, 16, panel.getInputMidiChannel (panelMidiOutputChannelHost)) - 1;
                hostOutputBuffer.clear();
                VorelMidiBufferAppender toHost (hostOutputBuffer);

                for (const auto metadata : passDeviceBuffer)
                {
                    if (metadata.numBytes > 0 && metadata.numBytes <= 3 && VorelMidiBytes::isChannelStatus (metadata.data[0]))
                    {
                        juce::uint8 bytes[3];
                        std::memcpy (bytes, metadata.data, (size_t) metadata.numBytes);
                        bytes[0] = (juce::uint8) ((bytes[0] & 0xf0) | nibble);
                        toHost.add (bytes, metadata.numBytes, 1);
                    }
                    else
                    {
                        toHost.add (metadata.data, metadata.numBytes, 1);
                    }
                }

                host->addMidiToOutputQueue (hostOutputBuffer);
            }
            else
            {
                host->addMidiToOutputQueue (passDeviceBuffer);
            }
        }
    }

    passDeviceQueue.clear();
    passDeviceBuffer.clear();
    passHostBuffer.clear();
}

bool VorelPanelMIDIInputThread::setInputDevice (const juce::String& name)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto* newDevice = panel.getInputDeviceByName (name, inputDevice, true);
    auto* oldDevice = device.exchange (newDevice);

    // Registration happens outside threadLock: a device delivers under its listener lock.
    if (oldDevice != nullptr && oldDevice != newDevice)
        oldDevice->removeDeviceListener (this);

    if (newDevice != nullptr)
        newDevice->addDeviceListener (this);

    return newDevice != nullptr;
}

void VorelPanelMIDIInputThread::closeInputDevice()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto* current = device.exchange (nullptr))
    {
        current->removeDeviceListener (this);
        current->closeDevice();
    }
}

VorelMIDIDevice* VorelPanelMIDIInputThread::getDevice() const
{
    return device.load();
}

void VorelPanelMIDIInputThread::resetComparator (bool keepEmpty)
{
    const juce::ScopedWriteLock sl (threadLock);
    comparator.clear();

    if (! keepEmpty)
        comparator.rebuild();
}

void VorelPanelMIDIInputThread::removeModulator (VorelModulator* modulator)
{
    const juce::ScopedWriteLock sl (threadLock);
    comparator.removeModulator (modulator);
}

juce::String VorelPanelMIDIInputThread::dumpComparatorTables()
{
    const juce::ScopedWriteLock sl (threadLock);
    return comparator.dumpTables();
}

void VorelPanelMIDIInputThread::logDropped (const char* where, int numBytes)
{
    VorelLog::log ("VorelPanelMIDIInputThread: a MIDI message of " + juce::String (numBytes) + " bytes can't go "
                   + where + " (a MIDI buffer holds at most " + juce::String (VorelMidiBytes::maxBufferedMessageBytes)
                   + " bytes per message), dropped", VorelLogLevel::Warn);
}

int VorelPanelMIDIInputThread::getListenerInputMidiChannel()
{
    return panel.getInputMidiChannel (panelMidiInputChannelDevice);
}

void VorelPanelMIDIInputThread::handleMidiMessageFromDevice (const juce::MidiMessage& message)
{
    const int size = message.getRawDataSize();

    // One-byte messages are the real-time and system messages.
    if (size == 1 && (panel.getInputMidiOptions() & panelMidiRealtimeIgnore) != 0)
        return;

    {
        const juce::ScopedLock ql (queueLock);
        deviceQueue.add (message);
    }

    notify();
}

void VorelPanelMIDIInputThread::handleMidiBufferFromDevice (const juce::MidiBuffer& buffer)
{
    {
        const juce::ScopedLock ql (queueLock);

        // The last position by a walk of the events: the buffer's own search adds sizes in 16 bits
        // and runs past an event of nearly 64 KB.
        int last = 0;

        for (const auto metadata : buffer)
            last = metadata.samplePosition;

        VorelMidiBufferAppender toHostBuffer (hostBuffer);

        for (const auto metadata : buffer)
            if (metadata.samplePosition >= 0 && metadata.samplePosition <= last)
                if (! toHostBuffer.add (metadata.data, metadata.numBytes, metadata.samplePosition + 1))
                    droppedHostBytes.store (metadata.numBytes);     // logged by the next pass (audio thread here)
    }

    notify();
}

void VorelPanelMIDIInputThread::handlePanelMidiEvent (int channelIndex)
{
    // The modulators' output messages have just followed the device output channel; matching
    // compares channels. A panel in edit mode keeps its tables empty.
    if (channelIndex == panelMidiOutputChannelDevice)
        resetComparator (panel.isInputOwnerEditing());
}
