#include "components/VorelComponent.h"
#include "midi/VorelModulator.h"
#include "support/ExpectedPicture.h"
#include "support/ProgramWindowInProcess.h"
#include "support/RunningProgram.h"
#include "support/ShippedPanel.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <X11/keysym.h>

// The shipped program as a user meets it: it starts straight into the K2000 front panel, and real
// clicks on its keys drive a K2000 (the stand-in) whose screen the display then shows.
namespace
{
    const char* const panelTitle = "K2000 Front Panel";

    // Whether a screenshot looks like its expected picture in the fixtures (written anew when
    // VOREL_WRITE_EXPECTED_IMAGES is set).
    ::testing::AssertionResult looksAsExpected (const juce::Image& shot, const juce::String& name, double share)
    {
        return VorelTest::looksLikeExpectedPicture (shot, VorelTest::getFixture ("shipped/" + name + "-expected.png"), share);
    }

    juce::Image grab (const VorelTest::XWindowDriver& x, juce::Rectangle<int> area)
    {
        const auto screen = x.grabScreen();
        const auto clipped = area.getIntersection (screen.getBounds());
        return clipped.isEmpty() ? juce::Image() : screen.getClippedImage (clipped).createCopy();
    }

    void settle()
    {
        VorelTest::runMessageLoopUntilIdle (300);
        juce::Thread::sleep (300);
        VorelTest::runMessageLoopUntilIdle (300);
    }
}

// The shipped program, started as a user starts it: its window carries the panel's title, the
// panel is shown in the restricted single-panel mode with its edit mode off and without the menu
// bar, and it looks as expected, on its first start and on the next.
TEST (ApplicationShippedProgramGui, StartsIntoThePanelInRestrictedModeWithItsTitle)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    VorelTest::TemporaryFolder temp;
    const auto home = temp.folder.getChildFile ("home");
    ASSERT_TRUE (home.createDirectory());

    VorelTest::RunningProgram running;
    ASSERT_TRUE (running.start (home, {}, juce::File (VOREL_SHIPPED_PROGRAM_PATH)));

    unsigned long window = 0;
    ASSERT_TRUE (x.waitForWindow (panelTitle, 30000, window, running.pid));
    EXPECT_EQ (juce::String (panelTitle), x.getTitle (window));

    // The panel's first paint, and its resources imported into the instance's own folder.
    juce::Thread::sleep (1500);
    const auto bounds = x.getScreenBounds (window);
    EXPECT_EQ (440, bounds.getHeight()) << "the panel's canvas alone: the shipped program shows no menu bar";
    const auto shot = grab (x, bounds);
    ASSERT_TRUE (shot.isValid());
    EXPECT_TRUE (looksAsExpected (shot, "ShippedProgram", 0.97));

    const auto settingsFolder = home.getChildFile (".config").getChildFile (panelTitle);
    EXPECT_TRUE (settingsFolder.getChildFile (".delete_me_to_reload_resources").existsAsFile());

    // Quitting stores the state a single-panel instance stores: its panel's program, not the
    // whole manager of a general host.
    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (0, running.waitForExit (30000));

    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsBinary;
    juce::PropertiesFile settings (settingsFolder.getChildFile (juce::String (panelTitle) + ".settings"), options);
    const auto state = juce::parseXML (settings.getValue ("VOREL_FILTER_STATE"));
    ASSERT_NE (nullptr, state);
    EXPECT_TRUE (state->hasTagName ("panelState")) << state->getTagName();

    // A second start reads the resources back from that folder instead of importing them: the
    // panel looks just the same, every key with its picture.
    VorelTest::RunningProgram again;
    ASSERT_TRUE (again.start (home, {}, juce::File (VOREL_SHIPPED_PROGRAM_PATH)));
    ASSERT_TRUE (x.waitForWindow (panelTitle, 30000, window, again.pid));
    juce::Thread::sleep (1500);
    const auto secondShot = grab (x, x.getScreenBounds (window));
    ASSERT_TRUE (secondShot.isValid());
    EXPECT_TRUE (looksAsExpected (secondShot, "ShippedProgram", 0.97));
    ASSERT_TRUE (x.requestClose (window));
    EXPECT_EQ (0, again.waitForExit (30000));
}

