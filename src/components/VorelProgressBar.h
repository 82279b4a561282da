#pragma once

#include "components/VorelComponent.h"

// A progress bar (uiProgressBar): the framework's bar showing the component's value from 0 to 1
// as a proportion, any other value (the initial -1 among them) as its busy animation. A static
// control: its modulator neither sends nor is exported. Message thread.
class VorelProgressBar : public VorelComponent
{
public:
    VorelProgressBar (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelProgressBar() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override                     { return progress; }
    double getComponentMaxValue() override                  { return 1.0; }
    int getComponentMidiValue() override;
    juce::String getComponentText() override                { return text; }
    // Shown instead of the percentage; uiProgressBarDisplayPercent is left as it is.
    void setComponentText (const juce::String& newText) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    juce::ProgressBar& getOwnedProgressBar()                { return *progressBar; }

    void resized() override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    // Read by the framework bar on its own timer (message thread). Declared first: the bar reads
    // it as it is built.
    double progress = -1.0;
    juce::String text;
    std::unique_ptr<juce::ProgressBar> progressBar;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelProgressBar)
};
