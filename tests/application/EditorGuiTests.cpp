#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include "support/RunningProgram.h"
#include "support/ProgramGuiTest.h"
#include "application/ProcessorFixture.h"
#include "editors/VorelMIDISettingsDialog.h"
#include "editors/VorelMIDISettingsDevices.h"
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include <gtest/gtest.h>

#include "support/StoredProgramState.h"
#include <X11/keysym.h>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

// The editor as a user meets it: the real program on the test display, its menu bar clicked with
// the mouse, what it shows compared with pictures of how it should look.
namespace
{
    using Program = VorelTest::RunningProgram;

    // The menu bar's items are laid out as the framework lays them out: each as wide as its text in
    // a font 0.7 times the bar's height, plus the bar's height.
    juce::Point<int> menuBarItemCentre (const juce::StringArray& names, int index, int barHeight = 24)
    {
        const juce::Font font ((float) barHeight * 0.7f);
        int x = 0;
        for (int i = 0; i < index; ++i)
            x += font.getStringWidth (names[i]) + barHeight;
        return { x + (font.getStringWidth (names[index]) + barHeight) / 2, barHeight / 2 };
    }

    // The centre of item i (from 0) of a pop-up menu that opened below the menu bar.
    juce::Point<int> popupItemCentre (juce::Point<int> barItem, int item, int barHeight = 24)
    {
        const int itemHeight = juce::roundToInt (juce::Font (17.0f).getHeight() * 1.3f);
        return { barItem.x + 10, barHeight + 2 + item * itemHeight + itemHeight / 2 };
    }

    // Where the file chooser's file name box lies, measured from the chooser window's bottom edge.
    constexpr int fileNameBoxFromBottom = 60;

    // Asks the window to close until the program ends: on a loaded machine a request that comes
    // while the program is still busy with the last gesture can go untaken, and a user would ask
    // again. A menu bar left active by a menu gesture the machine took late takes no close request:
    // Escape leaves it first, as a user would. The exit code; -1 when the program did not end within 30 s.
    int closeAndWaitForExit (const VorelTest::XWindowDriver& x, Program& program, unsigned long window)
    {
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            if (attempt > 0)
            {
                x.pressKey (XK_Escape, false);
                juce::Thread::sleep (300);
            }

            x.requestClose (window);
            const auto code = program.waitForExit (5000);

            if (code != -1 || ! program.isRunning())
                return code;
        }

