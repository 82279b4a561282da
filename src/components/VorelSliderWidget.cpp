#include "components/VorelSliderWidget.h"
#include "components/VorelComponentHelpers.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelSliderWidget::VorelSliderWidget (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
}

VorelSliderWidget::~VorelSliderWidget()
{
    slider.removeListener (this);
}

void VorelSliderWidget::showSlider()
{
    addAndMakeVisibleChild (&slider);
    slider.addListener (this);
}

void VorelSliderWidget::restoreState (const juce::ValueTree& savedState)
{
    const VorelSliderInternal::ScopedLookAndFeelHold hold (slider);
    VorelComponent::restoreState (savedState);
}

int VorelSliderWidget::wholeValueOf (double value)
{
    return std::isfinite (value) ? (int) juce::jlimit (-1.0e9, 1.0e9, std::trunc (value)) : 0;
}

void VorelSliderWidget::setSliderValue (double newValue, bool sendChangeMessage)
{
    if (! std::isfinite (newValue))
        return;

    slider.setValue (newValue, juce::dontSendNotification);

    if (sendChangeMessage)
        owner.getProcessor().setValue (wholeValueOf (newValue), changedByGUI, false, false);
}

void VorelSliderWidget::mouseUp (const juce::MouseEvent&)
{
    if ((bool) componentTree.getProperty (Ids::uiSliderSpringMode))
        slider.setValue (finiteOr (componentTree.getProperty (Ids::uiSliderSpringValue), 0.0), juce::sendNotificationSync);
}

void VorelSliderWidget::resized()
{
    if (restoring)
        return;

    VorelComponent::resized();
    slider.setBounds (getUsableRect());
}
