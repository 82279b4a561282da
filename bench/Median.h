#pragma once

#include <algorithm>
#include <vector>

namespace VorelBench
{
    // The middle of the values (the upper of the two middle ones for an even count).
    inline double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        return values[values.size() / 2];
    }
}
