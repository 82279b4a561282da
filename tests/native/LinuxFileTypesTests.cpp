/*
 * Registers the program's file extensions through VorelLinux and reads back what lands on disk.
 * Most tests give a fresh object a temporary data folder first, so the real user's folder stays
 * untouched, then compare the MIME package files and the desktop entry with the expected text. The
 * failure tests check both the error message and what is left in the folder. The last test works
 * on the process environment instead and puts the variable it changes back at its end.
 */
#include "native/VorelLinux.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

namespace
{
    // Splits each line at its first "=", so a value may itself contain one. Lines without "=",
    // such as the group header, are skipped, and a key that is missing reads as an empty string.
    juce::StringPairArray readDesktopEntry (const juce::File& file)
    {
        juce::StringPairArray values;
        juce::StringArray lines;
        lines.addLines (file.loadFileAsString());
        for (auto& line : lines)
            if (line.contains ("="))
                values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));
        return values;
    }
}

TEST (NativeFileTypes, TheFourExtensionsAreRegisteredInTheUsersDataFolder)
{
    VorelTest::TemporaryFolder temp;
    VorelLinux native;
    native.setDataHome (temp.folder);
    const juce::File program ("/opt/mirovo/Mirovo");

    ASSERT_TRUE (native.registerFileTypes (program).wasOk());

    // The order counts: the arrays are compared element by element, and the MimeType line is
    // expected to list the types in this same order.
    const juce::StringArray extensions { ".panel", ".panelz", ".bpanel", ".bpanelz" };
    EXPECT_EQ (VorelLinux::getFileExtensions(), extensions);

    juce::StringArray types;
    for (auto& extension : extensions)
    {
        // The extension keeps its dot, so ".panel" gives vorel.panel.xml.
        const auto package = temp.folder.getChildFile ("mime/packages/vorel" + extension + ".xml");
        const auto xml = juce::parseXML (package);
        // parseXML gives null for a file that is missing or malformed, so the test has to stop
        // here before the pointer is used.
        ASSERT_NE (xml, nullptr) << extension;
        EXPECT_TRUE (xml->hasTagName ("mime-info"));
        EXPECT_EQ (xml->getStringAttribute ("xmlns"), "http://www.freedesktop.org/standards/shared-mime-info");

        auto* type = xml->getChildByName ("mime-type");
        ASSERT_NE (type, nullptr) << extension;
        // substring (1) drops the dot: ".panelz" becomes application/x-vorel-panelz.
        EXPECT_EQ (type->getStringAttribute ("type"), "application/x-vorel-" + extension.substring (1));
        EXPECT_EQ (type->getChildElementAllSubText ("comment", {}), "Vorel panel file (" + extension + ")");
        ASSERT_NE (type->getChildByName ("glob"), nullptr);
        EXPECT_EQ (type->getChildByName ("glob")->getStringAttribute ("pattern"), "*" + extension);
        types.add (type->getStringAttribute ("type"));
    }

    const auto entryFile = temp.folder.getChildFile ("applications/vorel.desktop");
    // The header and the line endings are checked on the raw text, because readDesktopEntry drops
    // the header and splitting into lines hides a carriage return.
    EXPECT_TRUE (entryFile.loadFileAsString().startsWith ("[Desktop Entry]\n"));
    EXPECT_FALSE (entryFile.loadFileAsString().contains ("\r"));
    const auto entry = readDesktopEntry (entryFile);
    EXPECT_EQ (entry["Type"], "Application");
    EXPECT_EQ (entry["Name"], "Mirovo");
    EXPECT_EQ (entry["Exec"], "\"/opt/mirovo/Mirovo\" %f");
    EXPECT_EQ (entry["NoDisplay"], "true");
    // The list ends with a semicolon too, not only its separators.
    EXPECT_EQ (entry["MimeType"], types.joinIntoString (";") + ";");

    // Registering again gives the same files.
    const auto before = entryFile.loadFileAsString();
    ASSERT_TRUE (native.registerFileTypes (program).wasOk());
    EXPECT_EQ (entryFile.loadFileAsString(), before);
}

