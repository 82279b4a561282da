#pragma once

#include "components/VorelComponent.h"

// A picture (uiImage): the panel resource that uiImageResource names, stretched over the control's
// area, or a red "Invalid Resource" notice while there is none. A static control: its modulator
// neither sends nor is exported. Message thread.
class VorelImage : public VorelComponent
{
public:
    VorelImage (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelImage() override;

    void setComponentValue (double, bool) override          {}
    double getComponentValue() override                     { return 1.0; }
    double getComponentMaxValue() override                  { return 1.0; }
    int getComponentMidiValue() override                    { return 1; }
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;

    // Looks the resource up again by its name.
    void reloadImage();
    const juce::Image& getImage() const                     { return image; }

    void paint (juce::Graphics& g) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    juce::Image image;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImage)
};
