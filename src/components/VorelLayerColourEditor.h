#pragma once

#include "core/VorelFramework.h"

// A swatch of one colour that opens a colour selector when clicked and broadcasts a change for each
// colour picked there. Message thread.
class VorelLayerColourEditor : public juce::Component,
                               public juce::ChangeBroadcaster,
                               private juce::ChangeListener
{
public:
    explicit VorelLayerColourEditor (juce::ChangeListener* listener);
    ~VorelLayerColourEditor() override;

    juce::Colour getColour() const                      { return colour; }
    // Shows the colour; with notify the listeners hear of it as of a pick.
    void setColour (juce::Colour newColour, bool notify);
    void refresh()                                      { repaint(); }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    juce::Colour colour { juce::Colours::black };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLayerColourEditor)
};
