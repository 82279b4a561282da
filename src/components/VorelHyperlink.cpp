/*
 * Wraps a link button whose clicks step an index through a value map and send it to the
 * modulator's processor. buttonClicked works out the next index; setComponentValue stores it,
 * shows the entry's text and sends it if asked to. Settings arrive as tree properties, and
 * valueTreePropertyChanged either renews the value map or passes colour, font and address on to
 * the button.
 */
#include "components/VorelHyperlink.h"
#include "components/VorelComponentHelpers.h"
#include "components/VorelCanvasOwner.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelHyperlink::VorelHyperlink (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse)
{
    button.addListener (this);
    addAndMakeVisibleChild (&button);

    const auto set = [this] (const juce::Identifier& name, const juce::var& value)
    {
        componentTree.setProperty (name, value, nullptr);
    };

    set (Ids::uiButtonContent, "False\nTrue");
    set (Ids::uiHyperlinkColour, "0xff0000ff");
    // One decimal place is asked for, so the text becomes "14.0 Regular".
    set (Ids::uiHyperlinkFont, juce::String (14.0f, 1) + " Regular");
    set (Ids::uiHyperlinkFitTextToSize, true);
    set (Ids::uiHyperlinkTextJustification, "centred");
    set (Ids::uiHyperlinkOpensUrl, true);

    setSize (128, 48);
}

VorelHyperlink::~VorelHyperlink()
{
    componentTree.removeListener (this);
    button.removeListener (this);
}

//==============================================================================
void VorelHyperlink::setComponentValue (double newValue, bool sendChangeMessage)
{
    if (! std::isfinite (newValue))
        return;

    // Limited before the cast, since converting a double beyond the range of int is undefined. The
    // cast drops the fraction, so 3.7 selects index 3.
    const int index = (int) juce::jlimit (-1.0e9, 1.0e9, newValue);
    valueMap.setCurrentNonMappedValue (index);
    button.setButtonText (valueMap.getTextForIndex (index));

    // Forced: a click always sends, also when it lands on the value the modulator holds.
    if (sendChangeMessage)
        owner.getProcessor().setValue (index, changedByGUI, true, false);
}

void VorelHyperlink::setComponentText (const juce::String& text)
{
    // Setting the text selects the matching entry but sends nothing to the modulator.
    setComponentValue (valueMap.getNonMappedValue (text), false);
}

void VorelHyperlink::buttonClicked (juce::Button* clicked)
{
    // A click that has been handed over elsewhere does not step the value.
    if (handOverButtonClick (*this, button) || clicked != &button)
        return;

    // Without entries the index keeps counting up, as it always did; with entries it wraps.
    int index = valueMap.getCurrentNonMappedValue() + 1;
    // With the two default entries, 0 steps to 1, and 1 steps to 2, which equals the count and so
    // becomes 0.
    if (index == valueMap.getNumValues())
        index = 0;

    setComponentValue (index, true);
}

void VorelHyperlink::resized()
{
    button.setBounds (getUsableRect());
}

//==============================================================================
void VorelHyperlink::setLink (const juce::String& address)
{
    button.setLink (address);
}

void VorelHyperlink::applyFont()
{
    button.setFont (canvasOwner.getCanvasFont (componentTree.getProperty (Ids::uiHyperlinkFont).toString()),
                    (bool) componentTree.getProperty (Ids::uiHyperlinkFitTextToSize),
                    justificationFromString (componentTree.getProperty (Ids::uiHyperlinkTextJustification)));
    button.repaint();
}

void VorelHyperlink::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != componentTree)
        return;

    const bool opensUrl = (bool) componentTree.getProperty (Ids::uiHyperlinkOpensUrl);

    if (property == Ids::uiButtonContent)
    {
        // The processor takes the new text first and the control copies the resulting map, so both
        // count the same entries. The index then returns to 0 without sending, because the old one
        // may lie beyond the new entries.
        owner.getProcessor().setValueMap (componentTree.getProperty (property).toString());
        valueMap.copyFrom (owner.getProcessor().getValueMapCopy());
        setComponentValue (0.0, false);
    }
    else if (property == Ids::uiHyperlinkColour)
    {
        button.setColour (juce::HyperlinkButton::textColourId, colourFromText (componentTree.getProperty (property).toString()));
    }
    else if (property == Ids::uiHyperlinkOpensUrl)
    {
        // The address is read from the tree, so it does not matter whether the flag or the address
        // is set first.
        setLink (opensUrl ? componentTree.getProperty (Ids::uiHyperlinkUrl).toString() : juce::String());
    }
    else if (property == Ids::uiHyperlinkUrl)
    {
        // While opening is off, a new address stays in the tree only; the branch above picks it up
        // once the flag is turned on.
        if (opensUrl)
            setLink (componentTree.getProperty (property).toString());
    }
    else if (property == Ids::uiHyperlinkFont || property == Ids::uiHyperlinkFitTextToSize
             || property == Ids::uiHyperlinkTextJustification)
    {
        applyFont();
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
    }

    if (! restoring)
        resized();
}
