/*
 * Runs an image button whose state is an index into a value map. An index arrives through
 * setComponentValue and a mapped number through setComponentMidiValue; both store the index,
 * update the button's text and toggle state, and send to the modulator's processor only on
 * request. valueTreePropertyChanged reloads the image, renews the map, sets whether clicks toggle,
 * or connects the mouse listener through which mouseDown starts the repeat timer.
 */
#include "components/VorelImageButton.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelImageButton::VorelImageButton (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelValueMapButton (ownerToUse, canvasOwnerToUse, button)
{
    button.addListener (this);
    addAndMakeVisibleChild (&button);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiImageButtonMode, 0);
    set (Ids::uiImageButtonResource, "");
    set (Ids::resourceImageWidth, 32);
    set (Ids::resourceImageHeight, 32);
    set (Ids::resourceImagePaintMode, 36);
    set (Ids::resourceImageOrientation, 1);
    set (Ids::uiImageButtonTextColour, "0xff000000");
    set (Ids::uiImageButtonTextWidth, 0);
    set (Ids::uiImageButtonTextHeight, 32);
    set (Ids::uiButtonTextFont, juce::Font (12.0f).toString());
    set (Ids::uiButtonTextJustification, "centred");
    set (Ids::uiImageButtonTextPosition, "bottom");
    set (Ids::uiImageButtonContent, "False\nTrue");
    set (Ids::uiButtonRepeat, false);
    set (Ids::uiButtonRepeatRate, 100);

    setSize (96, 32);
    // The control is drawn from a cached picture from here on, so a change shows only after
    // repaint(). That is why the methods below repaint the control as well as the button.
    setBufferedToImage (true);
}

VorelImageButton::~VorelImageButton()
{
    // Stopped before anything else is taken apart, so that no timer callback meets a
    // half-destroyed button.
    stopTimer();
    componentTree.removeListener (this);
    button.removeListener (this);

    // The mouse listener is attached only while repeating is on, and listensToButton records
    // whether it is.
    if (listensToButton)
        button.removeMouseListener (this);
}

//==============================================================================
void VorelImageButton::setComponentValue (double newValue, bool sendChangeMessage)
{
    // NaN and infinity are turned away before the cast to int below, which is undefined for them.
    if (! std::isfinite (newValue))
        return;

    canvasOwner.checkCanvasRadioGroup (this, button.getToggleState());

    const int index = (int) juce::jlimit (-1.0e9, 1.0e9, newValue);
    valueMap.setCurrentNonMappedValue (index);
    button.setButtonText (valueMap.getCurrentText());

    if (button.getClickingTogglesState())
    {
        // Set without notification, so that the button's listeners do not take a value from
        // outside for a click.
        button.setToggleState (newValue != 0.0, juce::dontSendNotification);
        button.setButtonText (valueMap.getTextForIndex (index));
    }

    if (sendChangeMessage)
        owner.getProcessor().setValue (index, changedByGUI, true, false);

    repaint();
}

void VorelImageButton::setComponentMidiValue (int newValue, bool sendChangeMessage)
{
    canvasOwner.checkCanvasRadioGroup (this, button.getToggleState());

    // The argument is an entry's mapped number, not its position: if two entries were mapped to 0
    // and 127, then 127 would give index 1.
    const int index = valueMap.getIndexForValue (newValue);
    valueMap.setCurrentNonMappedValue (index);
    button.setButtonText (valueMap.getCurrentText());

    if (button.getClickingTogglesState())
        button.setToggleState (index != 0, juce::dontSendNotification);

    // The modulator's value is the entry's position; the processor maps it back to the number.
    if (sendChangeMessage && index >= 0)
        owner.getProcessor().setValue (index, changedByGUI, true, false);

    repaint();
}

void VorelImageButton::mouseDown (const juce::MouseEvent& e)
{
    // Presses on the button come here through the mouse listener added for uiButtonRepeat; a press
    // elsewhere on the control has another eventComponent and starts nothing. The rate is read at
    // each press, and a timer that is already running keeps its period.
    if (e.eventComponent == &button && ! isTimerRunning())
        startTimer (repeatPeriodOf (componentTree.getProperty (Ids::uiButtonRepeatRate)));

    VorelComponent::mouseDown (e);
}

void VorelImageButton::reloadImage()
{
    currentImage = canvasOwner.getCanvasResourceImage (componentTree.getProperty (Ids::uiImageButtonResource).toString());
    button.setVerticalStrip ((bool) componentTree.getProperty (Ids::resourceImageOrientation));
    // The image goes to the button together with its frame size, so a change to the resource, the
    // size or the orientation takes this same full reload.
    button.setImage (currentImage, (int) componentTree.getProperty (Ids::resourceImageWidth),
                     (int) componentTree.getProperty (Ids::resourceImageHeight));
    button.repaint();
    repaint();
}

void VorelImageButton::resourcesChanged (juce::Array<VorelPanelResource*> changed)
{
    // The image is looked up by name again: a resource replaced under the same name shows at once.
    if (! changed.isEmpty())
        reloadImage();
}

//==============================================================================
void VorelImageButton::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const auto& value = tree.getProperty (property);

    if (property == Ids::componentRadioGroupId)
    {
        // Switched off before the base class handles the new radio group, so the button does not
        // bring an active state into it.
        button.setToggleState (false, juce::dontSendNotification);
        VorelComponent::valueTreePropertyChanged (tree, property);
    }
    else if (property == Ids::uiImageButtonContent)
    {
        // The order matters: the processor has to take the new text before its map is copied, or
        // the control would keep the old entries.
        owner.getProcessor().setValueMap (value.toString());
        valueMap.copyFrom (owner.getProcessor().getValueMapCopy());
    }
    else if (property == Ids::uiImageButtonResource || property == Ids::resourceImageWidth
             || property == Ids::resourceImageHeight || property == Ids::resourceImagePaintMode
             || property == Ids::resourceImageOrientation)
    {
        reloadImage();
    }
    else if (property == Ids::uiButtonTextFont || property == Ids::uiImageButtonTextColour
             || property == Ids::uiImageButtonTextPosition || property == Ids::uiButtonTextJustification
             || property == Ids::uiImageButtonTextWidth || property == Ids::uiImageButtonTextHeight)
    {
        button.repaint();
        repaint();
    }
    else if (property == Ids::uiImageButtonMode)
    {
        const int mode = (int) value;

        // In mode 0 a button with exactly two entries toggles and one with three does not. Modes 1
        // to 3 turn toggling off, and a number outside 0 to 3 leaves it as it was.
        if (mode == 0)
            button.setClickingTogglesState (valueMap.getNumValues() == 2);
        else if (mode >= 1 && mode <= 3)
            button.setClickingTogglesState (false);
    }
    else if (property == Ids::uiButtonRepeat)
    {
        const bool on = (bool) value;

        // Compared with listensToButton, so setting the same value twice neither adds nor removes
        // the listener a second time.
        if (on && ! listensToButton)
            button.addMouseListener (this, true);
        else if (! on && listensToButton)
            button.removeMouseListener (this);

        listensToButton = on;

        // Repeating ends at once, even if the button is still held down.
        if (! on)
            stopTimer();
    }
    else if (property == Ids::uiButtonRepeatRate)
    {
        // Read on the next press.
    }
    else
    {
        // Properties that are not special to this button go to the base class, and the return
        // skips the layout below.
        VorelComponent::valueTreePropertyChanged (tree, property);
        return;
    }

    if (! restoring)
        resized();
}
