/*
 * Answers for a widget from two sources: values come from the value map's current entry, the
 * toggle state and text from the framework button. A click by the mouse, by click() or by the
 * repeat timer ends in buttonClicked, which steps the map on. The timer stops itself once the
 * mouse no longer holds the button.
 */
#include "components/VorelValueMapButton.h"
#include "components/VorelComponentHelpers.h"

// The button is not built yet while this base is, so its reference may only be stored here, not
// called.
VorelValueMapButton::VorelValueMapButton (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse,
                                          juce::Button& shownButtonToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse), shownButton (shownButtonToUse)
{
}

double VorelValueMapButton::getComponentValue()             { return valueMap.getCurrentNonMappedValue(); }
// The highest position, not the number of entries: 4 entries give 3.
double VorelValueMapButton::getComponentMaxValue()          { return valueMap.getNumValues() - 1; }
int VorelValueMapButton::getComponentMidiValue()            { return valueMap.getCurrentMappedValue(); }
juce::String VorelValueMapButton::getComponentText()        { return shownButton.getButtonText(); }
bool VorelValueMapButton::getToggleState() const            { return shownButton.getToggleState(); }
bool VorelValueMapButton::isToggleButton() const            { return shownButton.getClickingTogglesState(); }
void VorelValueMapButton::click()                           { shownButton.triggerClick(); }

void VorelValueMapButton::setToggleState (bool state, bool notify)
{
    shownButton.setToggleState (state, notify ? juce::sendNotification : juce::dontSendNotification);
}

void VorelValueMapButton::buttonClicked (juce::Button* clicked)
{
    if (handOverButtonClick (*this, shownButton) || clicked != &shownButton)
        return;

    stepButtonToNextEntry (*this, valueMap, shownButton);
}

void VorelValueMapButton::timerCallback()
{
    if (isMouseHeldOver (shownButton))
        shownButton.triggerClick();
    else
        stopTimer();
}

void VorelValueMapButton::resized()
{
    VorelComponent::resized();
    shownButton.setBounds (getUsableRect());
}
