#pragma once

#include "core/VorelFramework.h"

class VorelFileListBox;

// The folder tree of a file list box: the framework's file tree, drawn over the box's own background
// inside its outline. Message thread.
class VorelFileTreeComponent : public juce::FileTreeComponent
{
public:
    VorelFileTreeComponent (juce::DirectoryContentsList& listToShow, VorelFileListBox& owner);

    void paint (juce::Graphics& g) override;

private:
    VorelFileListBox& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFileTreeComponent)
};
