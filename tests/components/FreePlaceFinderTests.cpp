/*
 * Checks the finder against a slow reference that tries each candidate corner. For each case a
 * seeded random run builds a panel of components: some bring their own rectangle, the others are
 * placed by the finder and compared with the reference. The array and the finder are given the
 * same rectangles in the same order, so both answer from the same history.
 */
#include "components/VorelFreePlaceFinder.h"
#include <gtest/gtest.h>

namespace
{
    // The placement as it was first written, trying every corner against every rectangle: what the
    // finder must give, place for place.
    juce::Rectangle<int> placeByTryingEveryCorner (const juce::Array<juce::Rectangle<int>>& taken, int width, int height, int holderWidth)
    {
        // A component wider than its holder widens the area to its own width, so that it still
        // fits at x 0. With width 400 and holder 150 the area is 400, and a corner at x 1 is
        // dropped because 401 is past it.
        const int areaWidth = juce::jmax (width, holderWidth);
        juce::Array<juce::Point<int>> candidates;
        candidates.add ({ 0, 0 });

        for (const auto& r : taken)
        {
            candidates.add ({ r.getRight(), r.getY() });
            candidates.add ({ r.getX(), r.getBottom() });
            candidates.add ({ 0, r.getBottom() });
        }

        juce::Rectangle<int> best;
        bool found = false;

        for (const auto& corner : candidates)
        {
            const juce::Rectangle<int> place (corner.x, corner.y, width, height);

            if (place.getRight() > areaWidth && place.getX() > 0)
                continue;

            bool free = true;
            for (const auto& r : taken)
                if (r.intersects (place))
                {
                    free = false;
                    break;
                }

            // The highest place wins, and the leftmost among places equally high. Since the
            // comparisons are strict, a second candidate at the same spot changes nothing.
            if (free && (! found || place.getY() < best.getY() || (place.getY() == best.getY() && place.getX() < best.getX())))
            {
                best = place;
                found = true;
            }
        }

        if (! found)
        {
            int bottom = 0;
            for (const auto& r : taken)
                bottom = juce::jmax (bottom, r.getBottom());
            best = { 0, bottom, width, height };
        }

        return best;
    }
}

// Panels of components with and without rectangles, in every mix: each one without a rectangle lands
// where trying every corner puts it.
TEST (ComponentFreePlaceFinder, PlacesEveryComponentWhereTryingEveryCornerDoes)
{
    struct Case
    {
        const char* name;
        int count, holderWidth;
        int percentWithRectangle;
        int sizes;          // how many different sizes the components come in
        int maxSize;
    };

    const Case cases[] = {
        { "one size, none placed", 300, 800, 0, 1, 64 },
        { "a few sizes, none placed", 300, 600, 0, 4, 120 },
        { "a mix with saved rectangles", 300, 1000, 40, 5, 200 },
        { "mostly saved, overlapping", 200, 500, 80, 3, 300 },
        { "wider than the holder", 100, 150, 10, 3, 400 },
        { "empty and negative places", 200, 700, 50, 6, 90 },
        { "a holder without width", 100, 0, 20, 3, 50 },
        { "large saved rectangles", 150, 900, 30, 3, 2000 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The seed comes from the case itself, so a failure repeats on the next run. The first two
        // cases share 300 * 7919 + 0 = 2375700 and differ in their sizes.
        juce::Random random (c.count * 7919 + c.percentWithRectangle);
        juce::Array<juce::Point<int>> sizes;

        for (int i = 0; i < c.sizes; ++i)
            sizes.add ({ 1 + random.nextInt (c.maxSize), 1 + random.nextInt (c.maxSize) });

        if (juce::String (c.name).contains ("empty"))
            sizes.add ({ 0, 30 });

        juce::Array<juce::Rectangle<int>> taken;
        VorelFreePlaceFinder finder;

        for (int i = 0; i < c.count; ++i)
        {
            juce::Rectangle<int> bounds;

            if (random.nextInt (100) < c.percentWithRectangle)
            {
                // The case whose name starts with 'e' also gets negative widths: 90 / 4 = 22, so w
                // runs from -22 to 67. Renaming a case can change what it tests.
                const int w = random.nextInt (c.maxSize) - (c.name[0] == 'e' ? c.maxSize / 4 : 0);
                bounds = { random.nextInt (juce::jmax (1, c.holderWidth)) - 20, random.nextInt (2000) - 20, w, random.nextInt (c.maxSize) };
            }
            else
            {
                const auto size = sizes[random.nextInt (sizes.size())];
                bounds = finder.find (size.x, size.y, c.holderWidth);
                // Stops at the first difference, as later places build on this one.
                ASSERT_EQ (placeByTryingEveryCorner (taken, size.x, size.y, c.holderWidth), bounds) << "component " << i;
            }

            taken.add (bounds);
            finder.add (bounds);
        }
    }
}
