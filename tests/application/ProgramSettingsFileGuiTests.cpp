#include "support/ProgramGuiTest.h"
#include "application/VorelSettingsFileCheck.h"
#include <gtest/gtest.h>

namespace
{
    using VorelTest::RunningProgram;

    struct ApplicationProgramSettingsFileGui : public VorelTest::ProgramGuiTest
    {
        juce::File settingsFile() const     { return home.getChildFile (".config/Vorel/Vorel.settings"); }
    };

    juce::String deeplyNested (int depth)
    {
        return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
    }

    juce::PropertiesFile::Options binaryOptions()
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        return options;
    }
}

// A settings file whose values, or whose whole text, nest elements 200,000 deep took the program down
// within a second at every start. It starts, shows its window and quits as usual, and starts again.
TEST_F (ApplicationProgramSettingsFileGui, AHostileSettingsFileNeitherCrashesTheProgramNorKeepsItFromStarting)
{
    struct Case
    {
        const char* name;
        bool wholeFile;   // the file's own XML form nests deep, else the stored processor state does
    };

    const Case cases[] = { { "the stored processor state", false }, { "the file's XML form", true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (settingsFile().getParentDirectory().createDirectory());
        VorelSettingsFileCheck::getDamagedCopy (settingsFile()).deleteFile();

        if (c.wholeFile)
        {
            ASSERT_TRUE (settingsFile().replaceWithText ("<PROPERTIES><VALUE name=\"VOREL_FILTER_STATE\">"
                                                         + deeplyNested (200000) + "</VALUE></PROPERTIES>"));
        }
        else
        {
            juce::PropertiesFile settings (settingsFile(), binaryOptions());
            settings.setValue ("VOREL_FILTER_STATE", "<vorelManager>" + deeplyNested (200000) + "</vorelManager>");
            ASSERT_TRUE (settings.save());
        }

        for (int start = 0; start < 2; ++start)
        {
            RunningProgram program;
            unsigned long window = 0;
            ASSERT_TRUE (startAndWaitForWindow (program, {}, "Vorel", window)) << "start " << start;
            juce::Thread::sleep (1500);
            ASSERT_TRUE (program.isRunning()) << "start " << start;
            ASSERT_TRUE (x.requestClose (window));
            EXPECT_EQ (0, program.waitForExit (30000)) << "start " << start;
        }

        EXPECT_EQ (c.wholeFile, VorelSettingsFileCheck::getDamagedCopy (settingsFile()).existsAsFile());

        // What the program saved over it is a sound file again.
        juce::PropertiesFile settings (settingsFile(), binaryOptions());
        EXPECT_TRUE (settings.getValue ("VOREL_WINDOW_STATE").isNotEmpty());
        EXPECT_TRUE (settings.getValue ("VOREL_FILTER_STATE").startsWith ("<manager ")) << settings.getValue ("VOREL_FILTER_STATE").substring (0, 80);
        EXPECT_LT (settings.getValue ("VOREL_FILTER_STATE").length(), 100000);
    }
}
