#pragma once

#include "midi/VorelMidiInputComparatorSingle.h"
#include "midi/VorelMidiInputComparatorMulti.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelMidiEventQueue.h"

class VorelMidiInputOwner;
class VorelModulator;

// Matches received MIDI to one panel's modulators, for one panel MIDI input thread: each event goes
// to the value processors of the modulators it addresses (mergeMidiData, changedByMidiIn), and
// then every event is handed to the panel for its scripts. The source (input or controller device)
// decides only which of a modulator's messages chooses the half it is registered in.
// Every operation runs under the owning input thread's lock (VorelPanelMIDIInputThread offers the
// operations that take it); matching runs on that thread, the table changes on the message thread.
// A modulator must leave the tables (removeModulator or clear) before it is deleted.
class VorelMidiInputComparator
{
public:
    VorelMidiInputComparator (VorelMidiInputOwner& panel, VorelMIDIDeviceType source);

    // Registers every modulator of the panel, in the panel's order, adding to what the tables hold.
    void rebuild();
    void addModulator (VorelModulator* modulator);
    void removeModulator (VorelModulator* modulator);
    void match (const juce::MidiBuffer& events);
    // The same for the events of an input thread's queue, in their order.
    void match (const VorelMidiEventQueue& events);
    void clear();
    juce::String dumpTables() const;

    VorelMIDIDeviceType getSource() const noexcept          { return source; }
    VorelMidiInputComparatorSingle& getSingle() noexcept    { return single; }
    VorelMidiInputComparatorMulti& getMulti() noexcept      { return multi; }

private:
    VorelMidiInputOwner& panel;
    VorelMidiInputComparatorSingle single;
    VorelMidiInputComparatorMulti multi;
    VorelMIDIDeviceType source;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMidiInputComparator)
};