// The shipped panel in a window of the test's own process, its MIDI on loopback ports to the
// K2000 stand-in, clicked and dragged through the display server as a user does it.
TEST (ApplicationShippedPanelGui, ClicksOnKeysDriveTheSynthesizerAndItsScreenIsShown)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    VorelTest::ProgramWindowInProcess program;
    auto* manager = program.getManager();
    ASSERT_NE (nullptr, manager);

    VorelTest::ShippedPanelWithSynth shipped (*manager);
    ASSERT_NE (nullptr, shipped.panel);
    auto& synth = shipped.synth;
    // The window as the shipped program opens it for its panel: the general host's first size
    // would cut off the keys on the right and the wheel.
    program.fitToPanel (VorelTest::shippedPanelTree());

    auto* display = shipped.panel->getModulatorByName ("display")->getComponent();
    ASSERT_NE (nullptr, display);
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return display->isShowing(); }));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.displayedText() == synth.getScreenText(); }));

    unsigned long xWindow = 0;
    settle();
    // The general host's window names its open panel after its own name.
    ASSERT_TRUE (x.waitForWindow (panelTitle, 10000, xWindow, (int) getpid())
                 || x.waitForWindow ("Mirovo", 1000, xWindow, (int) getpid()));
    settle();

    const auto windowOrigin = x.getScreenBounds (xWindow).getPosition();
    const auto centreOf = [&] (const juce::String& name)
    {
        auto* c = shipped.panel->getModulatorByName (name)->getComponent();
        return c->getScreenBounds().getCentre() - windowOrigin;
    };
    const auto showsProgram = [&] (int number)
    {
        return synth.getProgramNumber() == number && shipped.displayedText() == synth.getScreenText();
    };

    // A click on Program: its down and up events, byte for byte, then the Program page.
    ASSERT_EQ (juce::String (""), shipped.run ("timer:stopTimer(1)"));
    synth.clearReceived();
    ASSERT_TRUE (x.click (xWindow, centreOf ("Setup")));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth.getMode() == K2000StandIn::setup; }));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return shipped.displayedText().startsWith ("SetupMode"); }));

    synth.clearReceived();
    ASSERT_TRUE (x.click (xWindow, centreOf ("Program")));
    // A question about the Setup page may still be on its way: the click's events are the two
    // messages from its key-down event on.
    const auto sinceDown = [&]
    {
        juce::StringArray events;
        for (auto& m : synth.getReceived())
            if (events.size() > 0 || K2000StandIn::hex (m).startsWith ("f0077f781409"))
                events.add (K2000StandIn::hex (m));
        return events;
    };
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return sinceDown().size() >= 2; }));
    const auto received = sinceDown();
    EXPECT_EQ (juce::String ("f0077f78140940" "00f7"), received[0]);
    EXPECT_EQ (juce::String ("f0077f78140840" "00f7"), received[1]);
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return showsProgram (1); })) << shipped.describe();
    EXPECT_TRUE (shipped.displayedText().startsWith ("ProgramMode"));
    settle();
    EXPECT_TRUE (looksAsExpected (grab (x, display->getScreenBounds()), "DisplayProgram1", 0.98));

    // Six clicks of the wheel to the right, dragged: the new program on the display, its clicks
    // sent as wheel events to the right (one of six when the drag's steps come close together,
    // as the headless test of the panel shows; a busy machine may space them further).
    auto* wheel = shipped.panel->getModulatorByName ("wheel");
    ASSERT_NE (nullptr, wheel);
    const int wheelBefore = wheel->getProcessor().getValue();
    synth.clearReceived();
    const auto wheelCentre = centreOf ("wheel");
    ASSERT_TRUE (x.drag (xWindow, wheelCentre, wheelCentre + juce::Point<int> (12, 0), 6));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return showsProgram (7); })) << shipped.describe();
    EXPECT_EQ (wheelBefore + 6, wheel->getProcessor().getValue());
    EXPECT_TRUE (shipped.displayedText().contains ("  7 Choir Aahs")) << shipped.describe();
    int clicks = 0;
    juce::StringArray wheelEvents;
    for (auto& m : synth.getReceived())
    {
        const auto hex = K2000StandIn::hex (m);
        if (hex.startsWith ("f0077f78140d00") && hex.length() == 18)
        {
            wheelEvents.add (hex);
            clicks += hex.substring (14, 16).getHexValue32() - 64;
        }
    }
    EXPECT_EQ (6, clicks) << wheelEvents.joinIntoString (" ");
    settle();
    EXPECT_TRUE (looksAsExpected (grab (x, display->getScreenBounds()), "DisplayProgram7", 0.98));

    // Plus, with every reply cut short: the display keeps the last good screen; then Plus again
    // with whole replies, and the next good screen is drawn.
    synth.spoilNextReplies (K2000StandIn::Fault::cut, 1000);
    const int repliesBefore = synth.getNumReplies();
    ASSERT_TRUE (x.click (xWindow, centreOf ("Plus")));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return synth.getProgramNumber() == 8
                                                              && synth.getNumReplies() >= repliesBefore + 4; }));
    settle();
    EXPECT_TRUE (shipped.displayedText().contains ("  7 Choir Aahs")) << shipped.describe();
    EXPECT_TRUE (looksAsExpected (grab (x, display->getScreenBounds()), "DisplayProgram7", 0.98));

    synth.spoilNextReplies (K2000StandIn::Fault::none, 0);
    ASSERT_TRUE (x.click (xWindow, centreOf ("Plus")));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return showsProgram (9); })) << shipped.describe();
    settle();
    EXPECT_TRUE (looksAsExpected (grab (x, display->getScreenBounds()), "DisplayProgram9", 0.98));
}

