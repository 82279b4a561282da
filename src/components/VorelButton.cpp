/*
 * Keeps a text button, its value map and its modulator in step. Property changes in the component
 * tree are pushed into the button, the processor's value map or the modulator's range, while
 * setComponentValue shows a value and passes it to the processor only when asked to. Changes that
 * come from the tree or from a text are shown without sending. A mouse press can start the repeat
 * timer and trigger a click of its own.
 */
#include "components/VorelButton.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelButton::VorelButton (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelValueMapButton (ownerToUse, canvasOwnerToUse, button)
{
    button.setBufferedToImage (true);
    button.addListener (this);
    addAndMakeVisibleChild (&button);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        // Without an undo manager, so the defaults do not become steps the user can undo.
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiButtonTrueValue, 1);
    set (Ids::uiButtonFalseValue, 0);
    set (Ids::uiButtonIsToggle, false);
    set (Ids::uiButtonColourOn, "0xff0000ff");
    set (Ids::uiButtonColourOff, "0xff4364ff");
    set (Ids::uiButtonTextColourOn, "0xff000000");
    set (Ids::uiButtonTextColourOff, "0xff454545");
    set (Ids::uiButtonContent, "False\nTrue");
    set (Ids::uiButtonConnectedLeft, false);
    set (Ids::uiButtonConnectedRight, false);
    set (Ids::uiButtonConnectedTop, false);
    set (Ids::uiButtonConnectedBottom, false);
    set (Ids::uiButtonRepeat, false);
    set (Ids::uiButtonRepeatRate, 100);
    set (Ids::uiButtonTriggerOnMouseDown, false);
    set (Ids::componentInternalFunction, "-- None");

    setSize (88, 32);

    // A canvas repaint redraws hundreds of widgets: each keeps its picture until it changes.
    setBufferedToImage (true);
}

VorelButton::~VorelButton()
{
    // The timer stops and both listeners leave while the button still exists, so no late callback
    // finds it half destroyed.
    stopTimer();
    componentTree.removeListener (this);
    button.removeListener (this);
}

//==============================================================================
void VorelButton::setComponentValue (double newValue, bool sendChangeMessage)
{
    // A NaN or an infinity has no int value, so the button keeps what it shows.
    if (! std::isfinite (newValue))
        return;

    // The limits fit in an int, which keeps the cast defined; the fraction is dropped, so 2.7
    // becomes 2.
    const int value = (int) juce::jlimit (-1.0e9, 1.0e9, newValue);
    valueMap.setCurrentNonMappedValue (value);
    button.setButtonText (valueMap.getTextForIndex (value));

    if (button.getClickingTogglesState())
    {
        // A toggle has only two map positions: with a true value of 127, an incoming 127 switches
        // it on and makes the current position 1, while the value sent below is still 127.
        const bool on = newValue == (double) componentTree.getProperty (Ids::uiButtonTrueValue);
        // Silent, so that showing a value is not taken for a click and sent back.
        button.setToggleState (on, juce::dontSendNotification);
        valueMap.setCurrentNonMappedValue (on ? 1 : 0);
    }

    if (sendChangeMessage)
        owner.getProcessor().setValue (value, changedByGUI, true, false);
}

void VorelButton::setComponentText (const juce::String& text)
{
    // The text is looked up in the map and then shown like any other value, without reaching the
    // processor.
    setComponentValue (valueMap.getNonMappedValue (text), false);
}

//==============================================================================
void VorelButton::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the area around the button, or on another child, do not trigger it.
    if ((bool) componentTree.getProperty (Ids::uiButtonTriggerOnMouseDown) && e.eventComponent == &button)
    {
        // A timer that already runs is left alone, so another press does not restart its period.
        // The rate is read here, so a new one counts from the next start of the timer.
        if (! isTimerRunning() && (bool) componentTree.getProperty (Ids::uiButtonRepeat))
            startTimer (repeatPeriodOf (componentTree.getProperty (Ids::uiButtonRepeatRate)));

        // JUCE posts this click as a message, so it is handled after this method has returned.
        button.triggerClick();
    }

    VorelComponent::mouseDown (e);
}

//==============================================================================
void VorelButton::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);
    const auto colourOf = [this] (const juce::Identifier& id)
    {
        return VorelComponent::colourFromText (componentTree.getProperty (id).toString());
    };

    if (property == Ids::uiButtonContent)
    {
        // The processor parses the text first and the button then copies the result, so both work
        // from the same map. The old position may not exist in the new map, so the button goes
        // back to 0 without sending.
        owner.getProcessor().setValueMap (value.toString());
        valueMap.copyFrom (owner.getProcessor().getValueMapCopy());
        setComponentValue (0.0, false);
    }
    else if (property == Ids::uiButtonColourOff || property == Ids::uiButtonColourOn
             || property == Ids::uiButtonTextColourOff || property == Ids::uiButtonTextColourOn)
    {
        // All four are set whichever one changed, so the order in which they arrive does not
        // matter.
        button.setColour (juce::TextButton::buttonColourId, colourOf (Ids::uiButtonColourOff));
        button.setColour (juce::TextButton::buttonOnColourId, colourOf (Ids::uiButtonColourOn));
        button.setColour (juce::TextButton::textColourOffId, colourOf (Ids::uiButtonTextColourOff));
        button.setColour (juce::TextButton::textColourOnId, colourOf (Ids::uiButtonTextColourOn));
    }
    else if (property == Ids::uiButtonIsToggle)
    {
        button.setClickingTogglesState ((bool) value);
    }
    else if (property == Ids::uiButtonConnectedLeft || property == Ids::uiButtonConnectedRight
             || property == Ids::uiButtonConnectedTop || property == Ids::uiButtonConnectedBottom)
    {
        // The button takes its edges as one set of bits that replaces the last, so all four are
        // read again: left and top on give ConnectedOnLeft | ConnectedOnTop.
        const auto flag = [this] (const juce::Identifier& id, int bit) { return (bool) componentTree.getProperty (id) ? bit : 0; };
        button.setConnectedEdges (flag (Ids::uiButtonConnectedLeft, juce::Button::ConnectedOnLeft)
                                  | flag (Ids::uiButtonConnectedRight, juce::Button::ConnectedOnRight)
                                  | flag (Ids::uiButtonConnectedTop, juce::Button::ConnectedOnTop)
                                  | flag (Ids::uiButtonConnectedBottom, juce::Button::ConnectedOnBottom));
    }
    else if (property == Ids::uiButtonTrueValue)
    {
        // The true value is the top of the modulator's range and the false value its bottom: 0 to
        // 1 with the defaults.
        owner.setProperty (Ids::modulatorMax, value, false);
    }
    else if (property == Ids::uiButtonFalseValue)
    {
        owner.setProperty (Ids::modulatorMin, value, false);
    }
    else if (property == Ids::uiButtonRepeat)
    {
        // Switching repeat off ends a running repeat at once; switching it on waits for the next
        // press.
        if (! (bool) value)
            stopTimer();
    }
    else if (property == Ids::uiButtonRepeatRate || property == Ids::uiButtonTriggerOnMouseDown)
    {
        // Read on the next press.
    }
    else
    {
        // Properties not handled above belong to the base class, and the return leaves any layout
        // to it.
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    // While restoring is set, the layout is not redone for each single property.
    if (! restoring)
        resized();
}
