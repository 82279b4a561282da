#pragma once

#include "core/VorelFramework.h"

class VorelManager;

// The manager-level tool windows (MIDI monitor, log viewer, MIDI calculator), with their saved
// positions and content states in the uiWindowManager tree, a child of the manager tree.
// Message thread.
class VorelManagerWindowManager
{
public:
    explicit VorelManagerWindowManager (VorelManager& owner);
    ~VorelManagerWindowManager();

    juce::ValueTree getManagerTree() const          { return managerTree; }

private:
    VorelManager& owner;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelManagerWindowManager)
};
