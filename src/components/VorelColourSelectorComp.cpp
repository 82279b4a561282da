/*
 * Shows a colour selector, with an optional reset button below it, and reports to the field that
 * opened it. A pick travels from the selector through this content to the field's
 * changeListenerCallback, which reads the colour from the selector itself. A reset sets the field
 * first and then moves the selector to match.
 */
#include "components/VorelColourSelectorComp.h"
#include "components/VorelColourEditorComponent.h"

VorelColourSelectorComp::VorelColourSelectorComp (VorelColourEditorComponent& ownerToUse, bool showResetButton)
    : owner (&ownerToUse)
{
    selector = std::make_unique<juce::ColourSelector> (juce::ColourSelector::showColourAtTop
                                                       | juce::ColourSelector::showSliders
                                                       | juce::ColourSelector::showAlphaChannel
                                                       | juce::ColourSelector::showColourspace, 4);
    selector->setName ("Colour");
    addAndMakeVisible (*selector);
    // Set silently and before listening starts, so that opening the pop-up does not count as a
    // pick.
    selector->setCurrentColour (ownerToUse.getColour(), juce::dontSendNotification);
    selector->addChangeListener (this);

    if (showResetButton)
    {
        resetButton = std::make_unique<juce::TextButton> ("Reset to Default");
        addAndMakeVisible (*resetButton);
        resetButton->addListener (this);
    }

    // Comes last, because it calls resized, which needs the selector and the button.
    setSize (300, 400);
}

VorelColourSelectorComp::~VorelColourSelectorComp()
{
    selector->removeChangeListener (this);
}

void VorelColourSelectorComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (owner != nullptr)
        owner->changeListenerCallback (source);
}

void VorelColourSelectorComp::resized()
{
    if (resetButton == nullptr)
    {
        selector->setBounds (getLocalBounds());
        return;
    }

    // At a height of 400 the selector gets 370 and the button runs from 374 to 396.
    selector->setBounds (0, 0, getWidth(), getHeight() - 30);
    const int width = getLookAndFeel().getTextButtonWidthToFitText (*resetButton, 22);
    resetButton->setBounds (10, getHeight() - 26, width, 22);
}

void VorelColourSelectorComp::buttonClicked (juce::Button* button)
{
    if (button != resetButton.get())
        return;

    const juce::Colour black (0xff000000);

    if (owner != nullptr)
    {
        owner->setColour (black, true);
        owner->updateLabel();
    }

    // Silent, as the field has already told its listeners.
    selector->setCurrentColour (black, juce::dontSendNotification);
}
