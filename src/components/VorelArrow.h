#pragma once

#include "components/VorelComponent.h"

// An arrow outline (uiArrow) pointing up, down, left or right across the whole control, turned by a
// free angle about its centre; everything is read from the tree when it paints. A static control:
// its modulator neither sends nor is exported. Message thread.
class VorelArrow : public VorelComponent
{
public:
    VorelArrow (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelArrow() override;

    void setComponentValue (double, bool) override          {}
    double getComponentValue() override                     { return 1.0; }
    double getComponentMaxValue() override                  { return 1.0; }
    int getComponentMidiValue() override                    { return 1; }
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    // The arrow's path before its rotation: empty for an orientation outside 0 to 3.
    juce::Path getArrowPath() const;

    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelArrow)
};
