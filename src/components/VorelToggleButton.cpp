/*
 * Keeps the framework button's on or off state, the modulator's value and a two-entry value map in
 * step. A user's click reaches buttonClicked after the button has flipped, and goes on through
 * setComponentValue to the processor. A mapped number comes in through setComponentMidiValue,
 * which first turns it into an entry's position. Changed properties are carried to the button and
 * the map by valueTreePropertyChanged.
 */
#include "components/VorelToggleButton.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelToggleButton::VorelToggleButton (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    button.setName ("vorelButton");
    button.setBufferedToImage (true);
    button.addListener (this);
    addAndMakeVisibleChild (&button);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiButtonTextColourOn, "0xff000000");
    set (Ids::uiToggleButtonFocusOutline, "0x00000000");
    set (Ids::uiToggleButtonText, "Button");
    set (Ids::uiButtonTrueValue, 1);
    set (Ids::uiButtonFalseValue, 0);
    set (Ids::uiButtonColourOff, "0xff0000ff");

    // The range covers the map's two positions, 0 and 1, whatever numbers the true and false
    // values hold.
    owner.setProperty (Ids::modulatorMax, 1, false);
    owner.setProperty (Ids::modulatorMin, 0, false);

    setSize (88, 32);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelToggleButton::~VorelToggleButton()
{
    componentTree.removeListener (this);
    button.removeListener (this);
}

//==============================================================================
void VorelToggleButton::setComponentValue (double newValue, bool sendChangeMessage)
{
    // NaN and infinity stop here, as neither can be cast to an int below.
    if (! std::isfinite (newValue))
        return;

    canvasOwner.checkCanvasRadioGroup (this, button.getToggleState());

    // Set without a notification: a notifying change would come back through buttonClicked and
    // send the value again.
    if (button.getClickingTogglesState())
        button.setToggleState (newValue != 0.0, juce::dontSendNotification);

    // The limit keeps the cast within the range of int: 5e12 becomes 1000000000.
    if (sendChangeMessage)
        owner.getProcessor().setValue ((int) juce::jlimit (-1.0e9, 1.0e9, newValue), changedByGUI, true, false);
}

void VorelToggleButton::setComponentMidiValue (int newValue, bool sendChangeMessage)
{
    // A number that neither state carries says nothing about on or off: the toggle stays as it is.
    const int index = valueMap.getIndexForValue (newValue);

    // With a false value of 0 and a true value of 127, 127 gives index 1 and turns the toggle on,
    // while 64 gives a negative index and ends here.
    if (index < 0)
        return;

    canvasOwner.checkCanvasRadioGroup (this, button.getToggleState());

    if (button.getClickingTogglesState())
        button.setToggleState (index != 0, juce::dontSendNotification);

    // The modulator's value is the entry's position; the processor maps it back to the number.
    if (sendChangeMessage)
        owner.getProcessor().setValue (index, changedByGUI, true, false);
}

double VorelToggleButton::getComponentValue()           { return button.getToggleState() ? 1.0 : 0.0; }
int VorelToggleButton::getComponentMidiValue()          { return valueMap.getMappedValue (button.getToggleState() ? 1 : 0); }
bool VorelToggleButton::getToggleState() const          { return button.getToggleState(); }
// The click is posted as a message, so the state changes after this call has returned.
void VorelToggleButton::click()                         { button.triggerClick(); }

void VorelToggleButton::setToggleState (bool state, bool notify)
{
    // With notify, a state that really changes calls buttonClicked, so the value is sent as for a
    // click; without it only the button changes.
    button.setToggleState (state, notify ? juce::sendNotification : juce::dontSendNotification);
}

void VorelToggleButton::buttonClicked (juce::Button* clicked)
{
    // A true answer from handOverButtonClick ends the click here, before a value is sent.
    if (handOverButtonClick (*this, button) || clicked != &button)
        return;

    setComponentValue (button.getToggleState() ? 1.0 : 0.0, true);
}

void VorelToggleButton::resized()
{
    VorelComponent::resized();
    button.setBounds (getLocalBounds());
}

//==============================================================================
void VorelToggleButton::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto colourOf = [this] (const juce::Identifier& id)
    {
        return VorelComponent::colourFromText (componentTree.getProperty (id).toString());
    };

    if (property == Ids::componentRadioGroupId)
    {
        // The toggle goes off without a notification before the base handles the new group id, so
        // no value is sent for it.
        button.setToggleState (false, juce::dontSendNotification);
        VorelComponent::valueTreePropertyChanged (tree, property);
    }
    else if (property == Ids::uiButtonTextColourOn || property == Ids::uiButtonColourOff)
    {
        button.setColour (juce::ToggleButton::textColourId, colourOf (Ids::uiButtonTextColourOn));
        button.setColour (juce::TextButton::buttonColourId, colourOf (Ids::uiButtonColourOff));
    }
    else if (property == Ids::uiToggleButtonText)
    {
        button.setButtonText (tree.getProperty (property).toString());
    }
    else if (property == Ids::uiButtonTrueValue || property == Ids::uiButtonFalseValue)
    {
        // Both entries are written whichever value changed, and the processor then gets the map.
        // Position 0 is off and 1 is on, the order that the MIDI value methods rely on.
        valueMap.setPair (0, (int) componentTree.getProperty (Ids::uiButtonFalseValue), {});
        valueMap.setPair (1, (int) componentTree.getProperty (Ids::uiButtonTrueValue), {});
        owner.getProcessor().setValueMap (valueMap);
    }
    else if (property == Ids::uiToggleButtonFocusOutline)
    {
        button.setColour (juce::TextEditor::focusedOutlineColourId, colourOf (Ids::uiToggleButtonFocusOutline));
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    if (! restoring)
        resized();
}
