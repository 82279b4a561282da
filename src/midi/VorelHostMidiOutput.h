#pragma once

#include "core/VorelFramework.h"

// Where MIDI for the host goes: the audio processor's output queue, which the host takes in its next
// audio block. The sender's time stamps and sample positions only order the events: the queue
// stamps every event on arrival (so the events of one call leave together, in their order), and it
// keeps only what a host can still take, so nothing piles up while no host drains it.
// Any thread (message thread, panel MIDI input threads, the host's audio thread); implementations
// lock themselves briefly and never allocate on the audio thread once warmed up.
class VorelHostMidiOutput
{
public:
    virtual ~VorelHostMidiOutput() = default;

    // Every event of the buffer, in buffer order.
    virtual void addMidiToOutputQueue (const juce::MidiBuffer& events) = 0;

    // One message.
    virtual void addMessageToOutputQueue (const juce::MidiMessage& message) = 0;
};
