#pragma once

#include "core/VorelFramework.h"

class VorelSysexProcessor;

// An array of integers that guards every read and write of an element with its own lock.
using VorelGlobalVariables = juce::Array<int, juce::CriticalSection>;

// What an owned message needs from whoever owns it: the MIDI channel to send on, the SysEx processor
// that fills formula bytes and the global variables that formula tokens read. The panel implements
// it, and the modulator processor forwards to its panel. The owner outlives its messages.
// Called on whichever thread builds the message (message thread or a panel MIDI input thread).
class VorelMidiMessageOwner
{
public:
    virtual int getOwnerMidiChannel() = 0;
    virtual VorelSysexProcessor* getOwnedSysexProcessor() = 0;
    virtual VorelGlobalVariables& getGlobalVariables() = 0;

protected:
    // Owners are never deleted through this interface.
    ~VorelMidiMessageOwner() = default;
};
