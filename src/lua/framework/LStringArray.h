#pragma once

#include "core/VorelFramework.h"

// Adds indexed reading to every framework string array that reaches a script; it holds no data of
// its own, so a framework array is used through it as it is.
class LStringArray : public juce::StringArray
{
public:
    // The element at the index, or an empty string outside the array (negative indexes included).
    juce::String get (int index) const
    {
        if ((unsigned int) index < (unsigned int) size())
            return getReference (index);

        return {};
    }
};
