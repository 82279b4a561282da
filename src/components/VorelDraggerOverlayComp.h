#pragma once

#include "core/VorelFramework.h"

// The transparent hand over a panel viewport while the space bar is held: dragging it pans the view
// (to the right shows what lies further left), and the canvas below gets no mouse events meanwhile.
// Message thread.
class VorelDraggerOverlayComp : public juce::Component
{
public:
    explicit VorelDraggerOverlayComp (juce::Viewport& viewportToMove);

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::Point<int> start;
    juce::Viewport& viewport;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelDraggerOverlayComp)
};
