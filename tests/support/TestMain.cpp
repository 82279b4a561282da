// The test runner's entry: the framework is initialised once for every test, as the program does.
#include "core/VorelFramework.h"
#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI framework;
    return RUN_ALL_TESTS();
}
