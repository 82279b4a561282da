#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaPlainMember.h"
#include "lua/framework/VorelScriptError.h"

// Small helpers shared by the files that register the framework's graphics classes. They run on the
// thread that runs the script; a script error is thrown as an exception, which the binding layer
// turns into a Lua error in the calling script.
namespace VorelGraphicsBinding
{
    using VorelLua::plain;

    // The number of entries 1, 2, ... of a Lua table up to its first nil (0 for anything but a table).
    int sequenceLength (const luabind::object& table);

    // Lengths for the dashed lines and strokes: the first count numbers of the table, each finite and
    // not negative, at least one above zero, and few enough dashes over the given length that drawing
    // them ends in reasonable time. Raises a script error naming the operation otherwise.
    juce::Array<float> dashLengthsFromTable (const luabind::object& table, int count, double lengthToCover,
                                             const char* operation);

    // Points 1 to count of a Lua table of "Point" objects; a script error when the table holds fewer.
    juce::Array<juce::Point<float>> pointsFromTable (const luabind::object& table, int count, const char* operation);

    // Drawing cuts curves into pieces that grow with their size in device pixels, and arcs step by
    // a fixed angle from one end to the other: sizes, positions and angles past these limits would
    // take gigabytes or loop for ever (a float angle that large no longer grows by a step), so they
    // are script errors. Far beyond any screen and any arc a panel draws.
    constexpr float maxCoordinate = 1.0e6f;
    constexpr float maxArcAngle = 256.0f * juce::MathConstants<float>::twoPi;

    // A script error naming the operation when an angle is not finite or past maxArcAngle.
    void checkArcAngles (float fromRadians, float toRadians, const char* operation);

    // A script error naming the operation when the area, scaled by the given factor, is not finite or
    // reaches past maxCoordinate.
    void checkArea (juce::Rectangle<float> area, float scale, const char* operation);

    // The same for the path's bounds after the transform.
    void checkPathArea (const juce::Path& path, const juce::AffineTransform& transform, float scale, const char* operation);
}
