#pragma once

#include "core/VorelFramework.h"

// The framework's sparse set of integers for scripts ("SparseSet"), with indexed access.
class LSparseSet : public juce::SparseSet<int>
{
public:
    LSparseSet() = default;
    LSparseSet (const juce::SparseSet<int>& other) : juce::SparseSet<int> (other) {}

    // The index-th integer of the set, counting through the ranges in order; 0 past the end.
    int get (int index) const
    {
        if (index < 0)
            return 0;

        for (int i = 0; i < getNumRanges(); ++i)
        {
            const auto range = getRange (i);

            if (index < range.getLength())
                return range.getStart() + index;

            index -= range.getLength();
        }

        return 0;
    }

private:
    JUCE_LEAK_DETECTOR (LSparseSet)
};
