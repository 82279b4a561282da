/*
 * Links the MIDI input side to the panel's storing, sending and settings without adding locks or
 * state. Received events and matched multi-messages are only stored by these calls and reach the
 * scripts later on the message thread. Thru MIDI goes out at once through sendMidi, so the panel's
 * output pause holds it back too.
 */
#include "panel/VorelPanel.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelHostMidiOutput.h"

// What the panel's input matching and MIDI input threads ask of it (VorelMidiInputOwner); each
// member forwards to what the panel already does, on the caller's thread.

VorelModulator* VorelPanel::getInputModulator (int index) const
{
    return getModulatorIfPresent (index);
}

void VorelPanel::handOverReceivedMidi (const juce::MidiBuffer& events)
{
    collectReceivedMidi (events);
}

void VorelPanel::handOverReceivedMidi (const VorelMidiEventQueue& events)
{
    collectReceivedMidi (events);
}

void VorelPanel::queueMatchedMultiMessage (const VorelMidiMessage& message)
{
    queueMessageForSending (message);
}

void VorelPanel::sendThruMidi (const juce::MidiBuffer& buffer, double time)
{
    sendMidi (buffer, time);
}

void VorelPanel::sendThruMidiMessage (const juce::MidiMessage& message)
{
    // A time of 0.0 isn't negative, so the host's copy is stamped 0 and loses the message's own
    // time stamp.
    sendMidi (message, 0.0);
}

VorelHostMidiOutput* VorelPanel::getInputHostMidiOutput() const
{
    return owner.getHostMidiOutput();
}

VorelMIDIDevice* VorelPanel::getInputDeviceByName (const juce::String& name, VorelMIDIDeviceType type, bool open)
{
    return owner.getMidiDeviceManager().getDeviceByName (name, type, open);
}

int VorelPanel::getInputMidiOptions() const
{
    return getMidiOptions();
}

int VorelPanel::getInputMidiChannel (VorelPanelMidiChannel index) const
{
    return getMidiChannel (index);
}

bool VorelPanel::isInputOwnerEditing() const
{
    return getEditMode();
}
