#include "components/ComponentTestSupport.h"
#include "components/VorelSlider.h"
#include "support/LoopbackProgramWindow.h"
#include "support/XWindowDriver.h"

namespace
{
    const char* const loopName = "Mirovo Loop";

    // The picture the canvas is expected to show; written anew when VOREL_WRITE_EXPECTED_IMAGES is set.
    juce::File expectedImageFile()
    {
        return VorelTest::getFixture ("canvas/TwoLayerPanel-expected.png");
    }

    // A mouse gesture as the window system hands it to the window: through the window's peer.
    void sendMouse (juce::ComponentPeer& peer, juce::Point<float> positionInPeer, bool buttonDown)
    {
        const auto mods = buttonDown ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, positionInPeer, mods,
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
        VorelTest::runMessageLoopUntilIdle (100);
    }
}

// The program's window opens a saved panel of sliders on two layers; a drag on a slider sends its
// control change to a loopback output, a control change from the loopback input moves it, and the
// canvas looks as expected.
TEST (ComponentsCanvasGui, OpenedPanelSendsADragAsItsControlChangeAndLooksAsExpected)
{
    VorelTest::XWindowDriver x;

    VOREL_REQUIRE_DISPLAY (x);

    VorelTest::LoopbackProgramWindow program (loopName);
    ASSERT_NE (nullptr, program.manager);
    auto& loopback = program.loopback;

    ASSERT_NE (nullptr, program.openPanel (VorelTest::getFixture ("canvas/TwoLayerPanel.panel")));
    auto& panel = *program.panel;

    auto* cutoff = panel.getModulatorByName ("cutoff");
    ASSERT_NE (nullptr, cutoff);
    auto* slider = dynamic_cast<VorelSlider*> (cutoff->getComponent());
    ASSERT_NE (nullptr, slider);
    auto* canvas = panel.getEditor (false)->getCanvas();
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->isShowing(); }));
    EXPECT_EQ (64, cutoff->getProcessor().getValue());

    auto* peer = program.window->getPeer();
    ASSERT_NE (nullptr, peer);

    // Drag the vertical slider up from its middle.
    auto& owned = slider->getOwnedSlider();
    const auto start = peer->globalToLocal (owned.localPointToGlobal (owned.getLocalBounds().getCentre()).toFloat());
    sendMouse (*peer, start, false);
    sendMouse (*peer, start, true);

    for (int step = 1; step <= 5; ++step)
        sendMouse (*peer, start - juce::Point<float> (0.0f, 4.0f * (float) step), true);

    sendMouse (*peer, start - juce::Point<float> (0.0f, 20.0f), false);

    const int dragged = cutoff->getProcessor().getValue();
    EXPECT_GT (dragged, 64);
    loopback->waitUntilDelivered();

    const auto sent = loopback->getSentEvents (loopName);
    ASSERT_FALSE (sent.isEmpty());
    const auto& last = sent.getReference (sent.size() - 1).message;
    EXPECT_TRUE (last.isControllerOfType (74));
    EXPECT_EQ (dragged, last.getControllerValue());

    // A control change coming in on the loopback input moves the slider to its value.
    loopback->deliverNow (loopName, juce::MidiMessage::controllerEvent (1, 74, 10));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return cutoff->getProcessor().getValue() == 10; }));
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return juce::roundToInt (owned.getValue()) == 10; }));

    // The picture below is of the dragged slider.
    cutoff->getProcessor().setValue (dragged, changedByGUI, false, true);
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return juce::roundToInt (owned.getValue()) == dragged; }));

    // The pointer leaves, so no control is drawn hovered; then the screen is compared.
    sendMouse (*peer, { 1.0f, 1.0f }, false);
    CanvasTest::expectScreenShows (x, *canvas, expectedImageFile());
}
