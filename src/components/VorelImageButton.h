#pragma once

#include "components/VorelComponent.h"
#include "components/VorelCustomButtonInternal.h"
#include "midi/VorelValueMap.h"

// The button drawn from the frames of an image resource (uiImageButton): it steps through its value
// map, or toggles, or shows pressed and hover frames, by its mode. Message thread.
class VorelImageButton : public VorelComponent,
                         public juce::SettableTooltipClient,
                         public juce::Button::Listener,
                         private juce::Timer
{
public:
    VorelImageButton (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelImageButton() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    double getComponentValue() override;
    double getComponentMaxValue() override;
    void setComponentMidiValue (int newValue, bool sendChangeMessage) override;
    int getComponentMidiValue() override;
    juce::String getComponentText() override;
    bool getToggleState() const override;
    void setToggleState (bool state, bool notify) override;
    bool isToggleButton() const override;
    void click() override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;
    void customLookAndFeelChanged (juce::LookAndFeel_V2*) override {}

    void resized() override;
    void paint (juce::Graphics&) override {}
    void mouseDown (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    void buttonClicked (juce::Button* clicked) override;
    void buttonStateChanged (juce::Button*) override {}

    VorelValueMap& getValueMap()                            { return valueMap; }
    VorelCustomButtonInternal& getOwnedButton()             { return button; }

private:
    void timerCallback() override;
    void reloadImage();

    juce::Image currentImage;
    VorelValueMap valueMap;
    VorelCustomButtonInternal button { *this };
    bool listensToButton = true;    // addAndMakeVisibleChild listens to the button

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImageButton)
};
