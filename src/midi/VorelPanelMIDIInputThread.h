#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelPanelMidiProcessor.h"

class VorelPanel;

// Carries a panel's device MIDI from the framework's MIDI input callback to the panel: the device
// hands each message over, the thread queues it and wakes, and on its own thread takes what was
// queued. One thread serves the panel's input device, another its controller device.
// Buffers change under threadLock; setInputDevice runs on the message thread.
class VorelPanelMIDIInputThread : public juce::Thread,
                                  public VorelMIDIDevice::Listener,
                                  public VorelPanelMidiProcessor
{
public:
    VorelPanelMIDIInputThread (VorelPanel& panel, VorelMIDIDeviceType source);
    ~VorelPanelMIDIInputThread() override;

    void run() override;

    // One pass over what was queued.
    void processMidiBuffers();

    // Listens to the input device of that name (opened when needed); true when the device was found.
    bool setInputDevice (const juce::String& name);

    // The device the thread listens to, or null.
    VorelMIDIDevice* getDevice() const;

    VorelMIDIDeviceType getSource() const               { return source; }

    // VorelMIDIDevice::Listener
    int getListenerInputMidiChannel() override;
    void handleMidiMessageFromDevice (const juce::MidiMessage& message) override;
    void handleMidiBufferFromDevice (const juce::MidiBuffer& buffer) override;
    void handlePartialSysexFromDevice (const juce::uint8*, int, double) override {}

    // VorelPanelMidiProcessor
    void midiOptionChanged (VorelPanelMidiOption) override {}
    void handlePanelMidiEvent (int channelIndex) override;

private:
    juce::MidiBuffer deviceBuffer;      // guarded by threadLock
    juce::MidiBuffer hostBuffer;        // guarded by threadLock
    juce::MidiBuffer hostOutputBuffer;  // guarded by threadLock
    juce::ReadWriteLock threadLock;
    VorelPanel& panel;
    VorelMIDIDevice* device = nullptr;  // guarded by threadLock
    VorelMIDIDeviceType source;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelMIDIInputThread)
};
