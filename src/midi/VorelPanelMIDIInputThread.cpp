#include "midi/VorelPanelMIDIInputThread.h"
#include "panel/VorelPanel.h"
#include "application/VorelManager.h"
#include "application/VorelLog.h"

VorelPanelMIDIInputThread::VorelPanelMIDIInputThread (VorelPanel& ownerPanel, VorelMIDIDeviceType sourceToUse)
    : juce::Thread ("PANEL MIDI INPUT THREAD"), panel (ownerPanel), source (sourceToUse)
{
    deviceBuffer.ensureSize (8192);
    hostBuffer.ensureSize (8192);
    hostOutputBuffer.ensureSize (8192);
}

VorelPanelMIDIInputThread::~VorelPanelMIDIInputThread()
{
    stopThread (1200);

    if (auto* current = getDevice())
        current->removeDeviceListener (this);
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

    // Nothing matches the queued events against the modulators yet; they are taken off the queue.
    deviceBuffer.clear();
    hostBuffer.clear();
}

bool VorelPanelMIDIInputThread::setInputDevice (const juce::String& name)
{
    auto* newDevice = panel.getOwner().getMidiDeviceManager().getDeviceByName (name, inputDevice, true);
    VorelMIDIDevice* oldDevice = nullptr;

    {
        const juce::ScopedWriteLock sl (threadLock);
        oldDevice = device;
        device = newDevice;
    }

    // Devices are registered with outside threadLock: a device delivers SysEx under its listener
    // lock and then takes threadLock.
    if (oldDevice != nullptr && oldDevice != newDevice)
        oldDevice->removeDeviceListener (this);

    if (newDevice != nullptr)
        newDevice->addDeviceListener (this);

    return newDevice != nullptr;
}

VorelMIDIDevice* VorelPanelMIDIInputThread::getDevice() const
{
    const juce::ScopedReadLock sl (threadLock);
    return device;
}

int VorelPanelMIDIInputThread::getListenerInputMidiChannel()
{
    return panel.getMidiChannel (panelMidiInputChannelDevice);
}

void VorelPanelMIDIInputThread::handleMidiMessageFromDevice (const juce::MidiMessage& message)
{
    {
        const juce::ScopedWriteLock sl (threadLock);

        if (panel.getMidiOption (panelMidiRealtimeIgnore) && message.getRawDataSize() == 1)
            return;

        const int count = deviceBuffer.getNumEvents();
        const auto status = message.getRawDataSize() > 0 ? message.getRawData()[0] : 0;
        const bool noteOrClock = (status >= 0x80 && status <= 0x9f) || status == 0xf8;
        deviceBuffer.addEvent (message, count + (noteOrClock ? 1 : 2));
    }

    notify();
}

void VorelPanelMIDIInputThread::handleMidiBufferFromDevice (const juce::MidiBuffer& buffer)
{
    {
        const juce::ScopedWriteLock sl (threadLock);
        const int last = buffer.getLastEventTime();

        for (const auto metadata : buffer)
            if (metadata.samplePosition <= last)
                hostBuffer.addEvent (metadata.data, metadata.numBytes, metadata.samplePosition + 1);
    }

    notify();
}

void VorelPanelMIDIInputThread::handlePanelMidiEvent (int)
{
    // The matching tables follow the output channel once they exist.
}
