#pragma once

#include "core/VorelFramework.h"
#include "core/VorelChildWindowContent.h"

class VorelPanel;

// The window types of a panel's tool windows.
enum VorelPanelWindowType
{
    LuaConsole      = 0,
    LuaMethodEditor = 1,
    ModulatorList   = 2,
    LayerEditor     = 3,
    MidiSettings    = 5
};

// A panel's tool windows, at most one of each type, with their saved positions and content states
// in the uiWindowManager tree (part of the panel tree, so saved with the panel). Message thread.
class VorelPanelWindowManager
{
public:
    explicit VorelPanelWindowManager (VorelPanel& owner);
    ~VorelPanelWindowManager();

    juce::ValueTree getManagerTree() const          { return managerTree; }

    // The content of the open window of that type, or null when it is not open.
    VorelChildWindowContent* getContent (VorelPanelWindowType type) const;

    // Whether a window of the type can be made: none of the panel's tool windows exists in this
    // program yet, so the commands that open them stay disabled.
    bool canCreate (VorelPanelWindowType type) const;

    // Opens the window of the type when it can be made, and shows it when asked.
    void showAndBringToFront (VorelPanelWindowType type, bool show);

private:
    VorelPanel& panel;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelWindowManager)
};
