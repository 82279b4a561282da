#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// A panel's resources (images, fonts, audio, text, data), kept in the panel's data folder and
// listed in the panelResources tree, a child of the panel tree. Message thread.
class VorelPanelResourceManager
{
public:
    explicit VorelPanelResourceManager (VorelPanel& owner);
    ~VorelPanelResourceManager();

    juce::ValueTree getManagerTree() const          { return managerTree; }

    // The folder the resources live in: the panel's data folder.
    juce::File getResourcesDirectory() const;

    // Follows a new panelUID: the resources are read again from the panel's data folder.
    void reloadResources();

    int getNumResources() const                     { return 0; }

private:
    VorelPanel& panel;
    juce::ValueTree managerTree;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelResourceManager)
};
