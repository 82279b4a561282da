#pragma once

#include "components/VorelValueMapButton.h"
#include "components/VorelCustomButtonInternal.h"

// The button drawn from the frames of an image resource (uiImageButton): it steps through its value
// map, or toggles, or shows pressed and hover frames, by its mode. Message thread.
class VorelImageButton : public VorelValueMapButton,
                         public juce::SettableTooltipClient
{
public:
    VorelImageButton (VorelModulator& owner, VorelCanvasOwner& canvasOwner);
    ~VorelImageButton() override;

    void setComponentValue (double newValue, bool sendChangeMessage) override;
    void setComponentMidiValue (int newValue, bool sendChangeMessage) override;
    void resourcesChanged (juce::Array<VorelPanelResource*> changed) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    VorelCustomButtonInternal& getOwnedButton()             { return button; }

private:
    void reloadImage();

    juce::Image currentImage;
    VorelCustomButtonInternal button { *this };
    bool listensToButton = true;    // addAndMakeVisibleChild listens to the button

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelImageButton)
};
