/*
 * Runs crash-report mode inside the test process, with dialogs that record what they are asked
 * instead of waiting for a user. A report command line names the crashed program and may carry an
 * encoded stack trace. The run decodes the trace, shows a notice and writes the crash file beside
 * the program. The tests compare the notice and the exact bytes of the file, then check the crash
 * handler's own base64 encoder against the framework's, since the trace travels in that format.
 */
#include "application/VorelApplication.h"
#include "application/VorelCrashHandler.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

namespace
{
    // The crash file's path follows this text directly; with no reported name the notice ends
    // here.
    const juce::String notice ("This is a crash indicator, it means that Vorel has crashed for some reason. "
                               "Some crash information will be written to: ");

    AnsweringDialogs& dialogs()
    {
        // Uses the dialogs already installed. The cast to a reference throws if they are of
        // another type, which fails the test.
        return dynamic_cast<AnsweringDialogs&> (VorelDialogs::get());
    }

    juce::String fileBytes (const juce::File& f)
    {
        // Raw bytes keep CR LF pairs and a leading byte order mark visible, so the tests can check
        // for both.
        juce::MemoryBlock block;
        f.loadFileAsData (block);
        return juce::String::fromUTF8 ((const char*) block.getData(), (int) block.getSize());
    }

    struct ReportCase
    {
        const char* name;
        juce::String traceArgument;   // appended after the report argument; empty for none
        juce::String expectedTrace;   // the crash file's text after "Stack trace:" CR LF
        // True if the notice goes on after the crash file's path, which it does even for a trace
        // that decodes to nothing.
        bool textBlock;
    };
}

TEST (ApplicationCrashReport, WritesTheCrashFileAndTellsTheUser)
{
    // 17 bytes are 8 + 1 + 8, the two lines and their line feed without the terminating zero.
    const auto encoded = juce::MemoryBlock (juce::String ("line one\nline two").toRawUTF8(), 17).toBase64Encoding();
    // A missing and an empty trace argument both give "?", whereas a non-empty one that fails to
    // decode gives an empty trace.
    const ReportCase cases[] = {
        { "no trace", {}, "?", false },
        { "empty trace", " --stackTrace=\"\"", "?", false },
        { "trace", " --stackTrace=\"" + encoded + "\"", "line one\r\nline two", true },
        { "trace that does not decode", " --stackTrace=\"zz\"", "", true },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VorelTest::TemporaryFolder temp;
        auto& d = VorelTest::installAnsweringDialogs();
        const auto program = temp.folder.getChildFile ("Mirovo.exe");
        const auto crashFile = temp.folder.getChildFile ("Mirovo.exe.crash");

        // The header shows the time to the second, and the clock may tick during the run, so the
        // time before and the time after are both accepted.
        const auto before = juce::Time::getCurrentTime().toString (true, true, true, true);
        ASSERT_TRUE (VorelApplication::runCrashReport ("--crashReport=\"" + program.getFullPathName() + "\""
                                                       + c.traceArgument));
        const auto after = juce::Time::getCurrentTime().toString (true, true, true, true);

        ASSERT_EQ (d.asked.size(), 1u);
        EXPECT_EQ (d.asked[0].title, "Vorel has crashed");
        EXPECT_TRUE (d.asked[0].text.startsWith (notice + crashFile.getFullPathName()));
        EXPECT_EQ (d.asked[0].text.contains ("line two"), c.expectedTrace.contains ("line two"));
        EXPECT_EQ (d.asked[0].text.length() > (notice + crashFile.getFullPathName()).length(), c.textBlock);

        ASSERT_TRUE (crashFile.existsAsFile());
        const auto text = fileBytes (crashFile);
        const auto header = text.upToFirstOccurrenceOf ("\r\n", false, false);
        EXPECT_TRUE (header == "Vorel crash at: " + before || header == "Vorel crash at: " + after) << header;
        EXPECT_EQ (text.fromFirstOccurrenceOf ("\r\n", false, false), "Stack trace:\r\n" + c.expectedTrace);
        EXPECT_FALSE (text.startsWithChar ((juce::juce_wchar) 0xfeff));
    }
}

