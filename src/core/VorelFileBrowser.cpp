#include "core/VorelFileBrowser.h"

void VorelFileBrowser::selectionChanged()
{
    const auto highlighted = getHighlightedFile();

    // The list did not change: the box keeps what the user typed (each keystroke told the dialog).
    if (highlighted == lastHighlighted)
        return;

    lastHighlighted = highlighted;
    juce::FileBrowserComponent::selectionChanged();
}
