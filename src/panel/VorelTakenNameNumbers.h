#pragma once

#include "core/VorelFramework.h"
#include <map>
#include <string>
#include <string_view>

// The numbers in use after each base of a panel's modulator names: a name "base-7" takes 7 of
// "base". Only a number written the way juce::String writes it counts ("base-07" is a name of its
// own). Kept as runs of consecutive numbers, so that the first free number from any point is found
// in logarithmic time however many modulators share a base. Names are their UTF-8 bytes. Guarded
// by the panel's modulator lock.
class VorelTakenNameNumbers
{
public:
    // The owner calls these once for each name that comes into use and once as it goes out of use.
    void nameTaken (std::string_view name);
    void nameFreed (std::string_view name);
    void clear()                                        { runs.clear(); }

    // The smallest number at least `from` that no name of the base takes.
    juce::int64 firstFree (std::string_view base, juce::int64 from) const;

    // Splits a name into its base and number; false when it has no number written as above.
    static bool split (std::string_view name, std::string_view& base, juce::int64& number);

private:
    // Per base, the runs of taken numbers: first number to one past the last.
    std::map<std::string, std::map<juce::int64, juce::int64>, std::less<>> runs;

    JUCE_LEAK_DETECTOR (VorelTakenNameNumbers)
};
