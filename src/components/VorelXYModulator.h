#pragma once

#include "core/VorelFramework.h"

class VorelXYSurface;

// The draggable point of an XY surface: dragged inside the surface it moves, and every move has the
// surface send the values of its centre. It draws itself from the surface's tree. Message thread.
class VorelXYModulator : public juce::Component
{
public:
    explicit VorelXYModulator (VorelXYSurface& owner);

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent&) override      {}
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override                                 {}
    void moved() override;

private:
    VorelXYSurface& owner;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelXYModulator)
};
