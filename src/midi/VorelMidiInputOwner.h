#pragma once

#include "core/VorelFramework.h"

// What the input matching and the panel MIDI input threads need of their panel.
class VorelMidiInputOwner
{
public:
    virtual ~VorelMidiInputOwner() = default;
};
