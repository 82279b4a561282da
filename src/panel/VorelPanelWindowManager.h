#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"
#include "core/VorelWindowManager.h"
#include "panel/VorelPanelToolWindow.h"
#include <vector>

class VorelPanel;

// The window types of a panel's tool windows (also their contents' types).
enum VorelPanelWindowType
{
    LuaConsole      = 0,
    LuaMethodEditor = 1,
    ModulatorList   = 2,
    LayerEditor     = 3,
    MIDILibrary     = 4,
    MidiSettings    = 5
};

// A panel's tool windows, at most one of each type, with their saved positions and content states
// in the uiWindowManager tree (part of the panel tree, so saved with the panel). The windows and their
// contents live above the panel: the panel's owner makes them. Message thread.
class VorelPanelWindowManager : public VorelWindowManager
{
public:
    explicit VorelPanelWindowManager (VorelPanel& owner);
    ~VorelPanelWindowManager() override;

    static juce::String getWindowName (int type);

    juce::ValueTree getManagerTree() const          { return managerTree; }

    // Whether a window of the type can be made: the program has a content for it.
    bool canCreate (VorelPanelWindowType type) const;
    bool isCreated (VorelPanelWindowType type) const;
    int getNumWindows() const                       { return (int) windows.size(); }

    // Makes the window with its content; null when one of the type exists or none can be made.
    VorelChildWindow* createWindow (VorelPanelWindowType type);

    // Makes the window and gives it its saved place (the given state, else the stored one) and its
    // content its saved state; a window with no saved place is centred.
    void openWindow (VorelPanelWindowType type, const juce::String& state);

    // The window of the type, opened when needed; null when none can be made.
    VorelChildWindow* getWindow (VorelPanelWindowType type);
    juce::ResizableWindow* getFrameworkWindow (VorelPanelWindowType type) const;

    // The content of the open window of that type, or null when it is not open.
    VorelChildWindowContent* getContent (VorelPanelWindowType type) const;

    // A visible window is closed unless alwaysShow; otherwise it is made visible and brought to the front.
    void toggleWindow (VorelPanelWindowType type, bool alwaysShow);

    // Opens the window of the type when it can be made, and shows it when asked.
    void showAndBringToFront (VorelPanelWindowType type, bool show);

    // Merges a saved uiWindowManager tree into the state tree; opens nothing.
    void restoreState (const juce::ValueTree& savedState);

    void windowChanged (VorelChildWindow* window) override;
    void windowClosed (VorelChildWindow* window) override;
    int getMenuBarHeight() const override;

private:
    const VorelPanelToolWindow* find (int type) const;
    const VorelPanelToolWindow* find (VorelChildWindow* handle) const;
    void removeWindow (VorelChildWindow* handle);

    VorelPanel& panel;
    std::vector<VorelPanelToolWindow> windows;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelWindowManager)
};
