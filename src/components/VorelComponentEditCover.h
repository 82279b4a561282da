#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// A transparent child over a value component's own controls that takes the mouse while the panel is
// in edit mode: the press that selects or moves the component reaches the canvas (which listens to
// the component and its children) without moving a thumb, pressing a button or opening a list, so
// what the component shows and its modulator stay as they are. Outside edit mode no point hits it.
// It follows its component's size and lies under the selection frame. Message thread.
class VorelComponentEditCover : public juce::Component
{
public:
    explicit VorelComponentEditCover (VorelComponent& owner);

    bool hitTest (int x, int y) override;
    void parentSizeChanged() override;

private:
    VorelComponent& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComponentEditCover)
};
