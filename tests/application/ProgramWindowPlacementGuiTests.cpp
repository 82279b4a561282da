// The stand-alone window under a plain window manager (Debian's twm, which announces no frame size):
// quit and started again, three times, the window comes back where it was, not one title bar lower.
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include "support/RunningProgram.h"
#include "support/ProgramGuiTest.h"
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
    // twm on the test display for the length of a test, placing windows where they ask to be
    // (never waiting for a click to place one) and never grabbing the server.
    struct PlainWindowManager
    {
        explicit PlainWindowManager (const juce::File& folder)
        {
            const auto twm = juce::File ("/usr/bin/twm");

            if (! twm.existsAsFile())
                return;

            const auto rc = folder.getChildFile ("twmrc");
            rc.replaceWithText ("RandomPlacement\nUsePPosition \"on\"\nNoGrabServer\n");

            std::vector<std::string> args { twm.getFullPathName().toStdString(), "-f", rc.getFullPathName().toStdString() };
            std::vector<char*> argv;

            for (auto& a : args)
                argv.push_back (a.data());

            argv.push_back (nullptr);

            if (posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
                pid = 0;

            // Running as the manager once it has taken the display's root window.
            juce::Thread::sleep (1500);
        }

        ~PlainWindowManager()
        {
            if (pid > 0)
            {
                kill (pid, SIGTERM);
                waitpid (pid, nullptr, 0);
            }
        }

        bool isRunning() const
        {
            int status = 0;
            return pid > 0 && waitpid (pid, &status, WNOHANG) == 0;
        }

        pid_t pid = 0;
    };

    struct ApplicationProgramWindowGui : public VorelTest::ProgramGuiTest
    {
    };
}

TEST_F (ApplicationProgramWindowGui, TheWindowComesBackWhereItWasUnderAPlainWindowManager)
{
    PlainWindowManager manager (temp.folder);

    if (! manager.isRunning())
    {
        FAIL() << "twm could not be started (tools/setup installs it)";
    }

    juce::Array<juce::Point<int>> positions;

    for (int start = 0; start < 4; ++start)
    {
        VorelTest::RunningProgram program;
        unsigned long window = 0;
        ASSERT_TRUE (startAndWaitForWindow (program, {}, "Vorel", window)) << "start " << start;

        // Placed by the manager, and asked back where it was when it landed elsewhere.
        juce::Thread::sleep (2500);
        const auto bounds = x.getScreenBounds (window);
        ASSERT_FALSE (bounds.isEmpty()) << "start " << start;
        positions.add (bounds.getPosition());

        ASSERT_TRUE (x.requestClose (window));
        EXPECT_EQ (program.waitForExit (30000), 0) << "start " << start;
    }

    juce::StringArray seen;

    for (auto p : positions)
        seen.add (p.toString());

    ASSERT_EQ (positions.size(), 4);

    for (int start = 1; start < positions.size(); ++start)
        EXPECT_EQ (positions[start].toString(), positions[0].toString()) << "after " << start << " restarts: " << seen.joinIntoString ("; ");
}
