#pragma once

#include "core/VorelFramework.h"
#include <map>

// The numbers in use after each base of a panel's modulator names: a name "base-7" takes 7 of
// "base". Only a number written the way juce::String writes it counts ("base-07" is a name of its
// own). Kept as runs of consecutive numbers, so that the first free number from any point is found
// in logarithmic time however many modulators share a base. Guarded by the panel's modulator lock.
class VorelTakenNameNumbers
{
public:
    // The owner calls these once for each name that comes into use and once as it goes out of use.
    void nameTaken (const juce::String& name);
    void nameFreed (const juce::String& name);
    void clear()                                        { runs.clear(); }

    // The smallest number at least `from` that no name of the base takes.
    juce::int64 firstFree (const juce::String& base, juce::int64 from) const;

    // Splits a name into its base and number; false when it has no number written as above.
    static bool split (const juce::String& name, juce::String& base, juce::int64& number);

private:
    // Per base, the runs of taken numbers: first number to one past the last.
    std::map<juce::String, std::map<juce::int64, juce::int64>> runs;

    JUCE_LEAK_DETECTOR (VorelTakenNameNumbers)
};
