#pragma once

#include "core/VorelFramework.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

// Drives real top-level windows of other processes on the test display, as a window manager
// or a user would: find one by its title, ask it to close, take a screenshot.
namespace VorelTest
{
    struct XWindowDriver
    {
        XWindowDriver();
        ~XWindowDriver();

        bool hasDisplay() const;

        // The first top-level window whose title contains the text (and, for a process id other than
        // 0, that belongs to that process); 0 when none.
        unsigned long findWindow (const juce::String& titlePart, int processId = 0) const;
        bool waitForWindow (const juce::String& titlePart, int timeoutMs, unsigned long& window,
                            int processId = 0) const;

        // The process that owns the window, as the framework records it on the window; 0 when unknown.
        int getProcessId (unsigned long window) const;
        juce::String getTitle (unsigned long window) const;

        // Sends WM_DELETE_WINDOW, as the title bar's close button would.
        bool requestClose (unsigned long window) const;

        // Whether the window is mapped and viewable: a window that is only hidden is still found by
        // its title. A wait for it to be shown, or hidden.
        bool isShown (unsigned long window) const;
        bool waitForShown (unsigned long window, bool shown, int timeoutMs) const;

        // The window's bounds on the screen; empty when it is gone.
        juce::Rectangle<int> getScreenBounds (unsigned long window) const;

        // A left click at a point relative to the window's top-left corner, as a user's mouse would.
        bool click (unsigned long window, juce::Point<int> position) const;

        // The mouse as a user moves it: to a point relative to the window's top-left corner, the left
        // button pressed or let go where the mouse is, a drag in steps with the button held, and
        // notches of the wheel (positive: up, away from the user).
        bool moveMouse (unsigned long window, juce::Point<int> position) const;
        bool setButton (bool down) const;
        bool drag (unsigned long window, juce::Point<int> from, juce::Point<int> to, int steps = 8) const;
        bool scrollWheel (unsigned long window, juce::Point<int> position, int notches) const;
        // A click of the right button, which opens context menus.
        bool rightClick (unsigned long window, juce::Point<int> position) const;

        // Whether the keyboard focus is on the window or one of its children, and a wait for it: a
        // window just mapped may not have the keyboard yet.
        bool hasKeyboardFocus (unsigned long window) const;
        bool waitForKeyboardFocus (unsigned long window, int timeoutMs) const;
        // The top-level window that holds the keyboard focus; 0 when none does.
        unsigned long getFocusedWindow() const;

        // The first shown top-level window of the process that a window manager does not manage (a
        // pop-up menu, a tooltip); 0 when none. A wait for one to be shown, or for none to be.
        unsigned long findPopup (int processId) const;
        bool waitForPopup (int processId, bool shown, int timeoutMs) const;

        // Moves the window's top-left corner to a point of the screen, as a user dragging its title would.
        bool moveWindow (unsigned long window, juce::Point<int> topLeft) const;

        // Presses and releases a key (an X key symbol such as XK_z), with Control held when asked,
        // at the window that has the keyboard focus.
        bool pressKey (unsigned long keySymbol, bool withControl) const;
        // A key pressed or let go and left so, as a modifier held through a drag.
        bool setKey (unsigned long keySymbol, bool down) const;

        // Types printable ASCII text key by key (with Shift where the keyboard needs it), at the window
        // that has the keyboard focus.
        bool typeText (const juce::String& text) const;

        // The whole screen as an image.
        juce::Image grabScreen() const;

    private:
        void* display = nullptr;
    };
}

// Ends a display test that has no display with a failure: a skip would count as a pass. For a test
// body or SetUp.
#define VOREL_REQUIRE_DISPLAY(driver) \
    if ((driver).hasDisplay()) {} \
    else \
        FAIL() << "no display (DISPLAY is \"" << juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}) << "\"): tools/test starts one"
