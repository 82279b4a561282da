/*
 * Checks what scripts pass to drawing calls before the framework sees it. Tables become arrays of
 * lengths or points only after their size and every entry taken have been tested; angles and areas
 * are held to the limits in the header. A failed check ends in scriptError, which throws, so the
 * code after it can rely on the value.
 */
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include <cmath>

namespace VorelGraphicsBinding
{
    namespace
    {
        // More dashes than this over one line or path would hold the message thread for seconds.
        constexpr double maxDashesPerCall = 100000.0;
    }

    int sequenceLength (const luabind::object& table)
    {
        if (luabind::type (table) != LUA_TTABLE)
            return 0;

        int length = 0;

        // Counting ends at the first gap: with entries 1, 2 and 4 the length is 2.
        while (luabind::type (table[length + 1]) != LUA_TNIL)
            ++length;

        return length;
    }

    juce::Array<float> dashLengthsFromTable (const luabind::object& table, int count, double lengthToCover,
                                             const char* operation)
    {
        const juce::String name (operation);

        if (luabind::type (table) != LUA_TTABLE)
            scriptError (name + ": the dash lengths must be a table of numbers");

        const int available = sequenceLength (table);

        // A negative count asks for the whole table. An empty table then gives 0 and is refused by
        // the next test.
        if (count < 0)
            count = available;

        if (count <= 0)
            scriptError (name + ": no dash lengths given");

        if (count > available)
            scriptError (name + ": " + juce::String (count) + " dash lengths asked for, the table holds "
                         + juce::String (available));

        juce::Array<float> lengths;
        double total = 0.0;

        // Lua tables count from 1, so i is also the position named in the messages.
        for (int i = 1; i <= count; ++i)
        {
            const luabind::object entry = table[i];

            if (luabind::type (entry) != LUA_TNUMBER)
                scriptError (name + ": dash length " + juce::String (i) + " is not a number");

            const double value = luabind::object_cast<double> (entry);

            if (! std::isfinite (value) || value < 0.0)
                scriptError (name + ": dash length " + juce::String (i) + " must be a finite number not below 0");

            lengths.add ((float) value);
            // The sum takes the value as rounded to float, which is what the caller receives:
            // 1e-50 is above 0 as a double but adds 0 here, so a table of such lengths is refused
            // below.
            total += (float) value;
        }

        if (! (total > 0.0))
            scriptError (name + ": at least one dash length must be above 0");

        if (std::isfinite (lengthToCover) && lengthToCover / total > maxDashesPerCall * (double) count)
            scriptError (name + ": the dashes are too short for a line this long");

        return lengths;
    }

    juce::Array<juce::Point<float>> pointsFromTable (const luabind::object& table, int count, const char* operation)
    {
        const juce::String name (operation);

        if (luabind::type (table) != LUA_TTABLE)
            scriptError (name + ": the points must be a table of Point objects");

        // Unlike the dash lengths, a negative count is an error here and does not mean the whole
        // table. A count of 0 gives an empty array.
        if (count < 0 || count > sequenceLength (table))
            scriptError (name + ": " + juce::String (count) + " points asked for, the table holds "
                         + juce::String (sequenceLength (table)));

        juce::Array<juce::Point<float>> points;

        for (int i = 1; i <= count; ++i)
        {
            // The cast that does not throw turns an entry of another type into null, so the script
            // gets a message with the entry's position.
            const auto* point = luabind::object_cast_nothrow<juce::Point<float>*> (table[i]).get_value_or (nullptr);

            if (point == nullptr)
                scriptError (name + ": entry " + juce::String (i) + " is not a Point");

            // The point is copied, so later changes to the script's object do not reach the array.
            points.add (*point);
        }

        return points;
    }

    void checkArcAngles (float fromRadians, float toRadians, const char* operation)
    {
        // The finite test is needed besides the limit, since NaN compares false with everything
        // and would pass the second test alone.
        for (auto angle : { fromRadians, toRadians })
            if (! std::isfinite (angle) || std::abs (angle) > maxArcAngle)
                scriptError (juce::String (operation) + ": an angle must be a number between -" + juce::String (maxArcAngle)
                               + " and " + juce::String (maxArcAngle) + " radians");
    }

    void checkArea (juce::Rectangle<float> area, float scale, const char* operation)
    {
        // The limit shrinks as the scale enlarges the drawing: a scale of 2 allows 500000, while
        // 0.5 still allows 1000000, as the divisor is never below 1. A scale that is not finite
        // divides by maxCoordinate and leaves a limit of 1.
        const float limit = maxCoordinate / juce::jmax (1.0f, std::isfinite (scale) ? std::abs (scale) : maxCoordinate);

        // The right and bottom edges are tested too, so a large width is caught even when the area
        // starts at the origin.
        for (auto v : { area.getX(), area.getY(), area.getRight(), area.getBottom() })
            if (! std::isfinite (v) || std::abs (v) > limit)
                scriptError (juce::String (operation) + ": coordinates must lie within " + juce::String (limit)
                               + " of the origin");
    }

    void checkPathArea (const juce::Path& path, const juce::AffineTransform& transform, float scale, const char* operation)
    {
        // An empty path has nothing to draw and passes whatever the transform.
        if (! path.isEmpty())
            checkArea (path.getBoundsTransformed (transform), scale, operation);
    }
}