        return -1;
    }

    const juce::StringArray menuNames { "File", "Edit", "View", "Panel", "MIDI", "Programs", "Tools", "Help" };

    juce::File expectedPicture (const juce::String& name)
    {
        return VorelTest::getFixture ("pictures").getChildFile (name);
    }

    // Compares with the expected picture: the share of pixels whose colour differs by more than a
    // small amount must stay under the tolerance (fonts and anti-aliasing vary slightly). The actual
    // picture is kept in the temporary folder for a look when it differs.
    void expectLooksLike (const juce::Image& actual, const juce::String& name, double tolerance = 0.02)
    {
        const auto keep = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("actual-" + name);
        keep.deleteFile();
        {
            juce::FileOutputStream out (keep);
            juce::PNGImageFormat().writeImageToStream (actual, out);
        }

        const auto expected = juce::ImageFileFormat::loadFrom (expectedPicture (name));
        ASSERT_TRUE (expected.isValid()) << "no expected picture " << name << "; this run's is " << keep.getFullPathName();
        ASSERT_EQ (expected.getBounds(), actual.getBounds()) << name << "; this run's is " << keep.getFullPathName();

        int differing = 0;
        for (int y = 0; y < actual.getHeight(); ++y)
            for (int x = 0; x < actual.getWidth(); ++x)
            {
                const auto a = actual.getPixelAt (x, y), e = expected.getPixelAt (x, y);
                const int d = std::abs (a.getRed() - e.getRed()) + std::abs (a.getGreen() - e.getGreen())
                              + std::abs (a.getBlue() - e.getBlue());
                if (d > 48)
                    ++differing;
            }

        const double share = (double) differing / (double) (actual.getWidth() * actual.getHeight());
        EXPECT_LT (share, tolerance) << name << " differs in " << share * 100.0 << "% of its pixels; this run's is "
                                     << keep.getFullPathName();
    }

    struct ApplicationEditorGui : public VorelTest::ProgramGuiTest
    {
        unsigned long startAndWait (Program& program)
        {
            unsigned long window = 0;
            EXPECT_TRUE (startAndWaitForWindow (program, {}, "Vorel", window));
            juce::Thread::sleep (1000);
            return window;
        }

        juce::Image grab (juce::Rectangle<int> area)
        {
            return x.grabScreen().getClippedImage (area).createCopy();
        }

        // Opens the tool window with the item of the Tools menu and returns it.
        unsigned long openFromTools (unsigned long window, int item, const juce::String& title, int pid)
        {
            const auto tools = menuBarItemCentre (menuNames, 6);
            unsigned long toolWindow = 0;

            // A click that only brings the main window forward again opens no menu: try once more.
            for (int attempt = 0; attempt < 3 && toolWindow == 0; ++attempt)
            {
                x.click (window, tools);
                juce::Thread::sleep (700);
                x.click (window, popupItemCentre (tools, item));
                x.waitForWindow (title, 4000, toolWindow, pid);
            }

            return toolWindow;
        }

        // Opens a top-level menu with a click and walks it with the keyboard as a user may: Down to the
        // item (separators and headings are skipped), Right into a sub-menu, then Return.
        void chooseWithKeys (unsigned long window, int menuIndex, int downs, int subMenuDowns = -1, bool leaveOpen = false)
        {
            x.click (window, menuBarItemCentre (menuNames, menuIndex));
            juce::Thread::sleep (1000);

            for (int i = 0; i < downs; ++i)
            {
                x.pressKey (XK_Down, false);
                juce::Thread::sleep (120);
            }

            if (subMenuDowns >= 0)
            {
                x.pressKey (XK_Right, false);
                juce::Thread::sleep (500);

                for (int i = 0; i < subMenuDowns; ++i)
                {
                    x.pressKey (XK_Down, false);
                    juce::Thread::sleep (120);
                }
            }

            if (! leaveOpen)
            {
                x.pressKey (XK_Return, false);
                juce::Thread::sleep (300);
            }
        }

        // File > Open Panel: the framework's file chooser, asked through the dialog service; 0 when
        // none came. A menu opened while the machine is busy may miss the first keys: try again.
        unsigned long openChooser (unsigned long window, int pid)
        {
            unsigned long chooser = 0;
            for (int attempt = 0; attempt < 3 && chooser == 0; ++attempt)
            {
                chooseWithKeys (window, 0, 2);
                x.waitForWindow ("Open panel", 8000, chooser, pid);
            }

            juce::Thread::sleep (800);
            return chooser;
        }

        // The file name box lies along the chooser's bottom, above its buttons.
        juce::Point<int> nameBoxOf (unsigned long chooser)
        {
            const auto bounds = x.getScreenBounds (chooser);
            return { bounds.getWidth() / 2, bounds.getHeight() - fileNameBoxFromBottom };
        }

        // Opens the file through File > Open, its full path typed into the name box, and waits for
        // the window's title to name it.
        ::testing::AssertionResult openThroughTheDialog (unsigned long window, int pid, const juce::File& file,
                                                         const juce::String& title)
        {
            const auto chooser = openChooser (window, pid);

            if (chooser == 0)
                return ::testing::AssertionFailure() << "no file chooser";

            // A busy machine may take the click or the first keys before the name box has the
            // focus: while the chooser stays up, the name is typed again over what the box holds.
            for (int attempt = 0; attempt < 3 && x.findWindow ("Open panel", pid) != 0; ++attempt)
            {
                x.click (chooser, nameBoxOf (chooser));
                x.waitForKeyboardFocus (chooser, 2000);
                juce::Thread::sleep (300);
                x.pressKey (XK_a, true);
                x.typeText (file.getFullPathName());
                x.pressKey (XK_Return, false);
                juce::Thread::sleep (500);

                if (x.findWindow ("Open panel", pid) != 0)
                    x.pressKey (XK_Return, false);

                for (int waited = 0; waited < 5000 && x.findWindow ("Open panel", pid) != 0; waited += 250)
                    juce::Thread::sleep (250);
            }

            if (x.findWindow ("Open panel", pid) != 0)
            {
                // Left up, the chooser would keep the program from closing at the end of the test.
                x.pressKey (XK_Escape, false);
                return ::testing::AssertionFailure() << "the chooser took no file name";
            }

            unsigned long opened = 0;
            if (! x.waitForWindow (title, 15000, opened, pid))
                return ::testing::AssertionFailure() << "title: " << x.getTitle (x.findWindow ("Vorel", pid));

            return ::testing::AssertionSuccess();
        }

        // Closes the open panel with File > Close, then reopens it from the first entry of File >
        // Open recent.
        ::testing::AssertionResult closeAndReopenFromRecent (int pid, const juce::String& title)
        {
            for (int attempt = 0; attempt < 3 && x.getTitle (x.findWindow ("Vorel", pid)) == title; ++attempt)
            {
                chooseWithKeys (x.findWindow ("Vorel", pid), 0, 8);      // File > Close
                juce::Thread::sleep (1000);
            }

            if (x.getTitle (x.findWindow ("Vorel", pid)) == title)
                return ::testing::AssertionFailure() << "File > Close left the panel open";

            unsigned long reopened = 0;
            for (int attempt = 0; attempt < 3 && reopened == 0; ++attempt)
            {
                chooseWithKeys (x.findWindow ("Vorel", pid), 0, 3, 0);   // File > Open recent > first
                x.waitForWindow (title, 8000, reopened, pid);
            }

            if (reopened == 0)
                return ::testing::AssertionFailure() << "not reopened; title: " << x.getTitle (x.findWindow ("Vorel", pid));

            return ::testing::AssertionSuccess();
        }
    };
}

