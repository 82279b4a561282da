#pragma once

#include "core/VorelFramework.h"

// The framework's file browser, but a name the user typed into its file name box stays when the box
// loses the keyboard focus (as it does when the Open button is clicked): the framework's own browser
// then writes the highlighted file's name over it, and the highlighted file is opened instead of the
// one asked for. Message thread.
class VorelFileBrowser : public juce::FileBrowserComponent
{
public:
    using juce::FileBrowserComponent::FileBrowserComponent;

    // The list's selection changed, or the name box lost the focus: the name of the highlighted file
    // goes into the box when the list changed or took the focus, not when the focus went elsewhere.
    void selectionChanged() override;

private:
    juce::File lastHighlighted;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelFileBrowser)
};
