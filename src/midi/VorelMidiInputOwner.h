#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelMidiEventQueue.h"
#include "midi/VorelPanelMidiProcessor.h"

class VorelModulator;
class VorelMidiMessage;
class VorelMIDIDevice;
class VorelHostMidiOutput;

// What the input matching and the panel MIDI input threads need of their panel. The panel implements
// it and outlives its input threads. Every member may be called on an input thread for each pass or
// message, so none of them waits long or allocates beyond what the panel documents.
class VorelMidiInputOwner
{
public:
    virtual ~VorelMidiInputOwner() = default;

    // The modulator at that position, or null past the end; the panel's array lock is held only for
    // the fetch. Any thread.
    virtual VorelModulator* getInputModulator (int index) const = 0;

    // Every received event, handed over for the panel's scripts after matching. Input thread.
    virtual void handOverReceivedMidi (const juce::MidiBuffer& events) = 0;
    virtual void handOverReceivedMidi (const VorelMidiEventQueue& events) = 0;

    // A collected multi-message that matched a modulator, queued for the panel's scripts. Input thread.
    virtual void queueMatchedMultiMessage (const VorelMidiMessage& message) = 0;

    // Device-to-device thru: sends received MIDI to the panel's output as the panel sends. Input thread.
    virtual void sendThruMidi (const juce::MidiBuffer& buffer, double time) = 0;

    // The same for one message too long for a MIDI buffer: sent at once.
    virtual void sendThruMidiMessage (const juce::MidiMessage& message) = 0;

    // Where device-to-host thru goes; null while there is no host. Input thread.
    virtual VorelHostMidiOutput* getInputHostMidiOutput() const = 0;

    // The device of that name and kind, opened first when open is true; null when there is none. Message thread.
    virtual VorelMIDIDevice* getInputDeviceByName (const juce::String& name, VorelMIDIDeviceType type, bool open) = 0;

    // The panel's option bits (VorelPanelMidiOption) and channels. Any thread.
    virtual int getInputMidiOptions() const = 0;
    virtual int getInputMidiChannel (VorelPanelMidiChannel index) const = 0;

    // True while the panel is edited: its matching tables stay empty then. Thread of a channel change.
    virtual bool isInputOwnerEditing() const = 0;
};
