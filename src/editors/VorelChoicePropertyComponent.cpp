/*
 * Keeps a combo box and a juce::Value in step. The constructor copies the lists, fills the box,
 * selects the current entry through refresh() and only then listens to the value. A user's
 * selection reaches comboBoxChanged(), which writes the value and sends a change message, while a
 * change made elsewhere comes back through valueChanged() to refresh().
 */
#include "editors/VorelChoicePropertyComponent.h"

VorelChoicePropertyComponent::VorelChoicePropertyComponent (const juce::Value& valueToUse,
                                                            const juce::StringArray* choicesToUse,
                                                            const juce::Array<juce::var>* valuesToUse,
                                                            bool isMapped)
    : value (valueToUse), combo (std::make_unique<juce::ComboBox> (juce::String())), mapped (isMapped)
{
    addAndMakeVisible (*combo);
    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    combo->setTextWhenNothingSelected ({});
    combo->setTextWhenNoChoicesAvailable ("(no choices)");
    combo->addListener (this);

    if (choicesToUse != nullptr)
    {
        choices = *choicesToUse;

        // An empty choice adds no item; ids stay the positions in the lists, so the values line up.
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].isNotEmpty())
                combo->addItem (choices[i], i + 1);

        if (! choices.isEmpty())
            combo->setTextWhenNothingSelected (choices[0]);
    }

    if (valuesToUse != nullptr)
        values = *valuesToUse;

    if (values.isEmpty())
        for (int i = 0; i < choices.size(); ++i)
            values.add (i);

    // This calls resized() at once, which uses the combo box, so the box has to exist by now.
    setSize (256, 25);
    refresh();
    value.addListener (this);
}

VorelChoicePropertyComponent::~VorelChoicePropertyComponent()
{
    value.removeListener (this);
    combo->removeListener (this);
}

void VorelChoicePropertyComponent::refresh()
{
    // Showing the property never writes it: the selection is made without notification.
    if (mapped)
    {
        const auto current = value.getValue();
        // Ids are positions plus one because a juce::ComboBox keeps 0 for no selection. With the
        // values 10, 20, 30 and a current value of 20, id becomes 2; of equal values the first
        // wins, and without a match id stays 0.
        int id = 0;

        for (int i = 0; i < values.size(); ++i)
        {
            if (values.getReference (i) == current)
            {
                id = i + 1;
                break;
            }
        }

        combo->setSelectedId (id, juce::dontSendNotification);
    }
    else
    {
        combo->setText (value.toString(), juce::dontSendNotification);
    }
}

void VorelChoicePropertyComponent::comboBoxChanged (juce::ComboBox*)
{
    if (mapped)
    {
        const int position = combo->getSelectedId() - 1;

        // No selection gives id 0 and so position -1, and a value list shorter than the choices
        // leaves the later entries without a value. Both leave the property as it was.
        if (! juce::isPositiveAndBelow (position, values.size()))
            return;

        value = values.getReference (position);
    }
    else
    {
        value = combo->getText();
    }

    sendChangeMessage();
}

void VorelChoicePropertyComponent::resized()
{
    combo->setBounds (0, 0, getWidth(), getHeight());
}
