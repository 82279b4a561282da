/*
 * Feeds command lines to the application's static parsing functions and compares the keys, values,
 * panel file, warning text and crash file name they return. Keys and values are two parallel lists
 * with one entry per token, so a token lacking either part still takes a place. The panel file and
 * the warning complement each other: an absolute path yields a file and no warning, a relative one
 * the reverse. Nothing here opens or creates a file.
 */
#include "application/VorelApplication.h"
#include <gtest/gtest.h>

namespace
{
    // Keys and values joined by "|"; plain text so that the cases outlive nothing of the framework.
    struct CommandLineCase
    {
        const char* commandLine;
        int tokens;
        const char* keys;
        const char* values;
    };

    // A key is the text between "--" and the first "=", so "x--y=z=w" gives y and z=w, and "a=b"
    // has an empty key but keeps its value. Two spaces enclose an empty token, which makes "x  y"
    // three tokens and both joined texts "||". Quotes protect spaces, an unclosed quote swallows
    // the rest of the line, and key names keep their case.
    const CommandLineCase commandLineCases[] = {
        { "", 0, "", "" },
        { "--crashReport=\"/a/Mirovo\"", 1, "crashReport", "/a/Mirovo" },
        { "a=b", 1, "", "b" },
        { "--flag", 1, "flag", "" },
        { "x  y", 3, "||", "||" },
        { "--crashReport='/a b/c.exe' --stackTrace=\"4.abc\"", 2, "crashReport|stackTrace", "/a b/c.exe|4.abc" },
        { "--k=\" v \"", 1, "k", "v" },
        { "x--y=z=w", 1, "y", "z=w" },
        { "--crashreport=x", 1, "crashreport", "x" },
        { "--k=\"never closed --next=1", 1, "k", "never closed --next=1" },
        { "--k=\"a b\"c --m", 2, "k|m", "a b\"c|" },
    };

    class ApplicationCommandLine : public testing::TestWithParam<CommandLineCase> {};
}

TEST_P (ApplicationCommandLine, KeysAndValuesFollowTheTokens)
{
    const auto& c = GetParam();
    const auto keys = VorelApplication::getCommandLineKeys (c.commandLine);
    const auto values = VorelApplication::getCommandLineValues (c.commandLine);
    // The counts are checked separately because joining hides them: no token at all and one token
    // with an empty key both join to "".
    EXPECT_EQ (keys.size(), c.tokens);
    EXPECT_EQ (values.size(), c.tokens);
    EXPECT_EQ (keys.joinIntoString ("|"), juce::String (c.keys));
    EXPECT_EQ (values.joinIntoString ("|"), juce::String (c.values));
}

INSTANTIATE_TEST_SUITE_P (ApplicationTokens, ApplicationCommandLine, testing::ValuesIn (commandLineCases));

TEST (ApplicationCommandLinePanelFile, OnlyAnAbsolutePathNamesAPanel)
{
    struct Case { const char* commandLine; const char* expected; };
    // An empty expectation means a default juce::File, whose full path name is empty. Quotes of
    // either kind are removed before the path is judged, and an option is not taken for a panel
    // although its value is an absolute path.
    const Case cases[] = {
        { "/tmp/x.panel", "/tmp/x.panel" },
        { "\"/tmp/a b.panel\"", "/tmp/a b.panel" },
        { "'/tmp/c.bpanelz'", "/tmp/c.bpanelz" },
        { "rel/x.panel", "" },
        { "", "" },
        { "--crashReport=\"/a/Mirovo\"", "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (VorelApplication::getCommandLinePanelFile (c.commandLine).getFullPathName(),
                   juce::String (c.expected)) << c.commandLine;
}

// A panel named by a relative path is not opened, and the user is told which one and why.
TEST (ApplicationCommandLinePanelFile, ARelativePathIsNamedInTheWarning)
{
    // The folder is passed in and used only to complete paths, so the result does not depend on
    // where the tests run.
    const juce::File cwd ("/work/here");
    struct Case { const char* commandLine; const char* givenPath; const char* completedPath; };
    const Case cases[] = {
        { "rel/x.panel", "rel/x.panel", "/work/here/rel/x.panel" },
        { "\"my panels/a b.panel\"", "my panels/a b.panel", "/work/here/my panels/a b.panel" },
        { "'x.bpanelz'", "x.bpanelz", "/work/here/x.bpanelz" },
        { "../up.panel", "../up.panel", "/work/up.panel" },
        { "/tmp/x.panel", nullptr, nullptr },
        { "\"/tmp/a b.panel\"", nullptr, nullptr },
        { "", nullptr, nullptr },
        { "  ", nullptr, nullptr },
        { "--crashReport=\"/a/Mirovo\"", nullptr, nullptr },
    };

    for (auto& c : cases)
    {
        const auto warning = VorelApplication::getCommandLinePanelWarning (c.commandLine, cwd);

        // A null givenPath marks the lines that must give no warning: absolute paths, blank lines
        // and options.
        if (c.givenPath == nullptr)
        {
            EXPECT_TRUE (warning.isEmpty()) << c.commandLine << ": " << warning;
            continue;
        }

        EXPECT_TRUE (warning.contains ("\"" + juce::String (c.givenPath) + "\" was not opened")) << warning;
        EXPECT_TRUE (warning.contains ("absolute path")) << warning;
        EXPECT_TRUE (warning.contains ("\"" + juce::String (c.completedPath) + "\"")) << warning;
        EXPECT_EQ (VorelApplication::getCommandLinePanelFile (c.commandLine), juce::File()) << "never opened";
    }
}

TEST (ApplicationCrashFile, NameIsTheReportedFileWithCrashAppended)
{
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    struct Case { juce::String reported, expected; };
    // The suffix is appended, not exchanged for the extension, and a dot in a folder name changes
    // nothing. A bare name is completed from the current directory, and an empty name gives no
    // file instead of one called ".crash".
    const Case cases[] = {
        { "/a/Mirovo.exe", "/a/Mirovo.exe.crash" },
        { "/a/b", "/a/b.crash" },
        { "/a.d/b", "/a.d/b.crash" },
        { "x.exe", cwd.getChildFile ("x.exe.crash").getFullPathName() },
        { "", "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (VorelApplication::getCrashFile (c.reported).getFullPathName(), c.expected) << c.reported;
}
