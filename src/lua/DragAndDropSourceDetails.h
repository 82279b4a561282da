#pragma once

#include "core/VorelFramework.h"

// The description of a drag-and-drop operation that custom components exchange with scripts.
// A plain value: scripts get copies. Message thread.
struct DragAndDropSourceDetails
{
    DragAndDropSourceDetails() = default;

    DragAndDropSourceDetails (const juce::String& descriptionToUse, juce::Component* source, int x, int y)
        : description (descriptionToUse), sourceComponent (source), localX (x), localY (y)
    {
    }

    DragAndDropSourceDetails (const juce::String& descriptionToUse, const juce::Image& image, int offsetX, int offsetY)
        : description (descriptionToUse), dragImage (image), imageOffsetX (offsetX), imageOffsetY (offsetY)
    {
    }

    explicit DragAndDropSourceDetails (const juce::DragAndDropTarget::SourceDetails& details)
        : description (details.description.toString()),
          sourceComponent (details.sourceComponent.get()),
          localX (details.localPosition.x),
          localY (details.localPosition.y)
    {
    }

    juce::String getDescription() const     { return description; }

    juce::String description;
    juce::Component* sourceComponent = nullptr;     // not owned; null when none
    int localX = -1, localY = -1;
    juce::Image dragImage;
    int imageOffsetX = -1, imageOffsetY = -1;
};
