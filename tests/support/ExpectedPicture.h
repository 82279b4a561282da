#pragma once

#include "core/VorelFramework.h"
#include <gtest/gtest.h>

namespace VorelTest
{
    // The share of pixels whose red, green, blue and alpha all lie within the tolerance of the
    // expected picture's (0 for pictures of different sizes).
    double matchingShare (const juce::Image& actual, const juce::Image& expected, int tolerance);

    // Whether the shot looks like the expected picture in the file: of its size, with at least the
    // share of its pixels within the tolerance in each channel. With VOREL_WRITE_EXPECTED_IMAGES set,
    // the shot is first written as the expected picture.
    ::testing::AssertionResult looksLikeExpectedPicture (const juce::Image& shot, const juce::File& expectedFile,
                                                         double share, int tolerance = 24);
}
