#pragma once

#include "core/VorelFramework.h"

// The system's own addition to every float rectangle that reaches a script ("toInt"). Holds no data
// of its own, so a framework float rectangle is used through it as it is; scripts cannot make one.
// Runs on the thread that runs the script.
class LRectangle : public juce::Rectangle<float>
{
public:
    // The smallest integer rectangle that holds this one: left and top rounded down, right and
    // bottom rounded up, each edge kept inside the range of a 32-bit integer.
    juce::Rectangle<int> toInt() const;

    static juce::Rectangle<int> toInt (const juce::Rectangle<float>& area);
};
