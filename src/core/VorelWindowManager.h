#pragma once

#include "core/VorelFramework.h"

class VorelChildWindow;

// What a tool window tells the window manager that made it: it moved or was resized, or the user
// closed it and its content agreed. The manager-level and the panel-level window managers implement
// it; it lives here so that the child windows need not know them. Message thread.
class VorelWindowManager
{
public:
    virtual ~VorelWindowManager() = default;

    virtual void windowChanged (VorelChildWindow* window) = 0;
    virtual void windowClosed (VorelChildWindow* window) = 0;

    // Runs a modal dialog with the content (400 x 500 for a missing width or height) centred on the
    // component, and returns its result. The caller keeps the content.
    static int showModalDialog (const juce::String& title, juce::Component* content, bool resizable,
                                juce::Component* centreAround);
};