// The program's path is written as one quoted argument of the desktop entry, by its own rules
// (no shell is involved): quote, back quote, dollar and backslash escaped, percent doubled, and
// the value's backslashes written twice.
TEST (NativeFileTypes, TheProgramPathIsQuotedForTheDesktopEntry)
{
    struct Case
    {
        const char* path;
        const char* exec;
    };

    // Two layers of escaping add up. A dollar becomes \$ inside the quotes, and then the value's
    // backslash is doubled, giving \\$ in the file. A single backslash becomes two and then four.
    // An empty result stands for a path that cannot be written, here one with a newline or a tab.
    const Case cases[] = {
        { "/opt/Mirovo", "\"/opt/Mirovo\" %f" },
        { "/home/a user/My Synth", "\"/home/a user/My Synth\" %f" },
        { "/x/$(rm -rf ~)", "\"/x/\\\\$(rm -rf ~)\" %f" },
        { "/x/`id`", "\"/x/\\\\`id\\\\`\" %f" },
        { "/x/say \"hi\"", "\"/x/say \\\\\"hi\\\\\"\" %f" },
        { "/x/back\\slash", "\"/x/back\\\\\\\\slash\" %f" },
        { "/x/100%", "\"/x/100%%\" %f" },
        { "/x/a;b'c", "\"/x/a;b'c\" %f" },
        { "/x/line\nbreak", "" },
        { "/x/tab\tname", "" },
    };

    for (auto& c : cases)
        EXPECT_EQ (VorelLinux::getDesktopExecValue (juce::File (c.path)), c.exec) << c.path;
}

// Extensions are registered in order and the first failure stops the run. What was done before it
// stays: two package files and a desktop entry that names only their two types. The fourth
// extension is not attempted.
TEST (NativeFileTypes, AFailingExtensionEndsTheRegistration)
{
    VorelTest::TemporaryFolder temp;
    VorelLinux native;
    native.setDataHome (temp.folder);

    // A folder with something in it where the third package file belongs: it cannot be replaced.
    ASSERT_TRUE (temp.folder.getChildFile ("mime/packages/vorel.bpanel.xml").createDirectory());
    // The file inside matters, since an empty folder could simply be deleted to make room.
    ASSERT_TRUE (temp.folder.getChildFile ("mime/packages/vorel.bpanel.xml/keep").replaceWithText ("x"));

    EXPECT_EQ (native.registerFileTypes (juce::File ("/opt/Mirovo")).getErrorMessage(),
               "Can't register [.bpanel] file extension");

    EXPECT_TRUE (temp.folder.getChildFile ("mime/packages/vorel.panel.xml").existsAsFile());
    EXPECT_TRUE (temp.folder.getChildFile ("mime/packages/vorel.panelz.xml").existsAsFile());
    EXPECT_FALSE (temp.folder.getChildFile ("mime/packages/vorel.bpanelz.xml").exists());
    EXPECT_EQ (readDesktopEntry (temp.folder.getChildFile ("applications/vorel.desktop"))["MimeType"],
               "application/x-vorel-panel;application/x-vorel-panelz;");
}

TEST (NativeFileTypes, APathTheDesktopEntryCannotHoldRegistersNothing)
{
    VorelTest::TemporaryFolder temp;
    VorelLinux native;
    native.setDataHome (temp.folder);

    // The newline leaves no usable Exec value, so already the first extension is reported as
    // failing.
    EXPECT_EQ (native.registerFileTypes (juce::File ("/opt/odd\nname")).getErrorMessage(),
               "Can't register [.panel] file extension");
    // The count covers direct children, which is enough: a file written deeper down would need its
    // mime or applications folder here.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

// This test runner is no stand-alone application, as the plug-in is not.
TEST (NativeFileTypes, ThePlugInRegistersNothingAndSucceeds)
{
    // The rest of the test only means something under this condition, so it is asserted first.
    ASSERT_FALSE (juce::JUCEApplicationBase::isStandaloneApp());

    VorelTest::TemporaryFolder temp;
    VorelLinux native;
    native.setDataHome (temp.folder);

    EXPECT_TRUE (native.registerFileHandler().wasOk());
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
}

TEST (NativeFileTypes, TheDataFolderFollowsTheDesktopConvention)
{
    VorelLinux native;
    const auto previous = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    // The default above makes an unset variable look like one set to empty text, so whether it
    // existed is recorded separately.
    const bool hadValue = ::getenv ("XDG_DATA_HOME") != nullptr;

    ::setenv ("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ (native.getDataHome(), juce::File ("/srv/data"));

    ::setenv ("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative path is ignored and the result is the same as with no variable at all.
    EXPECT_EQ (native.getDataHome(), juce::File ("~/.local/share"));

    ::unsetenv ("XDG_DATA_HOME");
    EXPECT_EQ (native.getDataHome(), juce::File ("~/.local/share"));

    native.setDataHome (juce::File ("/tmp/elsewhere"));
    EXPECT_EQ (native.getDataHome(), juce::File ("/tmp/elsewhere"));

    // When the variable did not exist before, the unsetenv above has already left things as they
    // were.
    if (hadValue)
        ::setenv ("XDG_DATA_HOME", previous.toRawUTF8(), 1);
}
