/*
 * Rounds a float rectangle outwards to integers without casting a value that an int cannot hold.
 * The member toInt forwards to the static one, which rounds the edges in double, clamps them
 * through clampedEdge and then takes the size from the clamped edges.
 */
#include "lua/framework/LRectangle.h"
#include <cmath>
#include <limits>

namespace
{
    int clampedEdge (double edge)
    {
        constexpr double lowest = (double) std::numeric_limits<int>::min();
        constexpr double highest = (double) std::numeric_limits<int>::max();

        if (std::isnan (edge))
            return 0;

        if (edge <= lowest)
            return std::numeric_limits<int>::min();

        // The cast truncates, so 2147483647.5 still fits; only from 2147483648 on must the value
        // be replaced.
        if (edge >= highest + 1.0)
            return std::numeric_limits<int>::max();

        return (int) edge;
    }
}

juce::Rectangle<int> LRectangle::toInt() const
{
    return toInt (*this);
}

juce::Rectangle<int> LRectangle::toInt (const juce::Rectangle<float>& area)
{
    const int left = clampedEdge (std::floor ((double) area.getX()));
    const int top = clampedEdge (std::floor ((double) area.getY()));
    // Rounding the edge, not the width, keeps the area covered: x 0.5 and width 2 give edges 0 and
    // 3, so width 3.
    const int right = clampedEdge (std::ceil ((double) area.getX() + (double) area.getWidth()));
    const int bottom = clampedEdge (std::ceil ((double) area.getY() + (double) area.getHeight()));

    // The width and height are taken in 64 bits: the edges may lie further apart than an int reaches.
    const auto width = (juce::int64) right - (juce::int64) left;
    const auto height = (juce::int64) bottom - (juce::int64) top;

    return { left, top,
             (int) juce::jlimit ((juce::int64) 0, (juce::int64) std::numeric_limits<int>::max(), width),
             (int) juce::jlimit ((juce::int64) 0, (juce::int64) std::numeric_limits<int>::max(), height) };
}
