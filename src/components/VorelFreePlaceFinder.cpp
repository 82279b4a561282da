/*
 * Places rectangles one after another at the first free corner. add records a rectangle in the
 * grid and offers the corners it makes; find walks the ordered corners for one size and remembers
 * in its Search where it stopped. In an area 200 wide, rectangles of 100 by 50, each added after
 * its find, land at 0, 0, then 100, 0, then 0, 50.
 */
#include "components/VorelFreePlaceFinder.h"

VorelFreePlaceFinder::VorelFreePlaceFinder()
{
    addCorner ({ 0, 0 });
}

// Plain division would round towards zero and merge the cells on both sides of it. With cells of
// 64, -1 and -64 give cell -1, and -65 gives -2.
juce::int64 VorelFreePlaceFinder::cellOf (juce::int64 coordinate)
{
    // Rounded down, also below zero.
    return coordinate >= 0 ? coordinate / cellSize : -((-coordinate + cellSize - 1) / cellSize);
}

juce::int64 VorelFreePlaceFinder::cellKey (juce::int64 column, juce::int64 row)
{
    // The column fills the upper 32 bits and the row the lower. Without the cast to 32 bits, a
    // negative row would spread its sign bits over the column.
    return (juce::int64) (((juce::uint64) column << 32) ^ (juce::uint64) (juce::uint32) row);
}

void VorelFreePlaceFinder::addCorner (Corner corner)
{
    // A corner already known has been offered to the searches before, so it is not queued twice.
    if (! corners.insert (corner).second)
        return;

    // Corners from the frontier on are met by find's own walk; only those before it would be
    // missed and need queuing.
    for (auto& [size, search] : searches)
        if (corner < search.frontier)
            search.pending.push_back (corner);
}

void VorelFreePlaceFinder::add (juce::Rectangle<int> r)
{
    const auto index = (int) taken.size();
    taken.push_back (r);
    lowestBottom = juce::jmax (lowestBottom, r.getBottom());

    // Empty rectangles cover nothing but still make corners.
    if (r.getWidth() > 0 && r.getHeight() > 0)
    {
        // The last covered pixel decides the last cell: x 0 with width 64 stays in cell 0. The sum
        // is taken in 64 bits so that it cannot overflow an int.
        const auto left = cellOf (r.getX()), right = cellOf ((juce::int64) r.getX() + r.getWidth() - 1);
        const auto top = cellOf (r.getY()), bottom = cellOf ((juce::int64) r.getY() + r.getHeight() - 1);

        // An aligned square of 1024 covers 16 by 16 cells, exactly 256, and is entered in each;
        // one more pixel of width makes 272 and sends it to large.
        if ((right - left + 1) * (bottom - top + 1) > maxCellsPerRectangle)
        {
            large.push_back (index);
        }
        else
        {
            for (auto row = top; row <= bottom; ++row)
                for (auto column = left; column <= right; ++column)
                    cells[cellKey (column, row)].push_back (index);
        }
    }

    addCorner ({ r.getY(), r.getRight() });
    addCorner ({ r.getBottom(), r.getX() });
    addCorner ({ r.getBottom(), 0 });
}

bool VorelFreePlaceFinder::covers (const juce::Rectangle<int>& r, juce::int64 x, juce::int64 y,
                                   juce::int64 right, juce::int64 bottom) const
{
    // Edges that only touch do not count as overlap, so places can lie side by side.
    return right > r.getX() && bottom > r.getY()
        && x < (juce::int64) r.getX() + r.getWidth() && y < (juce::int64) r.getY() + r.getHeight()
        && r.getWidth() > 0 && r.getHeight() > 0;
}

bool VorelFreePlaceFinder::coversAny (juce::int64 x, juce::int64 y, juce::int64 right, juce::int64 bottom) const
{
    // Large rectangles are not in the grid, so they are tested one by one before it.
    for (const auto index : large)
        if (covers (taken[(size_t) index], x, y, right, bottom))
            return true;

    const auto left = cellOf (x), last = cellOf (right - 1);
    const auto top = cellOf (y), lowest = cellOf (bottom - 1);

    // A place larger than the grid is worth: every rectangle.
    if ((last - left + 1) * (lowest - top + 1) > maxCellsPerRectangle * 4)
    {
        for (const auto& r : taken)
            if (covers (r, x, y, right, bottom))
                return true;

        return false;
    }

    for (auto row = top; row <= lowest; ++row)
        for (auto column = left; column <= last; ++column)
        {
            const auto found = cells.find (cellKey (column, row));

            if (found != cells.end())
                for (const auto index : found->second)
                    if (covers (taken[(size_t) index], x, y, right, bottom))
                        return true;
        }

    return false;
}

bool VorelFreePlaceFinder::isFree (Corner corner, int width, int height, int areaWidth) const
{
    const juce::int64 x = corner.second, y = corner.first;

    // At the left edge a place may be wider than the area; elsewhere reaching past it rules the
    // corner out.
    if (x + width > areaWidth && x > 0)
        return false;

    if (width <= 0 || height <= 0)
        return true;

    return ! coversAny (x, y, x + width, y + height);
}

juce::Rectangle<int> VorelFreePlaceFinder::find (int width, int height, int areaWidth)
{
    // An area narrower than the component counts as just as wide, so such widths share one search.
    areaWidth = juce::jmax (width, areaWidth);
    auto& search = searches[{ width, height, areaWidth }];

    // Corners made since the last search that lie before its frontier: every one of them lies
    // before every corner from the frontier on.
    std::optional<Corner> best;

    // The order is compared first, which spares the overlap test for corners that could not win.
    for (const auto& corner : search.pending)
        if ((! best.has_value() || corner < *best) && isFree (corner, width, height, areaWidth))
            best = corner;

    // Nothing is lost here: corners before the best were found unusable and stay so, and those
    // after it lie past the new frontier, where the walk over corners meets them.
    search.pending.clear();

    if (! best.has_value())
        for (auto it = corners.lower_bound (search.frontier); it != corners.end(); ++it)
            if (isFree (*it, width, height, areaWidth))
            {
                best = *it;
                break;
            }

    if (! best.has_value())
    {
        search.frontier = { std::numeric_limits<int>::max(), std::numeric_limits<int>::max() };
        return { 0, lowestBottom, width, height };
    }

    // The frontier stays on the chosen corner, not past it. If the place is not added, the next
    // search finds it again; if it is, the corner tests as covered and the walk moves on.
    search.frontier = *best;
    return { best->second, best->first, width, height };
}
