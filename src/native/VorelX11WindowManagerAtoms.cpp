#include "native/VorelX11WindowManagerAtoms.h"

// After the framework's headers: Xlib defines macros (KeyPress, None, Bool...) that clash with its names.
#include <X11/Xlib.h>

namespace
{
    ::Display* asDisplay (void* display)    { return static_cast<::Display*> (display); }
}

const juce::StringArray& VorelX11WindowManagerAtoms::getNames()
{
    // Those the framework uses only when they exist, and a window manager makes: no others, so that
    // the framework does not read hints (work area, frame sizes) that nobody provides.
    static const juce::StringArray names { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                           "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                           "_NET_WM_STATE_HIDDEN" };
    return names;
}

VorelX11WindowManagerAtoms::VorelX11WindowManagerAtoms (const juce::String& displayName)
{
    display = XOpenDisplay (displayName.isEmpty() ? nullptr : displayName.toRawUTF8());

    if (display == nullptr)
        return;

    for (const auto& name : getNames())
        XInternAtom (asDisplay (display), name.toRawUTF8(), False);

    XSync (asDisplay (display), False);
}

VorelX11WindowManagerAtoms::~VorelX11WindowManagerAtoms()
{
    if (display != nullptr)
        XCloseDisplay (asDisplay (display));
}
