#pragma once

#include "core/VorelFramework.h"
#include <vector>

// Synthetic key input on an X display: finds a top-level window by a part of its title, brings it
// to the front and sends key events to it through the X test extension. Opens its own connection
// for each call and closes it again. Message thread.
class VorelX11KeySender
{
public:
    struct KeyEvent
    {
        juce::uint32 keySymbol = 0;   // an X key symbol (XK_...)
        bool down = true;

        bool operator== (const KeyEvent& other) const { return keySymbol == other.keySymbol && down == other.down; }
    };

    // displayName: empty for $DISPLAY. An empty title takes the top-most top-level window.
    // Fails with "Can't find target window: " and the title when there is no display or no such
    // window; nothing is sent then, nor when a key has no key on the keyboard.
    static juce::Result send (const juce::String& displayName, const juce::String& windowTitle,
                              const std::vector<KeyEvent>& events);
};
