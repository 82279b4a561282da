#pragma once

#include "core/VorelFramework.h"

// Gives the keyboard focus to a component of a window that may not hold the system's focus yet, as
// after a click on a menu item: the menu's window took the system's focus at the click, and when
// the window gets it back the framework restores the component that had the keys before the menu
// opened, undoing a focus given meanwhile. Message thread.
namespace VorelKeyboardFocus
{
    void give (juce::Component& component);
}
