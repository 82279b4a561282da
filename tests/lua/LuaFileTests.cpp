// Script files: the file operations added for scripts, the special locations and child files.
#include "lua/LuaTestSupport.h"
#include "support/RecordingLauncher.h"
#include <filesystem>

using VorelTest::LuaPanelFixture;

namespace
{
    // Turns a path into a single-quoted Lua literal. Backslashes are doubled before quotes are
    // escaped; in the other order the backslash added for a quote would itself be doubled and the
    // quote would end the literal early. For example, it's becomes 'it\'s'.
    juce::String luaQuoted (const juce::File& file)
    {
        return "'" + file.getFullPathName().replace ("\\", "\\\\").replace ("'", "\\'") + "'";
    }
}

// The search writes its hits into a table the script already owns, from index 1 upwards, and
// leaves the entries beyond them alone.
TEST (LuaFiles, ChildFilesFillTheGivenTable)
{
    LuaPanelFixture f;
    VorelTest::TemporaryFolder temp;
    // Two files match *.txt and one does not, so the filtered search finds 2 while the count with
    // * gives 3.
    temp.folder.getChildFile ("a.txt").replaceWithText ("a");
    temp.folder.getChildFile ("b.txt").replaceWithText ("b");
    temp.folder.getChildFile ("c.dat").replaceWithText ("c");

    // Entry 3 is set beforehand to show that two hits overwrite only entries 1 and 2. The names
    // are sorted before they are joined because a directory listing comes in no fixed order.
    ASSERT_TRUE (f.run ("folder = File(" + luaQuoted (temp.folder) + ")\n"
                        "found = { [3] = 'kept' }\n"
                        "folder:findChildFiles(found, File.findFiles, false, '*.txt')\n"
                        "names = { found[1]:getFileName(), found[2]:getFileName() }\n"
                        "table.sort(names)\n"
                        "names = table.concat(names, ',')\n"
                        "third = found[3]\n"
                        "count = folder:getNumberOfChildFiles(File.findFiles, '*')"));
    EXPECT_EQ (f.getText ("names"), "a.txt,b.txt");
    EXPECT_EQ (f.getText ("third"), "kept");
    EXPECT_EQ (f.get<int> ("count"), 3);
}

// Sizes beyond 32 bits, files that do not exist, and binary and text contents, written and read
// back through one script.
TEST (LuaFiles, SizesValidityAndData)
{
    LuaPanelFixture f;
    VorelTest::TemporaryFolder temp;
    const auto big = temp.folder.getChildFile ("big.bin");
    // The file has to exist first, since resize_file throws on a missing path.
    big.create();
    // 3000000000 lies above 2147483647, so a size squeezed through a signed 32-bit integer would
    // come out wrong. Resizing sets the length without the test having to write that much data.
    std::filesystem::resize_file (big.getFullPathName().toStdString(), 3000000000ull);

    // The steps build on each other: three bytes are written and one appended, which reads back as
    // 01020304. Then two raw bytes replace them. Asking for 4096 bytes of the two-byte block must
    // fail and leave the file as it was, which the size read right afterwards shows.
    ASSERT_TRUE (f.run ("big = File(" + luaQuoted (big) + "):getSize()\n"
                        "missing = File(" + luaQuoted (temp.folder.getChildFile ("none")) + "):getSize()\n"
                        "valid, invalid = File(" + luaQuoted (big) + "):isValid(), File(''):isValid()\n"
                        "data = File(" + luaQuoted (temp.folder.getChildFile ("data.bin")) + ")\n"
                        "wrote = data:replaceWithData(MemoryBlock({1, 2, 3}))\n"
                        "appended = data:appendData(MemoryBlock({4}))\n"
                        "back = MemoryBlock() loaded = data:loadFileAsData(back) bytes = back:toHexString(0)\n"
                        "raw = MemoryBlock({9, 8}) rawOk = data:replaceWithData(raw:getData(), 2)\n"
                        "rawTooLong = data:replaceWithData(raw:getData(), 4096)\n"
                        "size = data:getSize()\n"
                        "texted = data:replaceWithText('a\\nb', false, false, nil) text = data:loadFileAsString()"));
    // Read as a double, because the value does not fit an int.
    EXPECT_EQ (f.get<double> ("big"), 3000000000.0);
    EXPECT_EQ (f.get<double> ("missing"), 0.0);
    EXPECT_TRUE (f.get<bool> ("valid"));
    EXPECT_FALSE (f.get<bool> ("invalid"));
    EXPECT_TRUE (f.get<bool> ("wrote"));
    EXPECT_TRUE (f.get<bool> ("appended"));
    EXPECT_TRUE (f.get<bool> ("loaded"));
    EXPECT_EQ (f.getText ("bytes"), "01020304");
    EXPECT_TRUE (f.get<bool> ("rawOk"));
    EXPECT_FALSE (f.get<bool> ("rawTooLong"));
    // Still the two bytes of the successful write, so the refused one neither emptied nor
    // lengthened the file.
    EXPECT_EQ (f.get<int> ("size"), 2);
    // With nil for the line ending the text keeps its single newline and gains no carriage return.
    EXPECT_EQ (f.getText ("text"), "a\nb");
}