TEST_F (ApplicationEditorGui, StartsWithItsMenuBarAndShowsTheToolsMenu)
{
    Program program;
    const auto window = startAndWait (program);
    ASSERT_NE (window, 0u);

    const auto bounds = x.getScreenBounds (window);
    expectLooksLike (grab (bounds.withHeight (24)), "editor-menubar.png");

    x.click (window, menuBarItemCentre (menuNames, 6));
    juce::Thread::sleep (800);
    expectLooksLike (grab ({ bounds.getX(), bounds.getY(), 600, 200 }), "editor-tools-menu.png");

    // Dismiss the menu, then quit (a close request that arrives while the menu is still up is not
    // taken, so the menu must be gone first, also on a busy machine).
    x.click (window, { bounds.getWidth() / 2, bounds.getHeight() / 2 });
    juce::Thread::sleep (1000);
    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (program.waitForExit (30000), 0);
}

TEST_F (ApplicationEditorGui, ToolWindowsOpenFromToolsAndKeepTheirPlaceAcrossARestart)
{
    struct Tool { int item; const char* title; juce::Point<int> moveTo; };
    // Each tool window is 800 by 500: placed below the main window's menu bar (it lies at y 300),
    // so that the Tools menu stays reachable.
    const Tool tools[] = { { 0, "Vorel/MIDI Monitor", { 0, 650 } },
                           { 1, "Vorel/MIDI Calculator", { 790, 680 } },
                           { 2, "Vorel/Log viewer", { 400, 700 } } };
    std::map<juce::String, juce::Rectangle<int>> placed;

    {
        Program program;
        const auto window = startAndWait (program);
        ASSERT_NE (window, 0u);

        for (const auto& tool : tools)
        {
            const auto toolWindow = openFromTools (window, tool.item, tool.title, program.pid);
            ASSERT_NE (toolWindow, 0u) << tool.title << " did not open from the Tools menu";
            ASSERT_TRUE (x.moveWindow (toolWindow, tool.moveTo));
            juce::Thread::sleep (500);
            placed[tool.title] = x.getScreenBounds (toolWindow);
        }

        ASSERT_EQ (closeAndWaitForExit (x, program, window), 0);
    }

    Program program;
    const auto window = startAndWait (program);
    ASSERT_NE (window, 0u);

    for (const auto& tool : tools)
    {
        const auto toolWindow = openFromTools (window, tool.item, tool.title, program.pid);
        ASSERT_NE (toolWindow, 0u) << tool.title;
        juce::Thread::sleep (300);
        EXPECT_EQ (x.getScreenBounds (toolWindow).getPosition(), placed[tool.title].getPosition()) << tool.title;
    }

    EXPECT_EQ (closeAndWaitForExit (x, program, window), 0);
}