TEST (ApplicationCrashReport, FirstReportTokenCountsAndOtherCaseIsNoReport)
{
    VorelTest::TemporaryFolder temp;
    const auto first = temp.folder.getChildFile ("first");
    const auto second = temp.folder.getChildFile ("second");

    EXPECT_TRUE (VorelApplication::runCrashReport ("--crashReport=\"" + first.getFullPathName()
                                                   + "\" --crashReport=\"" + second.getFullPathName() + "\""));
    EXPECT_TRUE (temp.folder.getChildFile ("first.crash").existsAsFile());
    EXPECT_FALSE (temp.folder.getChildFile ("second.crash").existsAsFile());

    // Installed again after the first report has asked its question, so that an empty list proves
    // the three calls below asked nothing.
    auto& d = VorelTest::installAnsweringDialogs();
    EXPECT_FALSE (VorelApplication::runCrashReport ("--crashreport=\"" + first.getFullPathName() + "\""));
    EXPECT_FALSE (VorelApplication::runCrashReport (""));
    EXPECT_FALSE (VorelApplication::runCrashReport (first.getFullPathName()));
    EXPECT_TRUE (d.asked.empty());
}

TEST (ApplicationCrashReport, EmptyReportedNameStillTellsTheUserAndWritesNothing)
{
    auto& d = dialogs();
    EXPECT_TRUE (VorelApplication::runCrashReport ("--crashReport="));
    ASSERT_EQ (d.asked.size(), 1u);
    EXPECT_EQ (d.asked[0].text, notice);
    EXPECT_FALSE (VorelApplication::writeCrashFile ({}, "?", juce::Time::getCurrentTime()));
}

TEST (ApplicationCrashReport, CrashFileIsReplacedWhole)
{
    VorelTest::TemporaryFolder temp;
    const auto crashFile = temp.folder.getChildFile ("p.crash");
    // The old content is 4000 bytes, far longer than the new text, so any part left standing would
    // show in the comparison.
    ASSERT_TRUE (crashFile.replaceWithText (juce::String::repeatedString ("old ", 1000)));

    // Months count from 0, so this is January. The trace mixes both line endings: a lone LF
    // becomes CR LF, while an existing CR LF is not doubled.
    ASSERT_TRUE (VorelApplication::writeCrashFile (crashFile, "a\r\nb\nc", juce::Time (2024, 0, 2, 13, 4, 5)));
    EXPECT_EQ (fileBytes (crashFile), "Vorel crash at: " + juce::Time (2024, 0, 2, 13, 4, 5).toString (true, true, true, true)
                                      + "\r\nStack trace:\r\na\r\nb\r\nc");
}

TEST (ApplicationCrashHandler, EncodesTracesAsTheFrameworkDoes)
{
    juce::MemoryBlock all;
    for (int i = 0; i < 256; ++i)
        all.append (&i, 1);

    // Lengths 0 to 3 cover the ways a group of three bytes can be left incomplete, and the last
    // two blocks add bytes with the high bit set.
    const juce::MemoryBlock blocks[] = { {}, juce::MemoryBlock ("a", 1), juce::MemoryBlock ("ab", 2),
                                         juce::MemoryBlock ("abc", 3), juce::MemoryBlock ("\xff\x00\x80\x7f", 4), all };

    for (auto& block : blocks)
    {
        char dest[1024];
        const auto n = VorelCrashHandler::encodeBase64 (block.getData(), block.getSize(), dest, sizeof (dest));
        EXPECT_EQ (juce::String (dest), block.toBase64Encoding());
        EXPECT_EQ (n, (size_t) block.toBase64Encoding().length());
    }

    // Three bytes need "3.", four characters and a terminator, 7 in all. A buffer that is too
    // small gets an empty string and a result of 0, never a partial text.
    char small[4] = "xyz";
    EXPECT_EQ (VorelCrashHandler::encodeBase64 ("abc", 3, small, sizeof (small)), 0u);
    EXPECT_EQ (small[0], 0);
}
