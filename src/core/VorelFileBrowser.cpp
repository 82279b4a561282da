#include "core/VorelFileBrowser.h"

void VorelFileBrowser::selectionChanged()
{
    const auto highlighted = getHighlightedFile();

    // The name box tells of its focus loss after the focus has moved: to the list, the user picks
    // from it and its highlighted name goes into the box, as the framework does.
    auto* list = dynamic_cast<juce::Component*> (getDisplayComponent());
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool focusInList = list != nullptr && focused != nullptr && (focused == list || list->isParentOf (focused));

    // Otherwise, with the list as it was, the box keeps what the user typed (each keystroke told the
    // dialog).
    if (highlighted == lastHighlighted && ! focusInList)
        return;

    lastHighlighted = highlighted;
    juce::FileBrowserComponent::selectionChanged();
}
