/*
 * Shows a component's value on a JUCE progress bar. The bar watches the progress member by
 * reference, so setting a value means just storing it, and the bar's own timer does the redrawing.
 * Colours and the percentage display come from the component's tree through the property handler,
 * which the constructor also runs to set up the bar.
 */
#include "components/VorelProgressBar.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <cmath>

VorelProgressBar::VorelProgressBar (VorelModulator& ownerToUse, VorelCanvasOwner& canvasOwnerToUse)
    : VorelComponent (ownerToUse, canvasOwnerToUse, {
          { Ids::uiProgressBarBackgroundColour, "0xffffffff" },
          { Ids::uiProgressBarForegroundColour, "0xff0f0f0f" },
          { Ids::uiProgressBarDisplayPercent, true } })
{
    // The bar keeps a reference to progress, so it must not outlive that member.
    progressBar = std::make_unique<juce::ProgressBar> (progress);
    addAndMakeVisibleChild (progressBar.get());

    owner.setProperty (Ids::modulatorIsStatic, true, false);
    owner.setProperty (Ids::modulatorVstExported, false, false);

    // Runs the settings through the change handler once, so the bar starts with the tree's values.
    for (const auto* property : { &Ids::uiProgressBarBackgroundColour, &Ids::uiProgressBarForegroundColour,
                                  &Ids::uiProgressBarDisplayPercent })
        valueTreePropertyChanged (componentTree, *property);

    setSize (128, 32);
}

VorelProgressBar::~VorelProgressBar()
{
    // Listening ends before the bar is deleted, because the property handler uses progressBar
    // without a null check.
    componentTree.removeListener (this);
    text = {};
    progressBar.reset();
}

void VorelProgressBar::setComponentValue (double newValue, bool)
{
    // A value that is no number would leave the bar's drawing undefined; it shows as busy.
    progress = std::isfinite (newValue) ? newValue : -1.0;
}

// The limit keeps the product within an int: 2.0e7 * 100 is 2,000,000,000, just below the maximum
// of 2,147,483,647. The busy value -1 gives -100.
int VorelProgressBar::getComponentMidiValue()
{
    // Truncated before the multiplication, as the MIDI value always was: 0.5 gives 0, 1 gives 100.
    return (int) juce::jlimit (-2.0e7, 2.0e7, progress) * 100;
}

void VorelProgressBar::setComponentText (const juce::String& newText)
{
    text = newText;
    // Setting a text turns off the bar's percentage display until that property is applied again.
    progressBar->setTextToDisplay (text);
}

void VorelProgressBar::resized()
{
    progressBar->setBounds (getUsableRect());
    VorelComponent::resized();
}

void VorelProgressBar::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears of changes in child trees; only the component's own tree matters
    // here.
    if (tree != componentTree)
        return;

    const auto colourOf = [this] (const juce::Identifier& id)
    {
        return colourFromText (componentTree.getProperty (id).toString());
    };

    if (property == Ids::uiProgressBarBackgroundColour)
    {
        progressBar->setColour (juce::ProgressBar::backgroundColourId, colourOf (property));
    }
    else if (property == Ids::uiProgressBarForegroundColour)
    {
        progressBar->setColour (juce::ProgressBar::foregroundColourId, colourOf (property));
    }
    else if (property == Ids::uiProgressBarDisplayPercent)
    {
        progressBar->setPercentageDisplay ((bool) componentTree.getProperty (property));
        progressBar->repaint();
    }
    else
    {
        VorelComponent::valueTreePropertyChanged (tree, property);
    }

    // Skipped during a restore, so the layout is not redone for each property.
    if (! restoring)
        resized();
}
