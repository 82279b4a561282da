#pragma once

#include "support/XWindowDriver.h"
#include <gtest/gtest.h>
#include <functional>

// Waiting for what the screen shows, for the display tests that drive a program: a busy machine may
// take seconds for a step, so each step waits for what it leads to instead of sleeping.
namespace VorelTest
{
    // An area of the screen, in the pixel format the picture comparison reads.
    juce::Image grabArea (const XWindowDriver& x, juce::Rectangle<int> screenArea);

    // Asks the condition every 50 ms until it holds or the time is up; whether it held.
    bool waitFor (const std::function<bool()>& condition, int timeoutMs);

    // Waits until the area shows the same picture twice in a row (its painting is over); whether it
    // did within the time. The last shot goes to lastShot when one is given.
    bool waitForSteady (const XWindowDriver& x, juce::Rectangle<int> screenArea, int timeoutMs,
                        juce::Image* lastShot = nullptr);

    // Waits until the area looks like the expected picture, then compares it. While the pictures are
    // recorded (VOREL_WRITE_EXPECTED_IMAGES), waits until the area is steady instead. A shot unlike
    // its picture is kept as "actual-<file name>" in the temporary folder for a look.
    ::testing::AssertionResult waitForPicture (const XWindowDriver& x, juce::Rectangle<int> screenArea,
                                               const juce::File& expectedFile, double share, int timeoutMs);
}
