#pragma once

#include "core/VorelFramework.h"

class VorelChildWindow;
class VorelChildWindowContent;

// One tool window of a panel as the program above the panel makes it for the panel's window manager:
// the window, which owns its content; the same window as its notifications name it; its content.
// An empty one (no window) when the program has no content of the type asked for. Message thread.
struct VorelPanelToolWindow
{
    std::unique_ptr<juce::ResizableWindow> window;
    VorelChildWindow* handle = nullptr;
    VorelChildWindowContent* content = nullptr;
};
