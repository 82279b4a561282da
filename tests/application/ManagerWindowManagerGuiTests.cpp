/*
 * Asks the window manager of a processor from the fixture for its tool windows and checks
 * creation, reuse, closing, saved state and layout. A window comes into being at the first
 * getWindow for its type, later calls return the same one, and windowClosed ends it while its
 * placement stays in the manager's tree. That tree is what a later manager takes in through
 * restoreState and applies once the window is asked for. Each test opens the display first and
 * builds its fixtures after it.
 */
#include "application/ProcessorFixture.h"
#include "application/VorelManagerWindowManager.h"
#include "editors/VorelChildWindow.h"
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>

using WM = VorelManagerWindowManager;

namespace
{
    // The display's protocol atoms exist and stay while the test's windows live (a bare test display
    // forgets them when its last client leaves).
    struct Display
    {
        VorelTest::XWindowDriver x;
        bool ok() const { return x.hasDisplay(); }
    };
}

TEST (ApplicationManagerWindowManagerGui, OneWindowPerToolTypeAndNoneForOthers)
{
    // Declared before the fixture, since locals are destroyed in reverse order: the windows go
    // first and the display connection last.
    Display display;
    ASSERT_TRUE (display.ok());
    VorelTest::ProcessorFixture fixture;
    auto& windows = fixture.manager().getWindowManager();

    struct Case { int type; const char* name; const char* title; };
    const Case cases[] = { { WM::MidiMonWindow, "MidiMonWindow", "Vorel/MIDI Monitor" },
                           { WM::LogViewer, "LogViewer", "Vorel/Log viewer" },
                           { WM::MIDICalculator, "MIDICalculator", "Vorel/MIDI Calculator" } };

    for (const auto& c : cases)
    {
        EXPECT_EQ (WM::getWindowName (c.type), c.name);
        auto* window = windows.getWindow (c.type);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getName(), c.title);
        EXPECT_EQ (windows.getWindow (c.type), window) << "asked twice, one window";
    }

    // Repository gets no window although it has a named type, and 7 stands for an unknown type.
    // Neither request may add an entry, so the count stays at the three windows opened above.
    EXPECT_EQ (windows.getWindow (WM::Repository), nullptr);
    EXPECT_EQ (windows.getWindow (7), nullptr);
    EXPECT_EQ (WM::getWindowName (7), "Unknown");
    EXPECT_EQ (windows.getNumWindows(), 3);

    windows.windowClosed (windows.getWindow (WM::LogViewer));
    // isCreated is used here because getWindow would simply open the viewer again.
    EXPECT_FALSE (windows.isCreated (WM::LogViewer));
}

TEST (ApplicationManagerWindowManagerGui, AWindowReopensWhereItWasAndTheStateSurvivesARestore)
{
    Display display;
    ASSERT_TRUE (display.ok());
    juce::ValueTree saved;
    juce::Rectangle<int> movedTo;
    {
        VorelTest::ProcessorFixture fixture;
        auto& windows = fixture.manager().getWindowManager();
        auto* window = windows.getWindow (WM::MIDICalculator);
        ASSERT_NE (window, nullptr);
        window->setVisible (true);
        window->setBounds (123, 145, 420, 300);
        // Lets the pending window events run before the bounds are read. The desktop may place the
        // window elsewhere than at 123, 145, so the test compares with the bounds it really got.
        VorelTest::runMessageLoopUntilIdle (300);
        movedTo = window->getBounds();
        windows.windowClosed (window);

        auto* again = windows.getWindow (WM::MIDICalculator);
        ASSERT_NE (again, nullptr);
        EXPECT_EQ (again->getBounds(), movedTo);
        // A ValueTree is a shared handle, so a deep copy is needed to keep this state apart from
        // the manager that ends with this scope.
        saved = windows.getManagerTree().createCopy();
    }

    // One child although the window was opened twice: reopening uses the existing entry again.
    ASSERT_EQ (saved.getNumChildren(), 1);
    EXPECT_EQ (saved.getChild (0).getProperty (Ids::uiChildWindowName).toString(), "MIDICalculator");

    VorelTest::ProcessorFixture fixture;
    auto& windows = fixture.manager().getWindowManager();
    windows.restoreState (saved);
    EXPECT_EQ (windows.getNumWindows(), 0) << "restoring opens nothing";
    auto* window = windows.getWindow (WM::MIDICalculator);
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getWindowStateAsString(), saved.getChild (0).getProperty (Ids::uiChildWindowState).toString())
        << "placed by the saved state";
}

// Every tool opens at the window's first size, whatever size its content had; the menu bar is as
// high as the application's menu bar setting says, at the next layout after a change.
TEST (ApplicationManagerWindowManagerGui, ToolWindowsOpenAt800By500WithTheMenuBarHeightOfTheSettings)
{
    Display display;
    ASSERT_TRUE (display.ok());
    VorelTest::ProcessorFixture fixture;
    auto& windows = fixture.manager().getWindowManager();
    // Set before any window exists, so that the first layout of each one already uses 24.
    fixture.manager().setProperty (Ids::vorelMenuBarHeight, 24);

    for (int type : { (int) WM::MidiMonWindow, (int) WM::LogViewer, (int) WM::MIDICalculator })
    {
        auto* window = windows.getWindow (type);
        ASSERT_NE (window, nullptr);
        EXPECT_EQ (window->getWidth(), 800) << WM::getWindowName (type);
        EXPECT_EQ (window->getHeight(), 500) << WM::getWindowName (type);

        auto& container = window->getContainer();
        EXPECT_EQ (container.getMenuBar().getHeight(), 24);
        // With a bar of 24 the content starts at y = 24 and is 24 pixels shorter than the
        // container.
        EXPECT_EQ (window->getContent()->getBounds(), container.getLocalBounds().withTrimmedTop (24));

        fixture.manager().setProperty (Ids::vorelMenuBarHeight, 30);
        // Asks for the layout directly, so the check doesn't depend on the property change causing
        // one.
        container.resized();
        EXPECT_EQ (container.getMenuBar().getHeight(), 30) << WM::getWindowName (type);
        EXPECT_EQ (window->getContent()->getY(), 30);

        fixture.manager().setProperty (Ids::vorelMenuBarHeight, 0);
        container.resized();
        EXPECT_EQ (window->getContent()->getBounds(), container.getLocalBounds()) << "no bar: the content fills the window";
        // The setting belongs to the manager and not to one window, so it goes back to 24 for the
        // next type's first check.
        fixture.manager().setProperty (Ids::vorelMenuBarHeight, 24);
    }
}
