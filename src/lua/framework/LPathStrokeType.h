#pragma once

#include "lua/VorelLuaBinding.h"

// The system's own addition to every stroke type that reaches a script: the dashed stroke whose dash
// lengths come as a Lua table. Holds no data of its own; scripts cannot make one. Runs on the thread
// that runs the script; a bad table is a script error.
class LPathStrokeType : public juce::PathStrokeType
{
public:
    using juce::PathStrokeType::PathStrokeType;

    // Writes the dashed outline of the source into the destination, the lengths taken in turn (the
    // first, third... drawn). The table must hold at least one number, every entry a finite number
    // not below zero and at least one above zero; otherwise a script error, and the destination is
    // left as it was.
    static void createDashedStroke (const juce::PathStrokeType& stroke, juce::Path& destPath, const juce::Path& sourcePath,
                                    const luabind::object& dashLengths, const juce::AffineTransform& transform,
                                    float extraAccuracy);

    // The framework's accuracy factor multiplies the number of segments a curve is cut into: kept
    // to a range that ends in reasonable time.
    static float limitedAccuracy (float extraAccuracy);
};
