#pragma once

#include "core/VorelFramework.h"

// The relative coordinates that scripts make ("RelativeCoordinate"): the framework's relative
// coordinate with its constructors, no data and no operation of its own. Runs on the thread that
// runs the script.
class LRelativeCoordinate : public juce::RelativeCoordinate
{
public:
    explicit LRelativeCoordinate (const juce::Expression& expression) : juce::RelativeCoordinate (expression) {}
    LRelativeCoordinate (const juce::RelativeCoordinate& other) : juce::RelativeCoordinate (other) {}
    explicit LRelativeCoordinate (double absoluteDistanceFromOrigin) : juce::RelativeCoordinate (absoluteDistanceFromOrigin) {}
    explicit LRelativeCoordinate (const juce::String& stringVersion) : juce::RelativeCoordinate (stringVersion) {}
};
