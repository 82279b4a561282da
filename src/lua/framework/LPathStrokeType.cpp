#include "lua/framework/LPathStrokeType.h"
#include "lua/framework/VorelGraphicsBindingHelpers.h"
#include <cmath>

float LPathStrokeType::limitedAccuracy (float extraAccuracy)
{
    return std::isfinite (extraAccuracy) ? juce::jlimit (0.01f, 16.0f, extraAccuracy) : 1.0f;
}

void LPathStrokeType::createDashedStroke (const juce::PathStrokeType& stroke, juce::Path& destPath,
                                          const juce::Path& sourcePath, const luabind::object& dashLengths,
                                          const juce::AffineTransform& transform, float extraAccuracy)
{
    // The framework divides by the sum of the lengths and loops until it has covered the path: an
    // empty table or lengths that are all zero would divide by zero or never end.
    VorelGraphicsBinding::checkPathArea (sourcePath, transform, 1.0f, "createDashedStroke");
    const auto lengths = VorelGraphicsBinding::dashLengthsFromTable (dashLengths, -1, (double) sourcePath.getLength (transform),
                                                                     "createDashedStroke");

    stroke.createDashedStroke (destPath, sourcePath, lengths.getRawDataPointer(), lengths.size(), transform,
                               limitedAccuracy (extraAccuracy));
}