TEST_F (ApplicationEditorGui, TheAboutBoxOpensFromHelp)
{
    Program program;
    const auto window = startAndWait (program);
    ASSERT_NE (window, 0u);

    const auto help = menuBarItemCentre (menuNames, 7);
    unsigned long about = 0;

    // A click that a busy machine takes before the menu is up opens nothing: try again.
    for (int attempt = 0; attempt < 3 && about == 0; ++attempt)
    {
        x.click (window, help);
        juce::Thread::sleep (900);
        x.click (window, popupItemCentre (help, 0));
        x.waitForWindow ("Vorel/About", 6000, about, program.pid);
    }
    ASSERT_NE (about, 0u);
    juce::Thread::sleep (800);
    const auto aboutBounds = x.getScreenBounds (about);
    EXPECT_GE (aboutBounds.getWidth(), 600);
    EXPECT_LT (aboutBounds.getHeight(), 200) << "the multi-panel About box shows only its top strip";
    // The build date and the versions change from build to build: compare the emblem and the title.
    expectLooksLike (grab (aboutBounds.withWidth (190)), "about-box.png", 0.03);

    ASSERT_TRUE (x.requestClose (about));
    juce::Thread::sleep (500);
    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (program.waitForExit (30000), 0);
}

TEST_F (ApplicationEditorGui, FileOpenThroughTheDialogAndRecentAfterARestart)
{
    const auto panelFile = copyFixture ("SmallSavedPanel.panel", "Small Saved Panel.panel");
    ASSERT_TRUE (panelFile.existsAsFile());
    const juce::String title ("Vorel - Small Saved Panel");

    {
        Program program;
        const auto window = startAndWait (program);
        ASSERT_NE (window, 0u);
        EXPECT_TRUE (openThroughTheDialog (window, program.pid, panelFile, title));
        ASSERT_EQ (closeAndWaitForExit (x, program, x.findWindow ("Vorel", program.pid)), 0);
    }

    // After a restart (the last session's panel closed first), File > Open recent > its first entry.
    Program program;
    const auto window = startAndWait (program);
    ASSERT_NE (window, 0u);
    EXPECT_TRUE (closeAndReopenFromRecent (program.pid, title));
    EXPECT_EQ (closeAndWaitForExit (x, program, x.findWindow ("Vorel", program.pid)), 0);
}

TEST_F (ApplicationEditorGui, ThePanelShowsInTheEditor)
{
    Program program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "SmallSavedPanel.panel", "Small Saved Panel.panel", "Vorel - Small Saved Panel", window));
    juce::Thread::sleep (1500);

    const auto bounds = x.getScreenBounds (window);
    expectLooksLike (grab (bounds.withSize (std::min (bounds.getWidth(), 800), std::min (bounds.getHeight(), 600))),
                     "editor-with-panel.png", 0.03);

    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (program.waitForExit (30000), 0);
}

namespace
{
    using VorelTest::LoopbackPorts;
}

