#include "components/ComponentTestSupport.h"
#include "components/VorelSlider.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "support/ProgramWindowInProcess.h"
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

    {
        VorelTest::ProgramWindowInProcess program;
        auto& window = *program.window;
        auto* manager = program.getManager();
        ASSERT_NE (nullptr, manager);

        auto loopback = std::make_shared<VorelLoopbackMidiBackend>();
        loopback->addPort (loopName);
        manager->getMidiDeviceManager().setBackend (loopback);

        window.openFile (VorelTest::getFixture ("canvas/TwoLayerPanel.panel"));
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return manager->getActivePanel() != nullptr; }));

        auto& panel = *manager->getActivePanel();
        panel.setProperty (Ids::panelMidiOutputDevice, loopName, false);
        panel.setProperty (Ids::panelMidiInputDevice, loopName, false);

        auto* cutoff = panel.getModulatorByName ("cutoff");
        ASSERT_NE (nullptr, cutoff);
        auto* slider = dynamic_cast<VorelSlider*> (cutoff->getComponent());
        ASSERT_NE (nullptr, slider);
        auto* canvas = panel.getEditor (false)->getCanvas();
        ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->isShowing(); }));
        EXPECT_EQ (64, cutoff->getProcessor().getValue());

        auto* peer = window.getPeer();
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
        VorelTest::runMessageLoopUntilIdle (300);
        juce::Thread::sleep (300);
        VorelTest::runMessageLoopUntilIdle (300);

        const auto screen = x.grabScreen();
        ASSERT_TRUE (screen.isValid());
        const auto area = canvas->getScreenBounds().getIntersection (screen.getBounds());
        ASSERT_FALSE (area.isEmpty());
        const auto shot = screen.getClippedImage (area).createCopy();

        if (juce::SystemStats::getEnvironmentVariable ("VOREL_WRITE_EXPECTED_IMAGES", {}).isNotEmpty())
        {
            expectedImageFile().deleteFile();
            juce::FileOutputStream out (expectedImageFile());
            juce::PNGImageFormat().writeImageToStream (shot, out);
        }

        const auto expected = juce::ImageFileFormat::loadFrom (expectedImageFile());
        ASSERT_TRUE (expected.isValid());
        EXPECT_EQ (expected.getBounds(), shot.getBounds());
        EXPECT_GE (CanvasTest::matchingShare (shot.convertedToFormat (juce::Image::ARGB), expected.convertedToFormat (juce::Image::ARGB), 24), 0.98);

        panel.setProperty (Ids::panelMidiInputDevice, "-- None", false);
        panel.setProperty (Ids::panelMidiOutputDevice, "-- None", false);
    }
}
