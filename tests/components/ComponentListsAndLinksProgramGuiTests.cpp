// The list boxes, the hyperlink and the static widgets as a user meets them: the program started
// with a saved panel of each, driven by real mouse events on the display. The hyperlink's address
// holds what a shell would run; a stand-in xdg-open on the program's PATH writes down the arguments
// it was started with.
#include "components/ComponentTestSupport.h"
#include "support/ProgramGuiTest.h"
#include "support/PanelProgram.h"

namespace
{
    const juce::Colour panelBackground (0xffd0d0d0);
    const juce::String hostileAddress = "https://example.com/\"a\"'b'`touch backtick`$(touch dollar)?q=$(id)";

    struct ComponentListsAndLinksProgramGui : public VorelTest::ProgramGuiTest
    {
        // The program's PATH starts with a folder that holds the stand-in xdg-open.
        void SetUp() override
        {
            VorelTest::ProgramGuiTest::SetUp();

            const auto bin = temp.folder.getChildFile ("bin");
            ASSERT_TRUE (bin.createDirectory());
            const auto standIn = bin.getChildFile ("xdg-open");
            ASSERT_TRUE (standIn.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$HOME/xdg-open.tmp\"\n"
                                                  "mv \"$HOME/xdg-open.tmp\" \"$HOME/xdg-open.txt\"\n", false, false, "\n"));
            ASSERT_TRUE (standIn.setExecutePermission (true));

            oldPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
            setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);
        }

        void TearDown() override
        {
            if (oldPath.isNotEmpty())
                setenv ("PATH", oldPath.toRawUTF8(), 1);
        }

        // The fixture with the sent recorder, the hyperlink's address, the file list's folder, a
        // file-click method that writes down the file and a panel-loaded method that sets the
        // progress bar half way.
        juce::String panelText (const juce::File& browsed) const
        {
            auto xml = VorelTest::withSentRecorder (VorelTest::getFixture ("widgets/ListsAndLinks.panel"));
            auto* methods = xml->getChildByName ("luaManager")->getChildByName ("luaManagerMethods");

            const auto addMethod = [methods] (const char* name, const char* code) { VorelTest::addScriptMethod (*methods, name, code); };

            addMethod ("clicked", "function clicked(mod, file)\n"
                                  "  local f = io.open(os.getenv(\"HOME\") .. \"/clicked.txt\", \"w\")\n"
                                  "  f:write(file:getFullPathName())\n"
                                  "  f:close()\n"
                                  "end\n");
            addMethod ("loaded", "function loaded()\n"
                                 "  panel:getModulatorByName(\"progress\"):getComponent():setValue(0.5, false)\n"
                                 "end\n");
            xml->setAttribute ("luaPanelLoaded", "loaded");

            for (auto* modulator : xml->getChildWithTagNameIterator ("modulator"))
            {
                auto* component = modulator->getChildByName ("component");
                const auto name = modulator->getStringAttribute ("name");

                if (name == "link")
                    component->setAttribute ("uiHyperlinkUrl", hostileAddress);

                if (name == "files")
                {
                    component->setAttribute ("uiFileListCurrentRoot", browsed.getFullPathName());
                    component->setAttribute ("uiFileListFileClicked", "clicked");
                }
            }

            return xml->toString();
        }

        juce::String oldPath;
    };

    bool waitForFile (const juce::File& file, int timeoutMs = 5000)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (! file.existsAsFile() && juce::Time::getMillisecondCounter() < end)
            juce::Thread::sleep (50);

        return file.existsAsFile();
    }
}

// A click on a row sends its entry (and a second click on it nothing), a click on the link steps it
// and hands its address to xdg-open as one argument with nothing run by a shell, a click on a file
// reaches the script with the file; the screen shows the panel as expected.
TEST_F (ComponentListsAndLinksProgramGui, ClicksOnRowsLinksAndFilesReachTheirTargets)
{
    const auto browsed = temp.folder.getChildFile ("browsed");
    ASSERT_TRUE (browsed.getChildFile ("patches").createDirectory());
    ASSERT_TRUE (browsed.getChildFile ("bank.syx").replaceWithText ("x"));
    ASSERT_TRUE (browsed.getChildFile ("voice.syx").replaceWithText ("y"));

    const auto panelFile = temp.folder.getChildFile ("Lists And Links.panel");
    ASSERT_TRUE (panelFile.replaceWithText (panelText (browsed)));

    VorelTest::PanelProgram program { x, home };
    ASSERT_TRUE (startAndWaitForWindow (program.running, { panelFile.getFullPathName() }, "Lists And Links", program.window));
    x.moveWindow (program.window, { 0, 0 });
    ASSERT_TRUE (program.waitForPanel (panelBackground, { 420, 260 })) << "the panel never showed";

    // The rows start below the 14-pixel name label, 16 pixels each.
    program.click (40, 24 + 16 + 8);
    EXPECT_TRUE (program.waitForSent ("list", "b01e01"));
    program.click (40, 24 + 16 + 8);
    juce::Thread::sleep (400);
    EXPECT_EQ (1, program.linesOf ("list")) << "the selected row again sends nothing";
    program.click (40, 24 + 32 + 8);
    EXPECT_TRUE (program.waitForSent ("list", "b01e02"));

    program.click (200, 24 + 13);
    EXPECT_TRUE (program.waitForSent ("link", "b01f01"));
    ASSERT_TRUE (waitForFile (home.getChildFile ("xdg-open.txt")));
    EXPECT_EQ (juce::StringArray ("1", hostileAddress),
               juce::StringArray::fromLines (home.getChildFile ("xdg-open.txt").loadFileAsString().trimEnd()));

    // The tree lists the entries by name, below the name label and the outline.
    program.click (80, 130 + 14 + 2 + 11);
    ASSERT_TRUE (waitForFile (home.getChildFile ("clicked.txt")));
    EXPECT_EQ (browsed.getChildFile ("bank.syx").getFullPathName(), home.getChildFile ("clicked.txt").loadFileAsString());

    // Nothing a shell would have run ran, in the program's folders or ours.
    for (const auto& folder : { home, temp.folder, juce::File::getCurrentWorkingDirectory() })
    {
        EXPECT_FALSE (folder.getChildFile ("backtick").exists()) << folder.getFullPathName();
        EXPECT_FALSE (folder.getChildFile ("dollar").exists()) << folder.getFullPathName();
    }

    x.moveMouse (program.window, program.at (-5, -5));
    juce::Thread::sleep (1500);
    const auto shot = x.grabScreen().getClippedImage (program.screenArea ({ 0, 0, 420, 260 })).createCopy()
                          .convertedToFormat (juce::Image::ARGB);
    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shot, VorelTest::getFixture ("widgets/ListsAndLinksProgram-expected.png"), 0.97));
    EXPECT_TRUE (program.running.isRunning());
}
