// The on-screen keyboard: its defaults and look, the notes its keys send through the modulator (to
// a loopback output, as the panel's device), the notes arriving at the panel's input shown on its
// keys, and its message changed safely while the MIDI input thread merges into it.
#include "components/ComponentTestSupport.h"
#include "components/VorelMidiKeyboard.h"
#include "components/VorelComponentTypeManager.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "application/VorelManager.h"
#include "support/VorelTestHelpers.h"
#include <thread>

namespace
{
    const char* const loopName = "Keyboard Loop";

    struct ComponentMidiKeyboard : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        VorelMidiKeyboard& makeKeyboard()
        {
            auto& keyboard = make<VorelMidiKeyboard> (Ids::uiMidiKeyboard);
            keyboard.getOwner().getMidiMessage()->getMessageTree().setProperty (Ids::midiMessageVorelNumber, 7, nullptr);
            capture.take();
            return keyboard;
        }

        // The keyboard's picture at the centre of a key's lower end (below the black keys).
        static juce::Colour keyColour (VorelMidiKeyboard& keyboard, int note)
        {
            auto& keys = keyboard.getKeyboardComponent();
            const auto key = keys.getRectangleForKey (note).toNearestInt() + keys.getPosition();
            return CanvasTest::pixelOf (keyboard, key.getCentreX(), key.getBottom() - 4);
        }
    };
}

TEST_F (ComponentMidiKeyboard, ANewKeyboardHasItsSizeDefaultsAndLook)
{
    auto& keyboard = makeKeyboard();
    auto& keys = keyboard.getKeyboardComponent();

    EXPECT_EQ (Ids::uiMidiKeyboard, VorelComponentTypeManager::getComponentType (&keyboard));
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 256, 64), keyboard.getLocalBounds());
    EXPECT_EQ (juce::String ("midiKeyboard"), keys.getName());
    EXPECT_EQ (juce::MidiKeyboardComponent::horizontalKeyboard, keys.getOrientation());
    EXPECT_EQ (48, keys.getLowestVisibleKey());
    EXPECT_EQ (keyboard.getUsableRect(), keys.getBounds());

    // Middle C is labelled as the framework does until the property is changed from its 3.
    EXPECT_EQ (4, keys.getOctaveForMiddleC());
    EXPECT_EQ (3, (int) keyboard.getProperty (Ids::uiMidiKeyboardOctaveFroMiddleC));
    keyboard.setProperty (Ids::uiMidiKeyboardOctaveFroMiddleC, 3, false);
    EXPECT_EQ (4, keys.getOctaveForMiddleC());
    keyboard.setProperty (Ids::uiMidiKeyboardOctaveFroMiddleC, 2, false);
    keyboard.setProperty (Ids::uiMidiKeyboardOctaveFroMiddleC, 3, false);
    EXPECT_EQ (3, keys.getOctaveForMiddleC());

    // White keys white, black keys black, a key held down under the blue overlay.
    EXPECT_TRUE (CanvasTest::near (juce::Colours::white, keyColour (keyboard, 60), 8));
    const auto black = keys.getRectangleForKey (61).toNearestInt() + keys.getPosition();
    const auto blackColour = CanvasTest::pixelOf (keyboard, black.getCentreX(), black.getCentreY());
    // (its middle is drawn a little brighter than its edge)
    EXPECT_LT (blackColour.getBrightness(), 0.35f) << blackColour.toString();
    keyboard.getKeyboardState().noteOn (1, 60, 1.0f);
    const auto down = keyColour (keyboard, 60);
    EXPECT_GT (down.getBlue(), down.getRed() + 40) << down.toString();

    // The colours and the orientation follow the tree; an unknown orientation is horizontal.
    keyboard.setProperty (Ids::uiMidiKeyboardWhiteButtonColour, "0xff00ff00", false);
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff00ff00), keyColour (keyboard, 62), 8));
    keyboard.setProperty (Ids::uiMidiKeyboardOrientation, "verticalKeyboardFacingLeft", false);
    EXPECT_EQ (juce::MidiKeyboardComponent::verticalKeyboardFacingLeft, keys.getOrientation());
    keyboard.setProperty (Ids::uiMidiKeyboardOrientation, "VerticalKeyboardFacingLeft", false);
    EXPECT_EQ (juce::MidiKeyboardComponent::horizontalKeyboard, keys.getOrientation());
    keyboard.setProperty (Ids::uiMidiKeyboardLowestVisibleKey, 36, false);
    EXPECT_EQ (36, keys.getLowestVisibleKey());
}

