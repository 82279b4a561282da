/*
 * Keeps a toggle button and a bound value in step in both directions. A click writes the toggle's
 * state to the value, and a change of the value comes back through valueChanged to refresh, which
 * updates the toggle silently.
 */
#include "editors/VorelBooleanPropertyComponent.h"

VorelBooleanPropertyComponent::VorelBooleanPropertyComponent (const juce::Value& valueToUse,
                                                              const juce::String& defaultsText)
    : value (valueToUse), defaults (defaultsText)
{
    // Only the first slash splits: "A/B/C" gives "A" for on and "B/C" for off. Without a slash
    // both states show the same text.
    if (defaults.containsChar ('/'))
    {
        textWhenOn = defaults.upToFirstOccurrenceOf ("/", false, false);
        textWhenOff = defaults.fromFirstOccurrenceOf ("/", false, false);
    }
    else
    {
        textWhenOn = textWhenOff = defaults;
    }

    addAndMakeVisible (button);
    button.addListener (this);
    button.setButtonText (textWhenOff);
    // No notification, so that showing the value is not taken for a click and written back.
    button.setToggleState ((bool) value.getValue(), juce::dontSendNotification);
    button.setButtonText (button.getToggleState() ? textWhenOn : textWhenOff);
    value.addListener (this);
}

VorelBooleanPropertyComponent::~VorelBooleanPropertyComponent()
{
    value.removeListener (this);
    button.removeListener (this);
}

void VorelBooleanPropertyComponent::valueChanged (juce::Value&)
{
    refresh();
}

void VorelBooleanPropertyComponent::buttonClicked (juce::Button*)
{
    // The button has already flipped when this is called, so its state is the new one.
    const bool state = button.getToggleState();
    button.setButtonText (state ? textWhenOn : textWhenOff);
    value = state;
}

void VorelBooleanPropertyComponent::refresh()
{
    button.setToggleState ((bool) value.getValue(), juce::dontSendNotification);
    button.setButtonText (button.getToggleState() ? textWhenOn : textWhenOff);
}

void VorelBooleanPropertyComponent::resized()
{
    button.setBounds (0, 0, getWidth(), getHeight());
}

void VorelBooleanPropertyComponent::paint (juce::Graphics& g)
{
    // The toggle fills the component, and as a child it is drawn on top of this background.
    const auto area = button.getBounds();
    g.setColour (findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (area);
    g.setColour (findColour (juce::ComboBox::outlineColourId));
    g.drawRect (area, 1);
}
