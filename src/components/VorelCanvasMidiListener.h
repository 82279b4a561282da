#pragma once

#include "core/VorelFramework.h"

// Told of every MIDI message that the panel of a canvas received from its input, on the message
// thread, after the panel's own scripts saw it (an on-screen keyboard shows the notes played
// elsewhere).
class VorelCanvasMidiListener
{
public:
    virtual ~VorelCanvasMidiListener() = default;
    virtual void canvasMidiReceived (const juce::MidiMessage& message) = 0;
};
