#pragma once

#include "core/VorelFramework.h"
#include "core/VorelWindowManager.h"

class VorelManager;
class VorelChildWindow;
class VorelChildWindowContent;

// The manager-level tool windows (MIDI monitor, log viewer, MIDI calculator), at most one of each,
// with their saved positions and content states in the uiWindowManager tree, a child of the manager
// tree, so that a window reopens where it was, also after a restart. Message thread.
class VorelManagerWindowManager : public VorelWindowManager
{
public:
    enum WindowType
    {
        Repository     = 0,
        MidiMonWindow  = 1,
        LogViewer      = 2,
        MIDICalculator = 3
    };

    explicit VorelManagerWindowManager (VorelManager& owner);
    ~VorelManagerWindowManager() override;

    static juce::String getWindowName (int type);

    // Whether a window of the type can be made (only the three tool types have content).
    static bool canCreate (int type)                { return type >= MidiMonWindow && type <= MIDICalculator; }

    bool isCreated (int type) const;
    VorelChildWindow* createWindow (int type);
    void openWindow (int type, const juce::String& state);
    VorelChildWindow* getWindow (int type);
    void showAndBringToFront (int type, bool show);
    int getNumWindows() const                       { return windows.size(); }

    juce::ValueTree getManagerTree() const          { return managerTree; }
    void restoreState (const juce::ValueTree& savedState);

    void windowChanged (VorelChildWindow* window) override;
    void windowClosed (VorelChildWindow* window) override;
    int getMenuBarHeight() const override;

private:
    std::unique_ptr<VorelChildWindowContent> createContent (int type);
    VorelChildWindow* findWindow (int type) const;
    void closeLater (int type);

    VorelManager& owner;
    juce::OwnedArray<VorelChildWindow> windows;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelManagerWindowManager)
};
