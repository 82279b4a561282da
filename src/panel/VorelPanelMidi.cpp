#include "panel/VorelPanel.h"
#include "midi/VorelMIDIDevice.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

// The panel's MIDI output to its output device and the program-change sender.

bool VorelPanel::getMidiPauseIn() const
{
    return (bool) getProperty (Ids::panelMidiPauseIn);
}

bool VorelPanel::getMidiPauseOut() const
{
    return (bool) getProperty (Ids::panelMidiPauseOut);
}

void VorelPanel::sendMidi (const juce::MidiMessage& message, double time)
{
    if (getMidiPauseOut())
        return;

    if (auto* device = outputDevice)
        device->sendMidiMessage (message, time + globalDelay.load());
}

void VorelPanel::sendMidi (const juce::MidiBuffer& buffer, double time)
{
    if (getMidiPauseOut())
        return;

    if (auto* device = outputDevice)
        device->sendMidiBuffer (buffer, time + globalDelay.load());
}

void VorelPanel::sendProgramChange()
{
    if (getRestoreState())
        return;

    const int channel = juce::jlimit (0, 15, (int) getProperty (Ids::panelMidiOutputChannelDevice) - 1);
    const int program = (int) getProperty (Ids::panelMidiProgram);
    const int bankLsb = (int) getProperty (Ids::panelMidiBankLsb);
    const int bankMsb = (int) getProperty (Ids::panelMidiBankMsb);

    sendMidi (juce::MidiMessage (0xb0 + channel, 0x00, bankMsb & 0x7f), 0.0);
    sendMidi (juce::MidiMessage (0xb0 + channel, 0x20, bankLsb & 0x7f), 0.0);
    sendMidi (juce::MidiMessage (0xc0 + channel, program & 0x7f), 0.0);

    if (auto* method = getBoundMethod (Ids::luaPanelProgramChanged))
        getMethodManager()->call (method, program, bankLsb, bankMsb);
}