// The panel listens on the loopback port "Loop"; choosing "Loop" as its output from the MIDI menu
// makes the sender slider's control change come back to the follower slider. Ctrl+Z then undoes
// the choice.
TEST_F (ApplicationEditorGui, AnOutputChosenFromTheMidiMenuCarriesASlidersChangeAndCtrlZUndoesIt)
{
    const LoopbackPorts ports ("Loop");

    Program program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "LoopbackPanel.panel", "Loopback Panel.panel", "Vorel - Loopback Panel", window));
    juce::Thread::sleep (1000);

    // MIDI > Output > Device > Loop: past "Settings", "Refresh devices" and the input's and the
    // controller's device and channel menus.
    chooseWithKeys (window, 4, 7, 1);
    juce::Thread::sleep (500);

    // The menu shows the choice ticked.
    chooseWithKeys (window, 4, 7, 0, true);
    const auto bounds = x.getScreenBounds (window);
    expectLooksLike (grab ({ bounds.getX() + 515, bounds.getY() + 255, 130, 70 }), "midi-output-ticked.png");
    x.pressKey (XK_Escape, false);
    juce::Thread::sleep (200);
    x.pressKey (XK_Escape, false);
    juce::Thread::sleep (300);

    // The sender is a horizontal slider along the top of the canvas (below the menu bar and the tab).
    x.click (window, { 300, 48 + 40 });
    juce::Thread::sleep (800);

    x.pressKey (XK_z, true);
    juce::Thread::sleep (500);

    ASSERT_TRUE (x.requestClose (window));
    ASSERT_EQ (program.waitForExit (30000), 0);

    const auto panel = VorelTest::findStoredPanel (VorelTest::storedProgramState (home), "Loopback Panel");
    ASSERT_TRUE (panel.isValid()) << VorelTest::storedProgramState (home).toXmlString();

    const int sender = VorelTest::storedModulatorValue (panel, "sender"), follower = VorelTest::storedModulatorValue (panel, "follower");

    EXPECT_GT (sender, 60) << "the click moved the sender";
    EXPECT_EQ (follower, sender) << "its control change reached Loop and came back";
    EXPECT_NE (panel.getProperty ("panelMidiOutputDevice").toString(), "Loop") << "Ctrl+Z undid the choice";
}

namespace
{
    // A panel that sends a short SysEx message to the loopback port "Loop" twice a second and listens
    // on the same port, so its own messages come back as input.
    const char* const sysexPanel =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<panel name=\"SysEx Panel\" panelMidiInputDevice=\"Loop\" panelMidiOutputDevice=\"Loop\" luaPanelLoaded=\"loaded\">"
        "<uiPanelEditor uiPanelCanvasRectangle=\"0 0 400 300\"/>"
        "<luaManager><luaManagerMethods>"
        "<luaMethod luaMethodName=\"loaded\" luaMethodSource=\"0\" luaMethodCode=\""
        "function loaded(mode) timer:setCallback(1, function() panel:sendMidiMessageNow(VorelMidiMessage(&quot;F0 7D 01 02 03 F7&quot;)) end) "
        "timer:startTimer(1, 500) end\"/>"
        "</luaManagerMethods></luaManager></panel>\n";

    // The share of pixels of the area that are dark: text on a pane's light background.
    double darkShare (const juce::Image& image, juce::Rectangle<int> area)
    {
        area = area.getIntersection (image.getBounds());
        int dark = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.35f)
                    ++dark;

        return area.isEmpty() ? 0.0 : (double) dark / (double) (area.getWidth() * area.getHeight());
    }

    bool waitUntilGone (const VorelTest::XWindowDriver& x, const juce::String& title, int pid, int timeoutMs)
    {
        for (int waited = 0; waited < timeoutMs; waited += 100)
        {
            if (x.findWindow (title, pid) == 0)
                return true;
            juce::Thread::sleep (100);
        }
        return false;
    }

    const juce::StringArray monitorMenuNames { "File", "View", "Filter" };
}

