#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace
{
    // Gone, or a zombie nobody reaps.
    bool hasEnded (pid_t pid)
    {
        const auto stat = juce::File ("/proc/" + juce::String (pid) + "/stat").loadFileAsString();
        return stat.isEmpty() || stat.fromLastOccurrenceOf (")", false, false).trim().startsWithChar ('Z');
    }
}

// A crash of the running program starts it again in crash-report mode, which tells the user and
// writes the crash file beside the program.
TEST (ApplicationCrashGui, CrashRestartsInCrashReportModeAndWritesTheCrashFile)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    // A copy of the program, so that its crash file lands in a folder of this test.
    VorelTest::TemporaryFolder temp;
    const auto program = temp.folder.getChildFile ("Mirovo");
    ASSERT_TRUE (juce::File (VOREL_PROGRAM_PATH).copyFileTo (program));
    ASSERT_TRUE (program.setExecutePermission (true));
    const auto crashFile = temp.folder.getChildFile ("Mirovo.crash");

    const auto path = program.getFullPathName().toStdString();
    char* const arguments[] = { const_cast<char*> (path.c_str()), nullptr };
    pid_t pid = 0;
    ASSERT_EQ (posix_spawn (&pid, path.c_str(), nullptr, nullptr, arguments, environ), 0);

    // Whatever fails below, no program of this test outlives it.
    pid_t reporter = 0;
    const auto killAll = [&]
    {
        for (auto p : { pid, reporter })
            if (p > 0 && ! hasEnded (p))
                kill (p, SIGKILL);
    };
    const std::unique_ptr<void, std::function<void (void*)>> guard (&temp, [&] (void*) { killAll(); });

    unsigned long window = 0;
    ASSERT_TRUE (x.waitForWindow ("Vorel", 30000, window, pid));

    ASSERT_EQ (kill (pid, SIGSEGV), 0);
    int status = 0;
    ASSERT_EQ (waitpid (pid, &status, 0), pid);
    EXPECT_TRUE (WIFSIGNALED (status));

    unsigned long notice = 0;
    ASSERT_TRUE (x.waitForWindow ("Vorel has crashed", 30000, notice));
    reporter = x.getProcessId (notice);
    EXPECT_NE (reporter, pid);
    EXPECT_FALSE (crashFile.exists()) << "written only once the user has seen the notice";

    // The window exists before it has its size and place: wait until it holds still.
    juce::Rectangle<int> settled;
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&]
    {
        const auto before = x.getScreenBounds (notice);
        juce::Thread::sleep (200);
        settled = x.getScreenBounds (notice);
        return settled.getWidth() > 100 && settled == before;
    }, 10000));

    // However long the trace, the notice fits on the screen.
    EXPECT_TRUE (x.grabScreen().getBounds().contains (settled)) << settled.toString();
    EXPECT_LT (settled.getHeight(), 700) << "the trace scrolls inside the notice";

    // The notice has no title bar to close it by: press its OK button (centred at the bottom) with
    // the mouse, as a user would; the points climb from the bottom edge until one hits the button.
    bool written = false;

    for (int fromBottom = 18; fromBottom <= 50 && ! written; fromBottom += 8)
    {
        const auto bounds = x.getScreenBounds (notice);
        if (bounds.isEmpty() || ! x.click (notice, { bounds.getWidth() / 2, bounds.getHeight() - fromBottom }))
            break;

        written = VorelTest::runMessageLoopUntil ([&] { return crashFile.existsAsFile(); }, 3000);
    }

    written = written || VorelTest::runMessageLoopUntil ([&] { return crashFile.existsAsFile(); }, 10000);
    const bool ended = reporter > 0 && VorelTest::runMessageLoopUntil ([&] { return hasEnded (reporter); }, 30000);

    ASSERT_TRUE (written);
    EXPECT_TRUE (ended) << "crash-report mode quits by itself";

    const auto text = crashFile.loadFileAsString();
    EXPECT_TRUE (text.startsWith ("Vorel crash at: "));
    auto lines = juce::StringArray::fromTokens (text, "\n", "");
    ASSERT_GE (lines.size(), 3);
    for (int i = 0; i < lines.size() - 1; ++i)
        EXPECT_TRUE (lines[i].endsWithChar ('\r')) << lines[i];
    EXPECT_EQ (lines[1], "Stack trace:\r");
    // The trace names the crashed program's frames.
    EXPECT_TRUE (text.fromFirstOccurrenceOf ("Stack trace:", false, false).contains (program.getFullPathName()));
}
