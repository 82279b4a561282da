// The program as a user starts it, with a panel whose script calls os.exit and starts a timer that
// never returns: the program stays, reports both as script errors and goes on.
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include "support/RunningProgram.h"
#include "support/ProgramGuiTest.h"
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

namespace
{
    // The program with a home folder of its own, killed when the test ends.
    using Program = VorelTest::RunningProgram;

    const char* const runawayPanel =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<panel name=\"Runaway\" luaPanelLoaded=\"loaded\"><uiPanelEditor/>"
        "<luaManager><luaManagerMethods>"
        "<luaMethod luaMethodName=\"loaded\" luaMethodSource=\"0\" luaMethodCode=\""
        "function loaded(mode) timer:setCallback(1, function() while true do end end) timer:startTimer(1, 10) os.exit(3) end\"/>"
        "</luaManagerMethods></luaManager></panel>\r\n";

    struct ApplicationProgramScriptsGui : public VorelTest::ProgramGuiTest
    {
    };
}

TEST_F (ApplicationProgramScriptsGui, OsExitAndAnEndlessTimerAreStoppedAsScriptErrors)
{
    const auto panelFile = temp.folder.getChildFile ("Runaway.panel");
    ASSERT_TRUE (panelFile.replaceWithText (runawayPanel));

    // os.exit is refused and reported; the program is still there.
    Program program;
    const auto started = juce::Time::getMillisecondCounter();
    unsigned long box = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, { panelFile.getFullPathName() }, "Callback error: loaded", box));
    EXPECT_TRUE (program.isRunning());

    // The timer's endless callback is stopped after 10 s and reported: the message loop runs again.
    unsigned long timerBox = 0;
    ASSERT_TRUE (x.waitForWindow ("Timer callback error", 30000, timerBox, program.pid));
    const auto waited = juce::Time::getMillisecondCounter() - started;
    EXPECT_GE (waited, 8000u) << "stopped only once it ran for the limit";
    EXPECT_TRUE (program.isRunning());
}