// The monitor opens at its first size with a heading over each pane that says what it shows and how
// to turn it on; turned on from its View menu it shows the panel's SysEx going out and coming back
// over the loopback port; File > Close closes it.
TEST_F (ApplicationEditorGui, TheMidiMonitorShowsLoopbackTrafficInLabelledPanesAndClosesFromItsFileMenu)
{
    const LoopbackPorts ports ("Loop");
    const auto panelFile = temp.folder.getChildFile ("SysEx Panel.panel");
    ASSERT_TRUE (panelFile.replaceWithText (sysexPanel));

    Program program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, { panelFile.getFullPathName() }, "Vorel - SysEx Panel", window));
    juce::Thread::sleep (1000);

    const juce::String title ("Vorel/MIDI Monitor");
    const auto monitor = openFromTools (window, 0, title, program.pid);
    ASSERT_NE (monitor, 0u) << "no MIDI monitor from the Tools menu";
    juce::Thread::sleep (1500);

    auto bounds = x.getScreenBounds (monitor);
    EXPECT_EQ (bounds.getWidth(), 800);
    EXPECT_EQ (bounds.getHeight(), 500);
    expectLooksLike (grab (bounds), "midi-monitor-not-monitoring.png");

    // View > Monitor input, then View > Monitor output (past the nine display options).
    for (int downs : { 10, 11 })
    {
        x.click (monitor, menuBarItemCentre (monitorMenuNames, 1));
        juce::Thread::sleep (1000);

        for (int i = 0; i < downs; ++i)
        {
            x.pressKey (XK_Down, false);
            juce::Thread::sleep (120);
        }

        x.pressKey (XK_Return, false);
        juce::Thread::sleep (500);
    }

    // A few messages each way.
    juce::Thread::sleep (3000);
    bounds = x.getScreenBounds (monitor);
    const auto shot = grab (bounds);
    {
        // Kept for a look at what the monitor showed.
        juce::FileOutputStream out (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                        .getChildFile ("actual-midi-monitor-traffic.png"));
        if (out.openedOk() && out.setPosition (0) && out.truncate().wasOk())
            juce::PNGImageFormat().writeImageToStream (shot, out);
    }
    const int paneTop = 24 + 20, middle = 24 + (bounds.getHeight() - 24) / 2;
    EXPECT_GT (darkShare (shot, { 0, paneTop, 400, middle - paneTop - 4 }), 0.002) << "no sent SysEx shown";
    EXPECT_GT (darkShare (shot, { 0, middle + 24, 400, bounds.getHeight() - middle - 24 }), 0.002) << "no received SysEx shown";
    expectLooksLike (shot.getClippedImage ({ 0, 24, 800, 20 }), "midi-monitor-sent-heading.png");
    expectLooksLike (shot.getClippedImage ({ 0, middle + 2, 800, 20 }), "midi-monitor-received-heading.png");

    // File > Close.
    x.click (monitor, menuBarItemCentre (monitorMenuNames, 0));
    juce::Thread::sleep (800);
    x.click (monitor, popupItemCentre (menuBarItemCentre (monitorMenuNames, 0), 0));
    EXPECT_TRUE (waitUntilGone (x, title, program.pid, 5000)) << "File > Close left the monitor open";

    EXPECT_EQ (closeAndWaitForExit (x, program, window), 0);
}

namespace
{
    // A panel file of its own name, for telling files apart by the window's title.
    juce::File writeNamedPanel (const juce::File& folder, const juce::String& name)
    {
        const auto file = folder.getChildFile (name + ".panel");
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<panel name=\"" + name
                              + "\"><uiPanelEditor uiPanelCanvasRectangle=\"0 0 400 300\"/></panel>\n");
        return file;
    }
}