TEST_F (ComponentMidiKeyboard, KeysSendNotesThroughTheModulator)
{
    struct Case
    {
        bool mapToNoteNumber;
        int note;
        float velocity;
        const char* onBytes;
        int valueWhileDown;
        const char* offBytes;
        int valueAfter;
    };

    const Case cases[] =
    {
        { false, 60, 1.0f,  "90 3c 7f", 127, "80 3c 00", 0 },
        { false, 64, 0.5f,  "90 40 3f", 63,  "80 40 00", 0 },
        { false, 0,  0.01f, "90 00 01", 1,   "80 00 00", 0 },
        // Mapped to the note number: the value is the note, the message keeps its number 7.
        { true,  60, 1.0f,  "90 07 3c", 60,  "80 07 3c", 60 },
    };

    for (const auto& c : cases)
    {
        auto& keyboard = makeKeyboard();
        keyboard.setProperty (Ids::uiMidiKeyboardMapToNoteNumber, c.mapToNoteNumber, false);
        auto& processor = keyboard.getOwner().getProcessor();
        const auto context = juce::String (c.note) + (c.mapToNoteNumber ? " mapped" : "");

        keyboard.getKeyboardState().noteOn (1, c.note, c.velocity);
        EXPECT_EQ (juce::String (c.onBytes), capture.take().joinIntoString (" | ")) << context;
        EXPECT_EQ (c.valueWhileDown, processor.getValue()) << context;
        EXPECT_EQ (VorelMidiMessageType::NoteOn, keyboard.getOwner().getMidiMessage()->getType()) << context;

        keyboard.getKeyboardState().noteOff (1, c.note, 0.0f);
        EXPECT_EQ (juce::String (c.offBytes), capture.take().joinIntoString (" | ")) << context;
        EXPECT_EQ (c.valueAfter, processor.getValue()) << context;
        EXPECT_EQ (VorelMidiMessageType::NoteOff, keyboard.getOwner().getMidiMessage()->getType()) << context;
        EXPECT_EQ (c.valueAfter, keyboard.getComponentMidiValue()) << context;
    }

    // A key that gives the value the modulator holds still sends its note.
    auto& keyboard = makeKeyboard();
    keyboard.getKeyboardState().noteOn (1, 60, 1.0f);
    keyboard.getKeyboardState().noteOff (1, 60, 0.0f);
    capture.take();
    keyboard.getKeyboardState().noteOn (1, 62, 1.0f);
    keyboard.getKeyboardState().noteOff (1, 62, 0.0f);
    keyboard.getKeyboardState().noteOn (1, 62, 1.0f);
    EXPECT_EQ (juce::String ("90 3e 7f | 80 3e 00 | 90 3e 7f"), capture.take().joinIntoString (" | "));
}

// The panel's output is a loopback port: the keys' notes arrive there as note-on and note-off
// bytes; notes coming in at the panel's input neither light the keys nor go out again.
TEST_F (ComponentMidiKeyboard, NotesGoToTheLoopbackOutputAndIncomingNotesLeaveTheKeysAlone)
{
    auto loopback = std::make_shared<VorelLoopbackMidiBackend>();
    loopback->addPort (loopName);
    fixture.manager->getMidiDeviceManager().setBackend (loopback);
    panel.setProperty (Ids::panelMidiOutputDevice, loopName, false);
    panel.setProperty (Ids::panelMidiInputDevice, loopName, false);
    // The panel hears every channel; the keyboard shows only its own.
    panel.setProperty (Ids::panelMidiInputChannelDevice, 0, false);

    auto& keyboard = makeKeyboard();
    auto& message = keyboard.getOwner().getMidiMessage()->getMessageTree();
    message.setProperty (Ids::midiMessageChannelOverride, true, nullptr);
    message.setProperty (Ids::midiMessageChannel, 3, nullptr);
    VorelTest::runMessageLoopUntilIdle (100);
    loopback->clearSentEvents();

    keyboard.getKeyboardState().noteOn (1, 60, 1.0f);
    keyboard.getKeyboardState().noteOff (1, 60, 0.0f);
    loopback->waitUntilDelivered();

    juce::StringArray sent;
    for (const auto& event : loopback->getSentEvents (loopName))
        sent.add (juce::String::toHexString (event.message.getRawData(), event.message.getRawDataSize()));
    EXPECT_EQ (juce::String ("92 3c 7f | 82 3c 00"), sent.joinIntoString (" | "));

    capture.take();

    // Played elsewhere on the keyboard's channel: the keyboard shows only the notes played on it.
    const auto upColour = keyColour (keyboard, 64);
    loopback->clearSentEvents();
    loopback->deliverNow (loopName, juce::MidiMessage::noteOn (3, 64, (juce::uint8) 90));
    loopback->deliverNow (loopName, juce::MidiMessage::noteOff (3, 64));
    VorelTest::runMessageLoopUntilIdle (200);
    EXPECT_FALSE (keyboard.getKeyboardState().isNoteOnForChannels (0xffff, 64));
    EXPECT_TRUE (CanvasTest::near (upColour, keyColour (keyboard, 64), 4));

    loopback->waitUntilDelivered();
    EXPECT_TRUE (loopback->getSentEvents (loopName).isEmpty()) << "received notes are not played";
    EXPECT_EQ (juce::String(), capture.take().joinIntoString (" | "));

    panel.setProperty (Ids::panelMidiInputDevice, "-- None", false);
    panel.setProperty (Ids::panelMidiOutputDevice, "-- None", false);
}

// The MIDI input thread merges received values into the keyboard's output message under the
// modulator's lock while keys rewrite that message's type and number: both sides take the lock,
// so the message is never torn (the suite runs under ThreadSanitizer too).
TEST (ComponentKeyboardStress, KeysAndTheInputThreadShareTheOutputMessage)
{
    CanvasTest::SendingCanvas canvas;
    auto& keyboard = canvas.make<VorelMidiKeyboard> (Ids::uiMidiKeyboard);
    auto& processor = keyboard.getOwner().getProcessor();
    std::atomic<bool> stop { false };

    std::thread input ([&]
    {
        const VorelMidiMessage received (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 77));

        while (! stop.load())
            processor.mergeMidiData (received, changedByMidiIn);
    });

    for (int i = 0; i < 2000; ++i)
    {
        keyboard.getKeyboardState().noteOn (1, 36 + i % 48, 0.5f);
        keyboard.getKeyboardState().noteOff (1, 36 + i % 48, 0.0f);
    }

    stop = true;
    input.join();

    const auto type = keyboard.getOwner().getMidiMessage()->getType();
    EXPECT_TRUE (type == VorelMidiMessageType::NoteOn || type == VorelMidiMessageType::NoteOff);
    EXPECT_EQ (1, keyboard.getOwner().getMidiMessage()->getMidiMessageArray().size());
    canvas.capture.take();
}
