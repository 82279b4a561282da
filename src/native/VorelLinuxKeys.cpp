#include "native/VorelLinux.h"

#include <X11/keysym.h>

bool VorelLinux::getKeyEvents (const juce::KeyPress& key, std::vector<VorelX11KeySender::KeyEvent>& events)
{
    events.clear();

    // The framework's key codes on X: special keys are the low byte of their X key symbol with
    // this flag, the others are characters (four of them the low byte of their key symbol).
    constexpr int extendedKey = 0x10000000;
    const int code = key.getKeyCode();
    juce::uint32 symbol = 0;

    if ((code & extendedKey) != 0)
    {
        const int low = code & ~extendedKey;
        if (low < 0 || low > 0xff)
            return false;   // media keys: no key symbol of their own
        symbol = 0xff00u | (juce::uint32) low;
    }
    else
    {
        switch (code)
        {
            case 0x08:  symbol = XK_BackSpace; break;
            case 0x09:  symbol = XK_Tab; break;
            case 0x0d:  symbol = XK_Return; break;
            case 0x1b:  symbol = XK_Escape; break;
            default:
                if ((code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff))
                    symbol = (juce::uint32) code;                  // Latin-1 symbols are the character
                else if (code > 0xff && code <= 0x10ffff)
                    symbol = 0x01000000u | (juce::uint32) code;    // any other character
                else
                    return false;
        }
    }

    const auto mods = key.getModifiers();
    std::vector<juce::uint32> held;
    if (mods.isCtrlDown())  held.push_back (XK_Control_L);
    if (mods.isAltDown())   held.push_back (XK_Alt_L);
    if (mods.isShiftDown()) held.push_back (XK_Shift_L);

    for (auto m : held)
        events.push_back ({ m, true });

    events.push_back ({ symbol, true });
    events.push_back ({ symbol, false });

    for (auto m : held)
        events.push_back ({ m, false });

    return true;
}

juce::Result VorelLinux::sendKeyPressEvent (const juce::KeyPress& key, const juce::String& windowTitle)
{
    std::vector<VorelX11KeySender::KeyEvent> events;
    if (! getKeyEvents (key, events))
        return juce::Result::fail ("Can't send key press: " + key.getTextDescription().quoted()
                                   + " has no key symbol");

    return VorelX11KeySender::send (displayName, windowTitle, events);
}

juce::Result VorelLinux::sendKeyPressEvent (const juce::KeyPress& key)
{
    return sendKeyPressEvent (key, {});
}