// A script constant is only a number, handed on unchanged and read by the framework with its own
// list of locations. The name in the script and the location reached can therefore differ.
TEST (LuaFiles, SpecialLocationsTakeTheirNumbersAsTheyAre)
{
    LuaPanelFixture f;

    struct Case { const char* constant; juce::File::SpecialLocationType location; };
    // The last three pairs differ on purpose: the script's userApplicationDataDirectory, for
    // instance, reaches the framework's music directory. Matching them up by name would change
    // what scripts get.
    const Case cases[] = {
        { "File.userHomeDirectory", juce::File::userHomeDirectory },
        { "File.userDocumentsDirectory", juce::File::userDocumentsDirectory },
        { "File.userApplicationDataDirectory", juce::File::userMusicDirectory },
        { "File.globalApplicationsDirectory", juce::File::tempDirectory },
        { "File.userMusicDirectory", juce::File::currentExecutableFile },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (f.run (juce::String ("p = File.getSpecialLocation(") + c.constant + "):getFullPathName()"));
        EXPECT_EQ (juce::String (f.getText ("p")), juce::File::getSpecialLocation (c.location).getFullPathName()) << c.constant;
    }

    // Numbers on either side of the known locations give a File that is not valid, and raise no
    // error in the script.
    ASSERT_TRUE (f.run ("outside = File.getSpecialLocation(17):isValid() negative = File.getSpecialLocation(-1):isValid()"
                        " text = File.descriptionOfSizeInBytes(2048)"));
    EXPECT_FALSE (f.get<bool> ("outside"));
    EXPECT_FALSE (f.get<bool> ("negative"));
    EXPECT_EQ (f.getText ("text"), juce::File::descriptionOfSizeInBytes (2048).toStdString());
}

// The framework would start a file through a shell with the script's parameters in the command
// line. A script's file goes through the launcher, which opens web and mail addresses only: no
// program starts, whatever the parameters hold.
TEST (LuaFiles, StartingOrRevealingAFileStartsNoProgram)
{
    LuaPanelFixture f;
    // The recorder keeps a list of what was asked to start, so the test can inspect the requests.
    auto& launcher = VorelTest::installRecordingLauncher();
    VorelTest::TemporaryFolder temp;
    const auto script = temp.folder.getChildFile ("run.sh");
    // The script leaves a marker next to itself when it runs. The explicit "\n" matters: with a
    // carriage return after /bin/sh the system would look for an interpreter of another name, and
    // the marker would be missing for the wrong reason.
    ASSERT_TRUE (script.replaceWithText ("#!/bin/sh\ntouch \"$0.ran\"\n", false, false, "\n"));
    // The file is made executable so that a missing marker cannot be put down to missing
    // permission.
    ASSERT_TRUE (script.setExecutePermission (true));

    // A second marker stands for the parameters: a shell given them in its command line would end
    // the first command at the semicolon and run touch.
    const auto injected = temp.folder.getChildFile ("injected").getFullPathName();
    ASSERT_TRUE (f.run ("started = File(" + luaQuoted (script) + "):startAsProcess('; touch " + injected + "')\n"
                        "File(" + luaQuoted (temp.folder) + "):revealToUser()"));
    EXPECT_FALSE (f.get<bool> ("started"));
    EXPECT_TRUE (launcher.started.empty());
    // A started process would run beside the test, so it gets 200 ms to leave its marker. Checking
    // at once could pass before the file appears.
    juce::Thread::sleep (200);
    EXPECT_FALSE (temp.folder.getChildFile ("run.sh.ran").exists());
    EXPECT_FALSE (temp.folder.getChildFile ("injected").exists());
}
