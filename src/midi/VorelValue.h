#pragma once

#include "core/VorelFramework.h"

// One entry of a value map: the number sent as MIDI and the text shown for it.
struct VorelValue
{
    VorelValue() = default;
    VorelValue (int number, const juce::String& text) : numericValue (number), textRepresentation (text) {}

    int numericValue = 0;
    juce::String textRepresentation;
};
