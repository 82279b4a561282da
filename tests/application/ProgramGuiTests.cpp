#include "support/XWindowDriver.h"
#include <gtest/gtest.h>

// The program as a user starts it: a real process with a real window on the test display.
TEST (ApplicationProgramGui, StartsWithItsWindowAndQuitsCleanlyWhenClosed)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    juce::ChildProcess program;
    ASSERT_TRUE (program.start (juce::StringArray { VOREL_PROGRAM_PATH }, 0));

    unsigned long window = 0;
    ASSERT_TRUE (x.waitForWindow ("Vorel", 20000, window));
    EXPECT_EQ (x.getTitle (window), "Vorel") << "the general host names itself after no instance";

    // Give it time to paint, then look at it as a user would.
    juce::Thread::sleep (500);
    const auto screen = x.grabScreen();
    ASSERT_TRUE (screen.isValid());
    juce::PNGImageFormat png;
    juce::FileOutputStream out (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                    .getChildFile ("mirovo-start.png"));
    if (out.openedOk())
    {
        out.setPosition (0);
        out.truncate();
        png.writeImageToStream (screen, out);
    }

    ASSERT_TRUE (x.requestClose (window));
    EXPECT_TRUE (program.waitForProcessToFinish (20000));
    EXPECT_EQ (program.getExitCode(), 0u);
    if (program.isRunning())
        program.kill();
}