// The shipped program with loopback ports and no synthesizer on them, driven as a user does it:
// the MIDI ports and the device ID are chosen in the panel's lists with the keyboard, the display
// says that nothing answers, and the next start shows the same choices. Started with another panel
// file, it still shows its front panel and writes nothing for that panel.
TEST (ApplicationShippedProgramGui, KeepsItsPortsSaysWhenNothingAnswersAndOpensNoOtherPanel)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    VorelTest::TemporaryFolder temp;
    const auto home = temp.folder.getChildFile ("home");
    ASSERT_TRUE (home.createDirectory());
    const auto settingsFolder = home.getChildFile (".config").getChildFile (panelTitle);

    struct Environment
    {
        Environment()  { setenv ("MIROVO_LOOPBACK_PORTS", "K2000 In;K2000 Out", 1); }
        ~Environment() { unsetenv ("MIROVO_LOOPBACK_PORTS"); }
    } environment;

    // The panel's lists and display, in window coordinates.
    const juce::Rectangle<int> display (250, 60, 480, 128), lists (250, 300, 480, 44);
    const juce::Point<int> midiOut (340, 330), midiIn (530, 330), deviceId (680, 330);

    // Opens a list and moves its highlight down by steps from the chosen entry, then takes it.
    const auto choose = [&] (unsigned long window, juce::Point<int> where, int steps)
    {
        ASSERT_TRUE (x.click (window, where));
        juce::Thread::sleep (600);
        for (int i = 0; i < steps; ++i)
        {
            ASSERT_TRUE (x.pressKey (XK_Down, false));
            juce::Thread::sleep (60);
        }
        ASSERT_TRUE (x.pressKey (XK_Return, false));
        juce::Thread::sleep (600);
    };
    const auto shotOf = [&] (unsigned long window, juce::Rectangle<int> area)
    {
        return grab (x, area + x.getScreenBounds (window).getPosition());
    };

    {
        VorelTest::RunningProgram running;
        ASSERT_TRUE (running.start (home, {}, juce::File (VOREL_SHIPPED_PROGRAM_PATH)));
        unsigned long window = 0;
        ASSERT_TRUE (x.waitForWindow (panelTitle, 30000, window, running.pid));
        juce::Thread::sleep (1500);

        // No ports yet: the display asks for them.
        EXPECT_TRUE (looksAsExpected (shotOf (window, display), "DisplayNoPorts", 0.98));

        // MIDI out "K2000 In" (the first port), MIDI in "K2000 Out" (the second), device ID 5.
        choose (window, midiOut, 1);
        choose (window, midiIn, 2);
        choose (window, deviceId, 6);
        EXPECT_TRUE (looksAsExpected (shotOf (window, lists), "PortsChosen", 0.98));

        // Nothing answers on them: after a few questions the display says so.
        juce::Thread::sleep (4000);
        EXPECT_TRUE (looksAsExpected (shotOf (window, display), "DisplayNoReply", 0.98));

        ASSERT_TRUE (x.requestClose (window));
        EXPECT_EQ (0, running.waitForExit (30000));
    }

    // The next start: the same ports and device ID, and still nothing answering.
    {
        VorelTest::RunningProgram again;
        ASSERT_TRUE (again.start (home, {}, juce::File (VOREL_SHIPPED_PROGRAM_PATH)));
        unsigned long window = 0;
        ASSERT_TRUE (x.waitForWindow (panelTitle, 30000, window, again.pid));
        juce::Thread::sleep (4000);
        EXPECT_TRUE (looksAsExpected (shotOf (window, lists), "PortsChosen", 0.98));
        EXPECT_TRUE (looksAsExpected (shotOf (window, display), "DisplayNoReply", 0.98));
        ASSERT_TRUE (x.requestClose (window));
        EXPECT_EQ (0, again.waitForExit (30000));
    }

    // Started on another panel's file, as a file manager starts a program: the front panel stays the
    // program, and nothing is written for the other panel, neither beside its file nor in the
    // program's settings folder.
    const auto other = temp.folder.getChildFile ("Other.panel");
    ASSERT_TRUE (other.replaceWithText ("<panel name=\"Other\" panelUID=\"other-panel\"><uiPanelEditor/></panel>"));
    {
        VorelTest::RunningProgram withFile;
        ASSERT_TRUE (withFile.start (home, { other.getFullPathName() }, juce::File (VOREL_SHIPPED_PROGRAM_PATH)));
        unsigned long window = 0;
        ASSERT_TRUE (x.waitForWindow (panelTitle, 30000, window, withFile.pid));
        juce::Thread::sleep (2500);
        EXPECT_EQ (juce::String (panelTitle), x.getTitle (window));
        EXPECT_EQ (440, x.getScreenBounds (window).getHeight());
        EXPECT_TRUE (looksAsExpected (shotOf (window, lists), "PortsChosen", 0.98));
        ASSERT_TRUE (x.requestClose (window));
        EXPECT_EQ (0, withFile.waitForExit (30000));
    }
    EXPECT_FALSE (settingsFolder.getChildFile ("other-panel").exists());
    juce::Array<juce::File> besideTheFile;
    temp.folder.findChildFiles (besideTheFile, juce::File::findFilesAndDirectories, false);
    EXPECT_EQ (2, besideTheFile.size()) << "the home folder and the panel file alone";
}
