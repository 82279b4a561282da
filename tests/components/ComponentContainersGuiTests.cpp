// Groups and tabs as a user meets them: the program's window opens a saved panel with a group and
// tabs holding buttons, real clicks on the display switch the pages and press the buttons inside.
#include "components/ComponentContainerSupport.h"
#include "components/VorelButton.h"
#include "support/LoopbackProgramWindow.h"
#include "support/XWindowDriver.h"

namespace
{
    // The loopback is opened under this name and its sent events are asked for by the same name,
    // so both uses must match.
    const char* const loopName = "Mirovo Container Loop";

    juce::File fixture (const char* name)
    {
        return VorelTest::getFixture (juce::String ("containers/") + name);
    }
}

// The steps build on each other: the first picture is taken before any click, the second tab must
// be open before the button on it can be pressed, and the last picture shows the state left by all
// the clicks and the moved group.
TEST (ComponentContainersGui, PagesSwitchByClicksAndTheButtonsInsideSend)
{
    VorelTest::XWindowDriver x;
    ASSERT_TRUE (x.hasDisplay()) << "the display tests run under a display (xvfb-run)";

    VorelTest::LoopbackProgramWindow program (loopName);
    ASSERT_NE (nullptr, program.manager);
    ASSERT_NE (nullptr, program.openPanel (fixture ("Containers.panel")));
    auto& panel = *program.panel;
    auto& loopback = program.loopback;

    // Gives null for an unknown name. A dynamic_cast of null is null as well, so the one assertion
    // below catches both a missing widget and one of the wrong type.
    const auto widget = [&] (const char* name)
    {
        auto* m = panel.getModulatorByName (name);
        return m != nullptr ? m->getComponent() : nullptr;
    };

    auto* group = dynamic_cast<VorelGroup*> (widget ("group"));
    auto* tabs = dynamic_cast<VorelTabsComponent*> (widget ("tabs"));
    auto* cutoff = dynamic_cast<VorelButton*> (widget ("cutoff"));
    auto* wave = dynamic_cast<VorelButton*> (widget ("wave"));
    auto* attack = dynamic_cast<VorelButton*> (widget ("attack"));
    ASSERT_TRUE (group != nullptr && tabs != nullptr && cutoff != nullptr && wave != nullptr && attack != nullptr);
    EXPECT_EQ (&group->getContent(), cutoff->getParentComponent());
    EXPECT_EQ (tabs->getPage (0), wave->getParentComponent());
    EXPECT_EQ (tabs->getPage (1), attack->getParentComponent());

    auto* canvas = panel.getEditor (false)->getCanvas();
    // Screen positions and the native window are used from here on, so the canvas has to be on the
    // display first.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->isShowing(); }));
    EXPECT_TRUE (wave->isShowing());
    EXPECT_FALSE (attack->isShowing());

    auto* peer = program.window->getPeer();
    ASSERT_NE (nullptr, peer);
    const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();

    // Clicks the centre of the target with the display's own pointer. The driver wants a position
    // relative to the window, hence the window's screen position is subtracted. The message loop
    // runs after each step, so that the move, the press and the release are handled one after the
    // other.
    const auto click = [&] (juce::Component& target)
    {
        x.moveMouse (window, target.getScreenBounds().getCentre() - x.getScreenBounds (window).getPosition());
        VorelTest::runMessageLoopUntilIdle (100);
        x.setButton (true);
        VorelTest::runMessageLoopUntilIdle (100);
        x.setButton (false);
        VorelTest::runMessageLoopUntilIdle (200);
    };

    CanvasTest::expectScreenShows (x, *canvas, fixture ("Containers-first-page.png"));

    // A click on the second tab shows its page and the button on it.
    click (*tabs->getTabbedComponent().getTabbedButtonBar().getTabButton (1));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return attack->isShowing(); }));
    EXPECT_FALSE (wave->isShowing());
    EXPECT_EQ (1, (int) tabs->getProperty (Ids::uiTabsCurrentTab));

    // The buttons in the group and on the page send as any other.
    struct Press { VorelButton* button; int controller; };
    // The attack button can be clicked only because its page was opened above.
    for (const auto& press : { Press { attack, 32 }, Press { cutoff, 30 } })
    {
        // Cleared for each press, so the last event read below belongs to this button and not to
        // the one before.
        loopback->clearSentEvents();
        click (press.button->getOwnedButton());
        loopback->waitUntilDelivered();
        const auto sent = loopback->getSentEvents (loopName);
        ASSERT_FALSE (sent.isEmpty()) << press.controller;
        EXPECT_TRUE (sent.getReference (sent.size() - 1).message.isControllerOfType (press.controller)) << press.controller;
        EXPECT_EQ (1, sent.getReference (sent.size() - 1).message.getControllerValue()) << press.controller;
    }

    // The group moved carries its button along.
    group->setProperty (Ids::componentRectangle, "10 120 150 120", false);
    // The group's corner is now at (10, 120) and the button lies (20, 30) inside it, which gives
    // (30, 150) on the canvas.
    EXPECT_EQ (juce::Point<int> (30, 150), ContainerTest::Containers::onCanvas (*cutoff));

    // Takes the pointer off the button clicked last, so that its look under the mouse doesn't get
    // into the picture.
    x.moveMouse (window, { 1, 1 });
    CanvasTest::expectScreenShows (x, *canvas, fixture ("Containers-second-page.png"));
}
