#pragma once

#include "core/VorelFramework.h"

// A note beside the settings file naming the panel the program is loading, there only while the load
// lasts. A load that takes the program down leaves it behind, so that the next start asks before it
// opens that panel again instead of crashing the same way at every start. The note is written in
// full before the load begins (a crash loses nothing the process wrote) and removed when it ends.
// Message thread.
class VorelPanelLoadNote
{
public:
    // Notes the panel of that saved tree (its name, uid and file) in the folder.
    VorelPanelLoadNote (const juce::File& folder, const juce::ValueTree& panelState);
    ~VorelPanelLoadNote();

    static constexpr const char* fileName = ".vorel_panel_loading";

    // The note an earlier run left in the folder, removed as it is read: the panel whose load did not
    // end; invalid when there is none (or it is not one this program wrote).
    static juce::ValueTree takeLeftBehind (const juce::File& folder);

    // Whether the note names the panel of that saved tree: by uid where both have one, else by file
    // and name.
    static bool names (const juce::ValueTree& note, const juce::ValueTree& panelState);

    // The question asked before such a panel opens again.
    static juce::String describe (const juce::ValueTree& note);

private:
    juce::File file;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelLoadNote)
};
