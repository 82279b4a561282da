#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include "support/RunningProgram.h"
#include "support/ProgramGuiTest.h"
#include "support/ExpectedPicture.h"
#include "native/VorelModuleSlots.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

namespace
{
    using VorelTest::RunningProgram;

    struct ApplicationProgramSessionGui : public VorelTest::ProgramGuiTest
    {
    };

    juce::PropertiesFile::Options settingsOptions()
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        return options;
    }
}

// A panel file named on the command line opens; quitting stores the window and the processor state.
TEST_F (ApplicationProgramSessionGui, OpensTheCommandLinePanelAndStoresBothStatesOnQuit)
{
    RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "SmallSavedPanel.panel", "Small Saved Panel.panel", "Vorel", window));

    // The window shows its content: the screen inside it is not the bare display's black.
    juce::Thread::sleep (500);
    const auto bounds = x.getScreenBounds (window);
    const auto screen = x.grabScreen();
    ASSERT_TRUE (screen.isValid());
    ASSERT_FALSE (bounds.isEmpty());
    const auto centre = screen.getPixelAt (bounds.getCentreX(), bounds.getCentreY());
    EXPECT_NE (centre.getARGB() & 0xffffff, 0u) << "nothing painted";

    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (program.waitForExit (30000), 0);

    const auto settingsFile = home.getChildFile (".config/Vorel/Vorel.settings");
    ASSERT_TRUE (settingsFile.existsAsFile());
    juce::PropertiesFile settings (settingsFile, settingsOptions());

    EXPECT_TRUE (settings.getValue ("VOREL_WINDOW_STATE").isNotEmpty());
    const auto filterState = juce::parseXML (settings.getValue ("VOREL_FILTER_STATE"));
    ASSERT_NE (filterState, nullptr);
    EXPECT_TRUE (settings.getValue ("VOREL_FILTER_STATE").contains ("Small Saved Panel")) << "the opened panel is kept";
}

// A copy of the program with a panel in its slots starts straight into it, named after it.
TEST_F (ApplicationProgramSessionGui, AnEmbeddedPanelNamesTheWindowAndIsShown)
{
    juce::ValueTree panel (Ids::panel), editor (Ids::uiPanelEditor), resources (Ids::resourceExportList);
    panel.setProperty (Ids::name, "Tiny Synth", nullptr);
    panel.setProperty (Ids::restricted, 2, nullptr);
    editor.setProperty (Ids::uiPanelCanvasRectangle, "0 0 640 420", nullptr);
    panel.appendChild (editor, nullptr);

    const auto compress = [] (const juce::ValueTree& tree)
    {
        juce::MemoryOutputStream out;
        {
            juce::GZIPCompressorOutputStream zipped (out, 9);
            tree.writeToStream (zipped);
        }
        return out.getMemoryBlock();
    };

    const auto program = temp.folder.getChildFile ("TinySynth");
    ASSERT_TRUE (VorelModuleSlots::writeSlots (juce::File (VOREL_PROGRAM_PATH), program,
                                               { { 1040, compress (panel) }, { 1041, compress (resources) } })
                     .wasOk());

    RunningProgram running;
    ASSERT_TRUE (running.start (home, {}, program));

    unsigned long window = 0;
    ASSERT_TRUE (x.waitForWindow ("Tiny Synth", 30000, window, running.pid));
    EXPECT_EQ (x.getTitle (window), "Tiny Synth");
    EXPECT_EQ (x.getScreenBounds (window).getWidth(), 640) << "first size from the panel's canvas";

    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (running.waitForExit (30000), 0);
    EXPECT_TRUE (home.getChildFile (".config/Tiny Synth/Tiny Synth.settings").existsAsFile());
    EXPECT_TRUE (home.getChildFile (".config/Tiny Synth/.delete_me_to_reload_resources").existsAsFile());
}

// A panel whose canvas and components claim sizes of a billion pixels, infinity or less than nothing
// opens in the program, which goes on running and shows it at sizes the canvas can draw.
TEST_F (ApplicationProgramSessionGui, APanelOfHugeComponentsOpensAndIsShownBounded)
{
    ASSERT_TRUE (x.hasDisplay());

    juce::String text ("<panel name=\"Huge\"><uiPanelEditor uiPanelCanvasRectangle=\"0 0 2147483647 1000000000\" "
                       "uiPanelBackgroundColour=\"ff304050\"/>");
    int n = 0;

    for (const char* rectangle : { "0 0 1000000000 1000000000", "20 20 2147483647 2147483647", "40 40 nan inf",
                                   "60 60 -40 -40", "-2147483648 0 1e9 1e9" })
    {
        text << "<modulator name=\"huge" << n << "\"><component uiType=\"" << (n % 2 == 0 ? "uiSlider" : "uiCustomComponent")
             << "\" componentRectangle=\"" << rectangle << "\"/></modulator>";
        ++n;
    }

    text << "</panel>";
    const auto panelFile = temp.folder.getChildFile ("Huge.panel");
    ASSERT_TRUE (panelFile.replaceWithText (text));

    RunningProgram program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, { panelFile.getFullPathName() }, "Vorel", window));

    // Time to open the panel and paint it; the program is still there.
    juce::Thread::sleep (2000);
    int status = 0;
    ASSERT_EQ (0, waitpid (program.pid, &status, WNOHANG)) << "the program ended";

    // The window carries the panel's name once the panel is open.
    ASSERT_TRUE (x.waitForWindow ("Vorel - Huge", 30000, window, program.pid));

    // The first paint of components this large can take a while in a debug build: the window is
    // taken once it shows more than the black of an unpainted window.
    juce::Image shot;

    for (int waited = 0; waited <= 30000; waited += 500)
    {
        const auto bounds = x.getScreenBounds (window);
        const auto screen = x.grabScreen();
        ASSERT_TRUE (screen.isValid());
        const auto area = bounds.getIntersection (screen.getBounds());
        ASSERT_FALSE (area.isEmpty());
        shot = screen.getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);

        int painted = 0;

        for (int py = 0; py < shot.getHeight(); py += 4)
            for (int px = 0; px < shot.getWidth(); px += 4)
                if (shot.getPixelAt (px, py).getBrightness() > 0.1f)
                    ++painted;

        if (painted * 16 > shot.getWidth() * shot.getHeight() / 2)
            break;

        juce::Thread::sleep (500);
    }

    EXPECT_TRUE (VorelTest::looksLikeExpectedPicture (shot, VorelTest::getFixture ("canvas/HugePanel-expected.png"), 0.98));

    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (program.waitForExit (60000), 0);
}

// With a panel open the multi-panel host's title carries the panel's window title.
TEST_F (ApplicationProgramSessionGui, TheTitleNamesTheOpenPanel)
{
    RunningProgram program;
    unsigned long window = 0;
    EXPECT_TRUE (startWithPanel (program, "SmallSavedPanel.panel", "Small Saved Panel.panel", "Vorel - Small Saved Panel", window));
    EXPECT_EQ (x.getTitle (window), "Vorel - Small Saved Panel");

    window = x.findWindow ("Vorel", program.pid);
    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (program.waitForExit (30000), 0);
}