// A panel opened through File > Open is kept in the recent list at once; ended by SIGTERM, as a
// desktop ends programs at logout, the program saves its state as File > Quit does: after a
// restart the panel is open again, and once closed it reopens from File > Open recent.
TEST_F (ApplicationEditorGui, APanelOpenedBeforeASigtermIsInOpenRecentAndReopens)
{
    const auto panelFile = writeNamedPanel (temp.folder, "Kept Panel");
    const juce::String title ("Vorel - Kept Panel");
    const auto settingsFile = home.getChildFile (".config/Vorel/Vorel.settings");

    {
        Program program;
        const auto window = startAndWait (program);
        ASSERT_NE (window, 0u);
        ASSERT_TRUE (openThroughTheDialog (window, program.pid, panelFile, title));

        // The recent list is in the settings file while the program still runs.
        bool stored = false;
        for (int waited = 0; waited < 5000 && ! stored; waited += 200)
        {
            juce::Thread::sleep (200);
            juce::PropertiesFile::Options options;
            options.storageFormat = juce::PropertiesFile::storeAsBinary;
            stored = juce::PropertiesFile (settingsFile, options).getValue ("VOREL_FILTER_STATE")
                         .contains ("vorelRecenetOpenedPanelFiles=\"" + panelFile.getFullPathName());
        }
        EXPECT_TRUE (stored) << "the recent list was not saved when it changed";

        ASSERT_EQ (kill (program.pid, SIGTERM), 0);
        EXPECT_EQ (program.waitForExit (30000), 0) << "SIGTERM did not end the program as a quit";
    }

    Program program;
    unsigned long window = 0;
    ASSERT_TRUE (startAndWaitForWindow (program, {}, title, window)) << "the panel open at SIGTERM is not open again";
    juce::Thread::sleep (1000);
    EXPECT_TRUE (closeAndReopenFromRecent (program.pid, title));

    EXPECT_EQ (closeAndWaitForExit (x, program, x.findWindow ("Vorel", program.pid)), 0);
}

// In File > Open a file name typed into the chooser's name box opens that file, also when another
// file was highlighted in the list before and the Open button is clicked (which takes the focus from
// the name box); the list shows the panel files only.
TEST_F (ApplicationEditorGui, FileOpenWithATypedNameOpensThatFile)
{
    const auto folder = temp.folder.getChildFile ("panels");
    ASSERT_TRUE (folder.createDirectory());
    writeNamedPanel (folder, "A Typed");
    writeNamedPanel (folder, "B Typed");
    ASSERT_TRUE (folder.getChildFile ("notes.txt").replaceWithText ("not a panel"));

    Program program;
    const auto window = startAndWait (program);
    ASSERT_NE (window, 0u);

    const auto chooser = openChooser (window, program.pid);
    ASSERT_NE (chooser, 0u) << "no file chooser";

    // Into the folder: its path typed into the name box.
    const auto size = x.getScreenBounds (chooser).getBottomRight() - x.getScreenBounds (chooser).getPosition();
    const auto nameBox = nameBoxOf (chooser);
    x.click (chooser, nameBox);
    juce::Thread::sleep (300);
    ASSERT_TRUE (x.typeText (folder.getFullPathName() + "/"));
    x.pressKey (XK_Return, false);
    juce::Thread::sleep (1500);

    // The list shows the two panels, not the text file: its third row is empty.
    const auto listed = grab (x.getScreenBounds (chooser));
    constexpr int firstRowY = 94, rowHeight = 22;
    EXPECT_GT (darkShare (listed, { 50, firstRowY - 8, 100, 16 }), 0.02) << "the first panel is not listed";
    EXPECT_GT (darkShare (listed, { 50, firstRowY + rowHeight - 8, 100, 16 }), 0.02) << "the second panel is not listed";
    EXPECT_EQ (darkShare (listed, { 50, firstRowY + 2 * rowHeight - 8, 300, 16 }), 0.0) << "a file that is no panel is listed";

    // The first panel highlighted in the list, then the other one's name typed over it, then Open.
    x.click (chooser, { 100, firstRowY });
    juce::Thread::sleep (700);
    x.click (chooser, nameBox);
    juce::Thread::sleep (400);
    ASSERT_TRUE (x.typeText ("B Typed.panel"));
    juce::Thread::sleep (400);
    x.click (chooser, { size.x - 57, size.y - 24 });

    unsigned long opened = 0;
    EXPECT_TRUE (x.waitForWindow ("Vorel - B Typed", 10000, opened, program.pid))
        << "title: " << x.getTitle (x.findWindow ("Vorel", program.pid));

    EXPECT_EQ (closeAndWaitForExit (x, program, x.findWindow ("Vorel", program.pid)), 0);
}

