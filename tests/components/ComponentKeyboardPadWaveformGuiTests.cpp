// The keyboard, the XY pad and the waveform as a user meets them: the program's window opens a saved
// panel with one of each, real clicks through the display on a key and on the pad send their bytes to
// a loopback output, a note arriving at the loopback input leaves the keys alone, and the canvas
// looks as expected.
#include "components/ComponentTestSupport.h"
#include "components/VorelMidiKeyboard.h"
#include "components/VorelXYSurface.h"
#include "components/VorelXYModulator.h"
#include "components/VorelWaveform.h"
#include "support/LoopbackProgramWindow.h"
#include "support/XWindowDriver.h"
#include "support/VorelTestHelpers.h"

namespace
{
    const char* const loopName = "Mirovo Special Loop";

    juce::StringArray sentSince (VorelLoopbackMidiBackend& loopback)
    {
        loopback.waitUntilDelivered();
        juce::StringArray sent;

        for (const auto& event : loopback.getSentEvents (loopName))
            sent.add (juce::String::toHexString (event.message.getRawData(), event.message.getRawDataSize()));

        return sent;
    }

    // A mono WAV file of half a second at 8 kHz: a sine of amplitude 0.8 at 10 Hz.
    juce::File writeSine (const juce::File& folder)
    {
        const auto file = folder.getChildFile ("sine.wav");
        juce::AudioBuffer<float> audio (1, 4000);

        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample (0, i, 0.8f * std::sin (juce::MathConstants<float>::twoPi * 10.0f * (float) i / 8000.0f));

        auto stream = std::make_unique<juce::FileOutputStream> (file);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (stream.get(), 8000.0, 1, 16, {}, 0));

        if (writer != nullptr)
        {
            stream.release();
            writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples());
        }

        return file;
    }
}

TEST (ComponentsKeyboardPadWaveformGui, KeysAndPadSendTheirBytesAndTheCanvasLooksAsExpected)
{
    VorelTest::XWindowDriver x;
    ASSERT_TRUE (x.hasDisplay()) << "the display tests run under a display (xvfb-run)";

    VorelTest::LoopbackProgramWindow program (loopName);
    ASSERT_NE (nullptr, program.manager);
    auto& loopback = *program.loopback;

    ASSERT_NE (nullptr, program.openPanel (VorelTest::getFixture ("widgets/KeyboardPadWaveform.panel")));
    auto& panel = *program.panel;

    const auto widget = [&] (const char* name) { auto* m = panel.getModulatorByName (name); return m != nullptr ? m->getComponent() : nullptr; };
    auto* keyboard = dynamic_cast<VorelMidiKeyboard*> (widget ("keyboard"));
    auto* pad = dynamic_cast<VorelXYSurface*> (widget ("pad"));
    auto* waveform = dynamic_cast<VorelWaveform*> (widget ("waveform"));
    ASSERT_TRUE (keyboard != nullptr && pad != nullptr && waveform != nullptr);

    auto* canvas = panel.getEditor (false)->getCanvas();
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return canvas->isShowing(); }));

    // The pad is placed from its destinations' values once the panel has loaded.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return pad->getValueForPosition (pad->getPoint().getBounds().getCentreX(), true) == 64; }, 3000))
        << pad->getPoint().getBounds().toString();

    VorelTest::TemporaryFolder folder;
    ASSERT_TRUE (waveform->loadFromFile (writeSine (folder.folder)));
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return waveform->isFullyLoaded() && waveform->getTotalLength() > 0.0; }));

    auto* peer = program.window->getPeer();
    ASSERT_NE (nullptr, peer);
    const auto window = (unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle();
    const auto inWindow = [&] (juce::Component& c, juce::Point<int> local)
    {
        return c.localPointToGlobal (local) - x.getScreenBounds (window).getPosition();
    };

    // A click on middle C plays it and lets it go.
    auto& keys = keyboard->getKeyboardComponent();
    const auto middleC = keys.getRectangleForKey (60).toNearestInt();
    loopback.clearSentEvents();
    x.moveMouse (window, inWindow (keys, { middleC.getCentreX(), middleC.getBottom() - 6 }));
    VorelTest::runMessageLoopUntilIdle (100);
    x.setButton (true);
    VorelTest::runMessageLoopUntilIdle (200);
    x.setButton (false);
    VorelTest::runMessageLoopUntilIdle (200);

    const auto notes = sentSince (loopback);
    ASSERT_EQ (2, notes.size()) << notes.joinIntoString (" | ");
    EXPECT_TRUE (notes[0].startsWith ("90 3c ")) << notes[0];
    EXPECT_EQ (juce::String ("80 3c 00"), notes[1]);

    // A click on the pad puts the point's corner there and sends the values of its centre.
    loopback.clearSentEvents();
    const juce::Point<int> click (40, 60);
    x.moveMouse (window, inWindow (*pad, click));
    VorelTest::runMessageLoopUntilIdle (100);
    x.setButton (true);
    VorelTest::runMessageLoopUntilIdle (200);
    x.setButton (false);
    VorelTest::runMessageLoopUntilIdle (200);

    EXPECT_EQ (click, pad->getPoint().getPosition());
    const auto centre = pad->getPoint().getBounds().getCentre();
    const int valueX = pad->getValueForPosition (centre.x, true);
    const int valueY = pad->getValueForPosition (centre.y, false);
    const auto bytesOf = [] (const juce::MidiMessage& m) { return juce::String::toHexString (m.getRawData(), m.getRawDataSize()); };
    juce::StringArray expected;
    expected.add (bytesOf (juce::MidiMessage::controllerEvent (1, 30, valueX)));
    expected.add (bytesOf (juce::MidiMessage::controllerEvent (1, 31, valueY)));
    EXPECT_EQ (expected, sentSince (loopback));

    // A note from the loopback input does not show on the keys: they show what is played on them.
    loopback.deliverNow (loopName, juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100));
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_FALSE (keyboard->getKeyboardState().isNoteOn (1, 64));

    x.moveMouse (window, { 1, 1 });
    CanvasTest::expectScreenShows (x, *canvas, VorelTest::getFixture ("widgets/KeyboardPadWaveform-expected.png"));
}
