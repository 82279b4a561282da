/*
 * Turns key presses into X key events and sends them to a window found by its title. The first
 * tests need no X server: they compare the event list from getKeyEvents directly, or send to a
 * display that does not exist to see which error comes first. The NativeKeysGui tests need a real
 * display; there this process opens its own window, sends a key to it and runs the message loop
 * until the key comes back through keyPressed.
 */
#include "native/VorelLinux.h"
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#undef KeyPress   // Xlib's event type, not the framework's class

namespace
{
    using Event = VorelX11KeySender::KeyEvent;

    // These two keep the expected lists short; the flag is true for a press and false for a
    // release.
    Event down (juce::uint32 symbol) { return { symbol, true }; }
    Event up (juce::uint32 symbol)   { return { symbol, false }; }

    // No X server listens on this display.
    const char* const missingDisplay = ":64999";
}

// What goes out for a key press, in order: modifiers down as Control, Alt, Shift; the key down and
// up; the modifiers up in the same order.
TEST (NativeKeys, AKeyPressBecomesItsKeyEventsInOrder)
{
    using M = juce::ModifierKeys;

    struct Case
    {
        const char* name;
        juce::KeyPress key;
        std::vector<Event> events;
    };

    // The symbol follows the key code's own letter case, not Shift: 'z' with Shift still sends
    // XK_z. Latin-1 characters use their code as the symbol, so 0xe9 is XK_eacute, while other
    // characters add 0x01000000 to the code point, so 0x20ac becomes 0x010020ac.
    const Case cases[] = {
        { "ctrl+shift+A", juce::KeyPress ('A', M::ctrlModifier | M::shiftModifier, 0),
          { down (XK_Control_L), down (XK_Shift_L), down (XK_A), up (XK_A), up (XK_Control_L), up (XK_Shift_L) } },
        { "ctrl+alt+shift+z", juce::KeyPress ('z', M::ctrlModifier | M::altModifier | M::shiftModifier, 0),
          { down (XK_Control_L), down (XK_Alt_L), down (XK_Shift_L), down (XK_z), up (XK_z),
            up (XK_Control_L), up (XK_Alt_L), up (XK_Shift_L) } },
        { "a", juce::KeyPress ('a'), { down (XK_a), up (XK_a) } },
        { "alt+F5", juce::KeyPress (juce::KeyPress::F5Key, M::altModifier, 0),
          { down (XK_Alt_L), down (XK_F5), up (XK_F5), up (XK_Alt_L) } },
        { "return", juce::KeyPress (juce::KeyPress::returnKey), { down (XK_Return), up (XK_Return) } },
        { "escape", juce::KeyPress (juce::KeyPress::escapeKey), { down (XK_Escape), up (XK_Escape) } },
        { "tab", juce::KeyPress (juce::KeyPress::tabKey), { down (XK_Tab), up (XK_Tab) } },
        { "backspace", juce::KeyPress (juce::KeyPress::backspaceKey), { down (XK_BackSpace), up (XK_BackSpace) } },
        { "space", juce::KeyPress (juce::KeyPress::spaceKey), { down (XK_space), up (XK_space) } },
        { "left", juce::KeyPress (juce::KeyPress::leftKey), { down (XK_Left), up (XK_Left) } },
        { "delete", juce::KeyPress (juce::KeyPress::deleteKey), { down (XK_Delete), up (XK_Delete) } },
        { "keypad 7", juce::KeyPress (juce::KeyPress::numberPad7), { down (XK_KP_7), up (XK_KP_7) } },
        { "e acute", juce::KeyPress (0xe9), { down (XK_eacute), up (XK_eacute) } },
        { "euro sign", juce::KeyPress (0x20ac), { down (0x010020ac), up (0x010020ac) } },
    };

    for (auto& c : cases)
    {
        std::vector<Event> events;
        ASSERT_TRUE (VorelLinux::getKeyEvents (c.key, events)) << c.name;
        EXPECT_EQ (events, c.events) << c.name;
    }

    // Starts with one event in it, so the checks below show that a refused key also clears what
    // the caller passed in.
    std::vector<Event> events { down (XK_a) };
    for (auto key : { juce::KeyPress (juce::KeyPress::playKey), juce::KeyPress (0x7f), juce::KeyPress (0x01) })
    {
        EXPECT_FALSE (VorelLinux::getKeyEvents (key, events)) << key.getKeyCode();
        EXPECT_TRUE (events.empty());
    }
}

