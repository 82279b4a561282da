#pragma once

#include "core/VorelFramework.h"

// The names of the window-manager protocols (WM_PROTOCOLS, WM_DELETE_WINDOW, WM_STATE, _NET_WM_STATE
// and their kin) exist on a display only once some client has made them, which a window manager
// does when it starts. On a display without one (a bare Xvfb, as tools/run starts) the framework
// takes them as missing and asks and sets window properties named by no atom, which the server
// refuses with a BadAtom error every time (and the window announces no close protocol). Made before
// the framework opens the display, on a connection of this object's own that stays open while it
// lives, so that the names outlast a server that forgets them when its last client leaves.
// Message thread.
class VorelX11WindowManagerAtoms
{
public:
    // displayName: empty for $DISPLAY. Without a display it does nothing.
    explicit VorelX11WindowManagerAtoms (const juce::String& displayName = {});
    ~VorelX11WindowManagerAtoms();

    // The names it makes.
    static const juce::StringArray& getNames();

    bool isConnected() const        { return display != nullptr; }

private:
    void* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (VorelX11WindowManagerAtoms)
};
