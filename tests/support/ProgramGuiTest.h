#pragma once

#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include "support/RunningProgram.h"
#include <gtest/gtest.h>

namespace VorelTest
{
    // A test of the program as a user starts it on the test display: a display to drive, and a home
    // folder for the program inside the test's own folder, so that its settings land there.
    struct ProgramGuiTest : public ::testing::Test
    {
        XWindowDriver x;
        TemporaryFolder temp;
        juce::File home = temp.folder.getChildFile ("home");

        void SetUp() override
        {
            VOREL_REQUIRE_DISPLAY (x);
            ASSERT_TRUE (home.createDirectory());
        }

        // A file of tests/fixtures copied into the test's folder under the name (an invalid file when
        // the copy failed), as a user keeps a panel file of that name.
        juce::File copyFixture (const juce::String& fixture, const juce::String& fileName) const
        {
            const auto file = temp.folder.getChildFile (fileName);
            return getFixture (fixture).copyFileTo (file) ? file : juce::File();
        }

        // Starts the program with the arguments and waits up to 30 s for its window whose title
        // holds titlePart.
        ::testing::AssertionResult startAndWaitForWindow (RunningProgram& program, const juce::StringArray& arguments,
                                                          const juce::String& titlePart, unsigned long& window)
        {
            if (! program.start (home, arguments))
                return ::testing::AssertionFailure() << "the program did not start";

            if (! x.waitForWindow (titlePart, 30000, window, program.pid))
                return ::testing::AssertionFailure() << "no window \"" << titlePart << "\" within 30 s; title: "
                                                     << x.getTitle (x.findWindow ("Vorel", program.pid));

            return ::testing::AssertionSuccess();
        }

        // Starts the program with a copy of the fixture named fileName on its command line, as a
        // user opens a panel file, and waits for its window.
        ::testing::AssertionResult startWithPanel (RunningProgram& program, const juce::String& fixture,
                                                   const juce::String& fileName, const juce::String& titlePart,
                                                   unsigned long& window)
        {
            const auto panelFile = copyFixture (fixture, fileName);

            if (! panelFile.existsAsFile())
                return ::testing::AssertionFailure() << "the fixture " << fixture << " could not be copied";

            return startAndWaitForWindow (program, { panelFile.getFullPathName() }, titlePart, window);
        }
    };
}
