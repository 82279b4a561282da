#pragma once

#include "core/VorelFramework.h"
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

// Where a component saved without a rectangle goes among the rectangles already taken: the free
// corner nearest the top, then nearest the left, of the corners the taken rectangles make (their
// top right, their bottom left, the left edge at their bottom, and the origin), not reaching past
// the area's width unless it starts at the left edge; below everything when no corner is free.
// Rectangles are only ever added, so a corner once covered for a size stays covered: each size keeps
// how far through the corners, in order, it has found everything covered, and a panel of n such
// components is placed in n log n time instead of the square (or worse) of trying every corner
// against every rectangle each time. Taken rectangles are found through a grid of cells.
// One per holder and placement run; message thread.
class VorelFreePlaceFinder
{
public:
    VorelFreePlaceFinder();

    void add (juce::Rectangle<int> taken);

    // The place for a component of that size in an area of that width; add it once it is there.
    juce::Rectangle<int> find (int width, int height, int areaWidth);

private:
    using Corner = std::pair<int, int>;   // y, x: ordered top first, then left

    // How far one size has looked: every corner before the frontier is covered for it; corners made
    // since, before the frontier, wait in pending.
    struct Search
    {
        Corner frontier { std::numeric_limits<int>::min(), std::numeric_limits<int>::min() };
        std::vector<Corner> pending;
    };

    bool isFree (Corner corner, int width, int height, int areaWidth) const;
    bool coversAny (juce::int64 x, juce::int64 y, juce::int64 right, juce::int64 bottom) const;
    bool covers (const juce::Rectangle<int>& r, juce::int64 x, juce::int64 y, juce::int64 right, juce::int64 bottom) const;
    void addCorner (Corner corner);

    static constexpr int cellSize = 64;
    static constexpr juce::int64 maxCellsPerRectangle = 256;
    static juce::int64 cellOf (juce::int64 coordinate);
    static juce::int64 cellKey (juce::int64 column, juce::int64 row);

    std::vector<juce::Rectangle<int>> taken;
    std::unordered_map<juce::int64, std::vector<int>> cells;
    std::vector<int> large;   // rectangles over too many cells to enter them in each
    std::set<Corner> corners;
    std::map<std::tuple<int, int, int>, Search> searches;   // by width, height, area width
    int lowestBottom = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFreePlaceFinder)
};
