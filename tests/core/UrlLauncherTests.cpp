/*
 * Checks which addresses may be opened and in what form they reach the program that opens them. A
 * table drives the address check; openUrl and the hyperlink button then run against a recording
 * launcher, whose list of started argument lists is what the tests compare. One test uses the real
 * launcher with a script named xdg-open, and for that it changes the PATH, an environment variable
 * and the working folder of the whole process and puts them back.
 */
#include "core/VorelUrlLauncher.h"
#include "core/VorelXdgOpenLauncher.h"
#include "core/VorelHyperlinkButton.h"
#include "core/VorelLog.h"
#include "support/RecordingLauncher.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>
#include <cstdlib>

namespace
{
    // A shell would run any of these; given as one argument they are only characters.
    const juce::String hostileAddress = "https://example.com/a'b\"c`touch backtick`$(touch dollar)?q=$(id)&r=;rm -rf x|y";

    struct OpenableCase
    {
        const char* address;
        bool openable;
    };

    const OpenableCase openableCases[] =
    {
        { "http://example.com", true },
        { "https://example.com/path?query=1#part", true },
        { "HTTPS://EXAMPLE.COM", true },
        { "mailto:someone@example.com", true },
        { "https://example.com/a'b\"c`x`$(y)", true },
        { "", false },
        { "example.com", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "ftp://example.com", false },
        { "/home/user/panel.panel", false },
        { "-help", false },
        { "http:", false },
        { "http://", false },
        { "http:///etc/passwd", false },
        { "https:example.com", false },
        { "mailto:", false },
        { "https://example.com/\nsecond line", false },
        { "https://example.com/\ttab", false },
    };
}

TEST (CoreUrlLauncher, OnlyWebAndMailAddressesAreOpenable)
{
    for (const auto& c : openableCases)
        EXPECT_EQ (c.openable, VorelUrlLauncher::isOpenableUrl (c.address)) << c.address;
}

TEST (CoreUrlLauncher, AnOpenableAddressReachesXdgOpenAsOneArgument)
{
    auto& launcher = VorelTest::installRecordingLauncher();

    // The shell's special characters are neither refused nor escaped on the way: the recorded
    // argument equals the address character for character.
    EXPECT_TRUE (VorelUrlLauncher::openUrl (hostileAddress).wasOk());
    ASSERT_EQ (1u, launcher.started.size());
    EXPECT_EQ (juce::StringArray ("xdg-open", hostileAddress), launcher.started[0]);
}

TEST (CoreUrlLauncher, ARefusedAddressStartsNothingAndIsLogged)
{
    auto& launcher = VorelTest::installRecordingLauncher();
    auto log = std::make_unique<VorelLog> (false);
    struct Lines : VorelLog::Listener
    {
        void messageLogged (const VorelLogMessage& m) override  { lines.add (m.message); }
        juce::StringArray lines;
    } lines;
    log->addListener (&lines);

    for (const char* address : { "file:///etc/passwd", "javascript:alert(document.cookie)", "" })
    {
        const auto result = VorelUrlLauncher::openUrl (address);
        EXPECT_TRUE (result.failed()) << address;
        EXPECT_TRUE (result.getErrorMessage().startsWith ("Not opened, only http, https and mailto addresses are"));
    }

    EXPECT_TRUE (launcher.started.empty());
    // The log's lines are counted only after the message loop has run, so lines delivered through
    // it are included.
    VorelTest::runMessageLoopUntilIdle();
    EXPECT_EQ (3, lines.lines.size());
    EXPECT_TRUE (lines.lines[0].contains ("file:///etc/passwd"));
    // The listener is declared after the log and so is destroyed before it; it has to be taken off
    // while it still exists.
    log->removeListener (&lines);
}

// The real launcher against a stand-in xdg-open on the PATH that writes down the arguments it
// receives: what a shell would have run must not have run.
TEST (CoreUrlLauncher, TheRealLauncherStartsXdgOpenWithoutAShell)
{
    VorelTest::TemporaryFolder folder;
    const auto record = folder.folder.getChildFile ("arguments");
    const auto standIn = folder.folder.getChildFile ("xdg-open");
    // The script writes to a .tmp name and then renames it, so the wait below cannot find the
    // record half written.
    ASSERT_TRUE (standIn.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$VOREL_TEST_RECORD.tmp\"\n"
                                          "mv \"$VOREL_TEST_RECORD.tmp\" \"$VOREL_TEST_RECORD\"\n", false, false, "\n"));
    ASSERT_TRUE (standIn.setExecutePermission (true));

    const auto oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    // The folder goes in front of the old PATH, so its xdg-open is found before an installed one.
    setenv ("PATH", (folder.folder.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
    setenv ("VOREL_TEST_RECORD", record.getFullPathName().toRawUTF8(), 1);

    // Run in the folder, where "touch" of a shell would leave its files.
    const auto oldWorkingFolder = juce::File::getCurrentWorkingDirectory();
    folder.folder.setAsCurrentWorkingDirectory();

    VorelXdgOpenLauncher launcher;
    const bool started = launcher.startProgram ({ "xdg-open", hostileAddress });

    const auto deadline = juce::Time::getMillisecondCounter() + 10000;
    // The script runs in a process of its own, so its record is polled for, for ten seconds at
    // most.
    while (! record.existsAsFile() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (10);

    // The process's settings are restored before the ASSERT lines, since a failing ASSERT leaves
    // the test at once and later tests would inherit them.
    oldWorkingFolder.setAsCurrentWorkingDirectory();
    setenv ("PATH", oldPath.toRawUTF8(), 1);
    unsetenv ("VOREL_TEST_RECORD");

    ASSERT_TRUE (started);
    ASSERT_TRUE (record.existsAsFile());
    // The first line is the script's argument count: a "1" shows that the spaces and semicolons in
    // the address did not split it.
    EXPECT_EQ (juce::StringArray ("1", hostileAddress), juce::StringArray::fromLines (record.loadFileAsString().trimEnd()));
    EXPECT_FALSE (folder.folder.getChildFile ("backtick").exists());
    EXPECT_FALSE (folder.folder.getChildFile ("dollar").exists());
}

TEST (CoreUrlLauncher, AProgramThatIsNotThereIsNotStarted)
{
    VorelXdgOpenLauncher launcher;
    EXPECT_FALSE (launcher.startProgram ({ "vorel-no-such-program-anywhere", "https://example.com" }));
    EXPECT_FALSE (launcher.startProgram ({}));
}

TEST (CoreUrlLauncher, TheHyperlinkButtonOpensItsAddressAsWrittenThroughTheLauncher)
{
    auto& launcher = VorelTest::installRecordingLauncher();
    VorelHyperlinkButton button;

    button.setLink (hostileAddress);
    EXPECT_EQ (hostileAddress, button.getTooltip());
    button.triggerClick();
    VorelTest::runMessageLoopUntilIdle();

    button.setLink ("javascript:alert(1)");
    button.triggerClick();
    button.setLink ({});
    button.triggerClick();
    VorelTest::runMessageLoopUntilIdle();

    // Three clicks leave one start: the javascript link and the empty link add nothing to the
    // list.
    ASSERT_EQ (1u, launcher.started.size());
    EXPECT_EQ (juce::StringArray ("xdg-open", hostileAddress), launcher.started[0]);
}
