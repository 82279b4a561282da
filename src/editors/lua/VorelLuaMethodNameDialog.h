#pragma once

#include "core/VorelFramework.h"

// The small modal dialogs that ask for a method or group name: an alert window with its fields and
// "OK" (Return, 1) and "Cancel" (Escape, 0), run through the dialog service. The first text field
// has the keyboard focus with its text selected, so that typing replaces the proposed name.
// Message thread.
class VorelLuaMethodNameDialog
{
public:
    VorelLuaMethodNameDialog (const juce::String& title, const juce::String& message,
                              juce::AlertWindow::AlertIconType icon, juce::Component* associated);

    juce::AlertWindow& getWindow()                  { return window; }

    // Adds the buttons and runs the window: 1 for "OK", 0 for "Cancel".
    int run();

private:
    juce::AlertWindow window;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodNameDialog)
};
