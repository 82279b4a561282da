/*
 * Offers modulator names in a combo box bound to a juce::Value. buildList runs once, before
 * refresh, because refresh looks the stored text up in names; a choice goes through
 * comboBoxChanged into the value and then through refresh for its colour.
 */
#include "editors/VorelModulatorListProperty.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"

VorelModulatorListProperty::VorelModulatorListProperty (const juce::Value& valueToUse, VorelPanel* owningPanel)
    : panel (owningPanel), value (valueToUse)
{
    addAndMakeVisible (selector);
    selector.setEditableText (false);
    selector.setJustificationType (juce::Justification::centredLeft);
    selector.setTextWhenNothingSelected ("-- None");
    selector.setTextWhenNoChoicesAvailable ("No modulators");
    buildList();
    refresh();
    selector.addListener (this);
}

VorelModulatorListProperty::~VorelModulatorListProperty()
{
    selector.removeListener (this);
}

void VorelModulatorListProperty::buildList()
{
    names.clear();
    selector.clear (juce::dontSendNotification);
    names.add ("-- None");
    selector.addItem ("-- None", 1);

    if (panel == nullptr)
        return;

    // The first index with no modulator ends the loop. Ids start at 2 because 0 means no selection
    // and 1 is "-- None": the modulator at index 3 gets id 5, and an unnamed one leaves its id
    // unused.
    for (int i = 0; auto* modulator = panel->getModulatorIfPresent (i); ++i)
    {
        const auto name = modulator->getName();
        names.add (name);

        if (name.isNotEmpty())
            selector.addItem (name, i + 2);
    }
}

void VorelModulatorListProperty::refresh()
{
    const auto text = value.toString();
    // The lookup is case-sensitive: a stored "lfo" is red when the modulator is called "LFO".
    selector.setColour (juce::ComboBox::textColourId, juce::Colour (names.contains (text, false) ? 0xff000000 : 0xffff0000));

    // Shown without a write: the combo box's text is the stored value.
    selector.setText (text, juce::dontSendNotification);
}

void VorelModulatorListProperty::resized()
{
    selector.setBounds (getLocalBounds());
}

void VorelModulatorListProperty::comboBoxChanged (juce::ComboBox*)
{
    // The text is stored, not the id, so "-- None" is itself the stored value for no modulator.
    value = selector.getText();
    refresh();
}