TEST (NativeKeys, WithoutADisplayTheTargetWindowIsNotFound)
{
    VorelLinux native;
    native.setDisplayName (missingDisplay);
    const juce::KeyPress key ('A', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);

    // A display that cannot be opened is reported the same way as a window that is not found.
    EXPECT_EQ (native.sendKeyPressEvent (key, "Some Synth Editor").getErrorMessage(),
               "Can't find target window: Some Synth Editor");
    // Without a title the message simply ends after the colon and space.
    EXPECT_EQ (native.sendKeyPressEvent (key).getErrorMessage(), "Can't find target window: ");
}

// The display is missing here as well, so getting the key error rather than the window error
// proves that the key is checked first.
TEST (NativeKeys, AKeyWithoutASymbolIsRefusedBeforeAnythingIsSent)
{
    VorelLinux native;
    native.setDisplayName (missingDisplay);
    const auto result = native.sendKeyPressEvent (juce::KeyPress (juce::KeyPress::playKey), "x");
    EXPECT_TRUE (result.failed());
    EXPECT_TRUE (result.getErrorMessage().startsWith ("Can't send key press: "));
}

namespace
{
    // A top-level window of this process that records the keys it gets.
    struct KeyTarget : public juce::Component
    {
        // The order matters: the name is set before the native window is made so that it can be
        // found by title, and focus can only be taken once the component is on the desktop and
        // visible.
        explicit KeyTarget (const juce::String& title)
        {
            setName (title);
            setWantsKeyboardFocus (true);
            setBounds (100, 100, 300, 200);
            addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            setVisible (true);
            toFront (true);
            grabKeyboardFocus();
        }

        // Takes the native window down while this is still a KeyTarget, before its members are
        // destroyed.
        ~KeyTarget() override { removeFromDesktop(); }

        // Returning true marks the key as used, so it is not offered to other components.
        bool keyPressed (const juce::KeyPress& key) override
        {
            keys.add (key);
            return true;
        }

        juce::Array<juce::KeyPress> keys;
    };
}

TEST (NativeKeysGui, AWindowNoTitleContainsIsNotFound)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    VorelLinux native;
    // A fresh random id makes sure that no open window happens to match.
    const auto title = "No window is called " + juce::Uuid().toString();
    EXPECT_EQ (native.sendKeyPressEvent (juce::KeyPress ('A'), title).getErrorMessage(),
               "Can't find target window: " + title);
}

TEST (NativeKeysGui, TheKeyWithItsModifiersReachesTheWindowWhoseTitleContainsTheText)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    // Only this part of the title is searched for; the words around it show that a partial match
    // is enough.
    const auto tag = juce::Uuid().toString().substring (0, 12);
    KeyTarget target ("Key target " + tag + " window");
    unsigned long window = 0;
    // The window appears only after the loop has handled some events, so the search is repeated
    // until it gives a non-zero id.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return (window = x.findWindow (tag)) != 0; }, 10000));
    // Lets the pending window and focus events finish before the key is sent.
    VorelTest::runMessageLoopUntilIdle();

    VorelLinux native;
    const juce::KeyPress key ('A', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
    const auto sent = native.sendKeyPressEvent (key, tag);
    ASSERT_TRUE (sent.wasOk()) << sent.getErrorMessage();

    // The key arrives as an event for this same process, so nothing is recorded until the message
    // loop runs.
    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! target.keys.isEmpty(); }, 10000));
    const auto got = target.keys.getFirst();
    // The key code may come back as either letter case, so both sides are compared in upper case.
    EXPECT_EQ (juce::CharacterFunctions::toUpperCase ((juce::juce_wchar) got.getKeyCode()), (juce::juce_wchar) 'A');
    EXPECT_TRUE (got.getModifiers().isCtrlDown());
    EXPECT_TRUE (got.getModifiers().isShiftDown());
    EXPECT_FALSE (got.getModifiers().isAltDown());

    // Every key sent down was also released.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([] {
        // Asks for the present state of the keyboard instead of the state stored with the last
        // event, so a modifier still held down would show.
        return ! juce::ModifierKeys::getCurrentModifiersRealtime().isAnyModifierKeyDown();
    }, 5000));
    // Checked after the wait above, so a repeated key would have had time to arrive.
    EXPECT_EQ (target.keys.size(), 1);
}
