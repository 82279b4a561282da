/*
 * Runs the whole program window on a real X display and checks value widgets from the pointer to
 * the MIDI output and back. Pointer turns component positions into window positions and sends the
 * events, a table of gestures states the control change each must end in, and a loopback device
 * records what is sent and feeds values in. The order matters: the gestures come first, then the
 * incoming values, and the final picture shows the state both have left behind.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelButton.h"
#include "components/VorelToggleButton.h"
#include "components/VorelImageButton.h"
#include "components/VorelCombo.h"
#include "components/VorelFixedSlider.h"
#include "components/VorelImageSlider.h"
#include "components/VorelFixedImageSlider.h"
#include "components/VorelLabel.h"
#include "components/VorelLCDLabel.h"
#include "support/LoopbackProgramWindow.h"
#include "support/XWindowDriver.h"

namespace
{
    // One name serves for the loopback's input and its output, and also selects the sent events
    // that belong to this test.
    const char* const loopName = "Mirovo Widget Loop";

    juce::File expectedImageFile()
    {
        return VorelTest::getFixture ("widgets/ValueWidgets-expected.png");
    }

    // Real pointer events through the display, aimed at a component of the window.
    struct Pointer
    {
        // Held by reference, so the driver has to outlive the Pointer.
        VorelTest::XWindowDriver& x;
        unsigned long window;

        juce::Point<int> inWindow (juce::Component& c, juce::Point<int> offset = {}) const
        {
            // The driver expects positions relative to the window, while components report screen
            // positions, so the window's origin is taken off. A centre at (300, 200) in a window
            // at (100, 50) gives (200, 150).
            return c.getScreenBounds().getCentre() + offset - x.getScreenBounds (window).getPosition();
        }

        void moveTo (juce::Point<int> positionInWindow) const
        {
            x.moveMouse (window, positionInWindow);
            VorelTest::runMessageLoopUntilIdle (100);
        }

        void click (juce::Component& c) const
        {
            moveTo (inWindow (c));
            x.setButton (true);
            // The press is handled before the release is sent, so the control sees two separate
            // events.
            VorelTest::runMessageLoopUntilIdle (100);
            x.setButton (false);
            VorelTest::runMessageLoopUntilIdle (100);
        }

        void drag (juce::Component& c, juce::Point<int> by) const
        {
            x.drag (window, inWindow (c), inWindow (c) + by);
            VorelTest::runMessageLoopUntilIdle (100);
        }
    };
}

// The program's window opens a saved panel with one widget of each kind; a click or a drag on each
// control sends its bytes to a loopback output, values from the loopback input move them, and the
// canvas looks as expected.
TEST (ComponentsValueWidgetsGui, OpenedPanelShowsEachWidgetSendsItsGesturesAndFollowsInput)
{
    VorelTest::XWindowDriver x;
    // Without a display no later step could work, so the test ends here with a hint on how to run
    // it.
    ASSERT_TRUE (x.hasDisplay()) << "the display tests run under a display (xvfb-run)";

    VorelTest::LoopbackProgramWindow program (loopName);
    ASSERT_NE (nullptr, program.manager);
    auto& loopback = program.loopback;

    ASSERT_NE (nullptr, program.openPanel (VorelTest::getFixture ("widgets/ValueWidgets.panel")));
    auto& panel = *program.panel;

    // Gives null for a missing modulator instead of crashing. The casts below pass null on, and
    // one assert then covers missing widgets and wrong types alike.
    const auto widget = [&] (const char* name) { auto* m = panel.getModulatorByName (name); return m != nullptr ? m->getComponent() : nullptr; };
    auto* button = dynamic_cast<VorelButton*> (widget ("button"));
    auto* toggle = dynamic_cast<VorelToggleButton*> (widget ("toggle"));
    auto* imageButton = dynamic_cast<VorelImageButton*> (widget ("imageButton"));
    auto* combo = dynamic_cast<VorelCombo*> (widget ("combo"));
    auto* fixed = dynamic_cast<VorelFixedSlider*> (widget ("fixed"));
    auto* imageSlider = dynamic_cast<VorelImageSlider*> (widget ("imageSlider"));
    auto* fixedImage = dynamic_cast<VorelFixedImageSlider*> (widget ("fixedImage"));
    auto* label = dynamic_cast<VorelLabel*> (widget ("label"));
    auto* lcd = dynamic_cast<VorelLCDLabel*> (widget ("lcd"));

    ASSERT_TRUE (button != nullptr && toggle != nullptr && imageButton != nullptr && combo != nullptr
                 && fixed != nullptr && imageSlider != nullptr && fixedImage != nullptr && label != nullptr
                 && lcd != nullptr);

    auto* canvas = panel.getEditor (false)->getCanvas();
    // The pointer needs real screen positions, so the canvas has to be on screen before any
    // gesture.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->isShowing(); }));
    EXPECT_EQ (juce::String ("A plain label"), label->getComponentText());
    EXPECT_EQ (juce::String ("12.34"), lcd->getComponentText());

    auto* peer = program.window->getPeer();
    ASSERT_NE (nullptr, peer);
    // The peer hands out its native window as a pointer; on X11 it is really a number, so it is
    // converted through an integer of pointer size.
    const Pointer pointer { x, (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle() };

    // Each gesture and the control change it must end in (controller number, value).
    struct Gesture { juce::Component* target; bool isDrag; juce::Point<int> by; int controller; int value; };
    // The combo has no gesture here; it is covered by the incoming controller 23 below. A drag may
    // send many values on its way, and the table gives the one it must end on.
    const Gesture gestures[] =
    {
        { &button->getOwnedButton(), false, {}, 20, 1 },
        { &toggle->getOwnedButton(), false, {}, 21, 127 },
        { &imageButton->getOwnedButton(), false, {}, 22, 1 },
        { &fixed->getOwnedSlider(), true, { 200, 0 }, 24, 127 },
        { &imageSlider->getOwnedSlider(), true, { 0, -200 }, 25, 127 },
        { &fixedImage->getOwnedSlider(), true, { 0, -200 }, 26, 30 },
    };

    for (const auto& g : gestures)
    {
        // Without this the last event could be left over from the previous gesture.
        loopback->clearSentEvents();

        if (g.isDrag)
            pointer.drag (*g.target, g.by);
        else
            pointer.click (*g.target);

        // The message loop runs first so the widget can send its value; only then is there
        // something for the loopback to finish delivering.
        VorelTest::runMessageLoopUntilIdle (200);
        loopback->waitUntilDelivered();

        const auto sent = loopback->getSentEvents (loopName);
        // Also guards the next line, which would read index -1 from an empty list.
        ASSERT_FALSE (sent.isEmpty()) << g.controller;
        const auto& last = sent.getReference (sent.size() - 1).message;
        EXPECT_TRUE (last.isControllerOfType (g.controller)) << g.controller;
        EXPECT_EQ (g.value, last.getControllerValue()) << g.controller;
    }

    // Values coming in on the loopback input move the widgets.
    loopback->deliverNow (loopName, juce::MidiMessage::controllerEvent (1, 23, 2));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return combo->getComponentText() == "Sine"; }));
    // The click above left the button at 1, so this 0 is a real change. In the same way the two
    // sliders were dragged to 127 and now move to 64 and 10.
    loopback->deliverNow (loopName, juce::MidiMessage::controllerEvent (1, 20, 0));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return button->getComponentText() == "Off"; }));
    loopback->deliverNow (loopName, juce::MidiMessage::controllerEvent (1, 24, 64));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return fixed->getComponentText() == "Half"; }));
    loopback->deliverNow (loopName, juce::MidiMessage::controllerEvent (1, 25, 10));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return imageSlider->getComponentValue() == 10.0; }));

    // Moves the pointer into the window's corner, so that no control is drawn in its hover state
    // when the picture is taken.
    pointer.moveTo ({ 1, 1 });
    CanvasTest::expectScreenShows (x, *canvas, expectedImageFile());
}
