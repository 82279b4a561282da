#pragma once

#include "core/VorelFramework.h"

// The script class "juce": the framework's constants of pi, reached as functions of the class.
class LGlobalFunctions
{
public:
    LGlobalFunctions() = default;

    static double double_Pi()       { return juce::MathConstants<double>::pi; }
    static float float_Pi()         { return juce::MathConstants<float>::pi; }
};