namespace
{
    // Where the Devices page's output-device box lies in MIDI settings content of that size.
    juce::Rectangle<int> outputDeviceBox (juce::Rectangle<int> content)
    {
        VorelTest::ProcessorFixture fixture;
        auto* panel = fixture.manager().addPanel ({});
        VorelMIDISettingsDialog dialog (*panel);
        dialog.setSize (content.getWidth(), content.getHeight());
        auto* devices = dialog.getTabs().getTabContentComponent (0);
        auto* combo = dynamic_cast<VorelMIDISettingsDevices*> (devices)->getControl (Ids::panelMidiOutputDevice);
        return dialog.getLocalArea (combo, combo->getLocalBounds()) + content.getPosition();
    }
}

// MIDI > Settings opens the panel's MIDI settings; choosing "Loop" in its output-device box with
// the mouse makes the sender slider's control change come back to the follower over that port.
TEST_F (ApplicationEditorGui, TheMidiSettingsFromTheMidiMenuChooseTheOutputThePanelSendsTo)
{
    const LoopbackPorts ports ("Loop");

    Program program;
    unsigned long window = 0;
    ASSERT_TRUE (startWithPanel (program, "LoopbackPanel.panel", "Loopback Panel.panel", "Vorel - Loopback Panel", window));
    juce::Thread::sleep (1000);

    unsigned long settings = 0;
    for (int attempt = 0; attempt < 3 && settings == 0; ++attempt)
    {
        chooseWithKeys (window, 4, 1);      // MIDI > Settings, the menu's first item
        x.waitForWindow ("Loopback Panel/Unknown", 6000, settings, program.pid);
    }
    ASSERT_NE (settings, 0u) << "no MIDI settings window";

    // The content fills the window below its menu bar.
    juce::Thread::sleep (1500);
    const auto bounds = x.getScreenBounds (settings);
    const auto content = outputDeviceBox ({ 0, 24, bounds.getWidth(), bounds.getHeight() - 24 });
    expectLooksLike (grab (bounds), "midi-settings-devices.png", 0.03);

    // The box's list: "-- None", then "Loop"; nothing is chosen yet (the panel holds "-- None",
    // which the box shows as "No device selected").
    x.click (settings, content.getCentre());
    juce::Thread::sleep (800);
    x.pressKey (XK_Down, false);
    juce::Thread::sleep (150);
    x.pressKey (XK_Down, false);
    juce::Thread::sleep (150);
    x.pressKey (XK_Return, false);
    juce::Thread::sleep (800);
    expectLooksLike (grab (content.translated (bounds.getX(), bounds.getY()).expanded (2)), "midi-settings-output-loop.png", 0.03);

    ASSERT_TRUE (x.requestClose (settings));
    juce::Thread::sleep (800);

    // The sender is a horizontal slider along the top of the canvas (below the menu bar and the tab).
    x.click (window, { 300, 48 + 40 });
    juce::Thread::sleep (800);

    EXPECT_EQ (closeAndWaitForExit (x, program, window), 0);

    const auto panel = VorelTest::findStoredPanel (VorelTest::storedProgramState (home), "Loopback Panel");
    ASSERT_TRUE (panel.isValid()) << VorelTest::storedProgramState (home).toXmlString();
    EXPECT_EQ (panel.getProperty ("panelMidiOutputDevice").toString(), "Loop");

    const int sender = VorelTest::storedModulatorValue (panel, "sender"), follower = VorelTest::storedModulatorValue (panel, "follower");

    EXPECT_GT (sender, 60) << "the click moved the sender";
    EXPECT_EQ (follower, sender) << "its control change reached Loop and came back";
}
