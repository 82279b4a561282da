#pragma once

#include "core/VorelFramework.h"

// The framework's time with its 64-bit clock values as Lua numbers ("Ltime", the base of "Time"):
// every whole count of milliseconds up to 2 to the power 53 is exact in a number.
// Any thread.
class LTime : public juce::Time
{
public:
    using juce::Time::Time;

    static double toMilliseconds (const juce::Time& t)      { return (double) t.toMilliseconds(); }
    static double currentTimeMillis()                       { return (double) juce::Time::currentTimeMillis(); }
    static juce::Time getCurrentTime()                      { return juce::Time::getCurrentTime(); }
    static double getHighResolutionTicks()                  { return (double) juce::Time::getHighResolutionTicks(); }
    static double getHighResolutionTicksPerSecond()         { return (double) juce::Time::getHighResolutionTicksPerSecond(); }

    static double secondsToHighResolutionTicks (double seconds)
    {
        return (double) toInt64 (seconds * (double) juce::Time::getHighResolutionTicksPerSecond());
    }

    static double highResolutionTicksToSeconds (double ticks)
    {
        return (double) toInt64 (ticks) / (double) juce::Time::getHighResolutionTicksPerSecond();
    }

    // Truncated toward zero; a number beyond the 64-bit range (or not a number) goes to its end (0).
    static juce::int64 toInt64 (double value)
    {
        if (value != value)
            return 0;

        if (value >= 9.2e18)
            return std::numeric_limits<juce::int64>::max();

        if (value <= -9.2e18)
            return std::numeric_limits<juce::int64>::min();

        return (juce::int64) value;
    }
};
