/*
 * Shows ten toggles in five rows: a thru switch on the left and its change-channel partner on the
 * right. The constructor fills toggles and properties in step, so one index finds both the button
 * and the property it writes; getToggle and buttonClicked rely on that. Row i holds the switch at
 * index i and its partner at i + 5, and resized pairs them by that offset. The toggle states are
 * read from the panel once, on construction.
 */
#include "editors/VorelMIDISettingsRouting.h"
#include "editors/VorelPropertyValueSource.h"
#include "core/VorelIds.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelUndoManager.h"

namespace
{
    struct Switch { const juce::Identifier* property; const char* text; const char* tooltip; };

    const Switch switches[] = {
        { &Ids::panelMidiThruD2D, "IN Device  -> OUT Device",
          "All messages that are received on the MIDI Input device will be copied to the selected output MIDI Device" },
        { &Ids::panelMidiThruC2D, "CTRL Device -> OUT Device",
          "All messages that are received on the MIDI Controller device will be copied to the selected output MIDI Device" },
        { &Ids::panelMidiThruH2D, "HOST -> OUT Device",
          "All messages received from the plugin HOST, will be copied to the MIDI Output device" },
        { &Ids::panelMidiThruH2H, "HOST -> HOST",
          "All messages received from the plugin HOST, will be copied back to the plugin HOST" },
        { &Ids::panelMidiThruD2H, "In Device -> Host",
          "All messages that are received on the MIDI Input device will be copied to the plugin HOST" } };

    // In the same order as switches, since entry i is drawn beside switch i: H2H is fourth in both
    // tables. Reordering one table alone would put a toggle next to the wrong switch.
    const juce::Identifier* const channelizers[] = {
        &Ids::panelMidiThruD2DChannelize, &Ids::panelMidiThruC2DChannelize, &Ids::panelMidiThruH2DChannelize,
        &Ids::panelMidiThruH2HChannelize, &Ids::panelMidiThruD2HChannelize };

    const float rowY[] = { 0.22f, 0.368f, 0.512f, 0.656f, 0.8f };
}

VorelMIDISettingsRouting::VorelMIDISettingsRouting (VorelPanel& ownerPanel)
    : owner (ownerPanel)
{
    addAndMakeVisible (group);
    group.setText (TRANS ("THRU"));

    for (const auto& s : switches)
    {
        auto* toggle = toggles.add (new juce::ToggleButton (TRANS (s.text)));
        toggle->setTooltip (TRANS (s.tooltip));
        properties.add (*s.property);
    }

    for (auto* property : channelizers)
    {
        toggles.add (new juce::ToggleButton());
        properties.add (*property);
    }

    // The stored state is set without a notification, so filling the page does not run
    // buttonClicked and write the properties back.
    for (int i = 0; i < toggles.size(); ++i)
    {
        addAndMakeVisible (toggles[i]);
        toggles[i]->addListener (this);
        toggles[i]->setToggleState ((bool) owner.getProperty (properties[i]), juce::dontSendNotification);
    }

    channelLabel.setText (TRANS ("Change\nMIDI\nChannel"), juce::dontSendNotification);
    channelLabel.setFont (juce::Font (12.0f, juce::Font::plain));
    channelLabel.setJustificationType (juce::Justification::centred);
    channelLabel.setEditable (false, false, false);
    addAndMakeVisible (channelLabel);

    // Comes after the loops because the size change calls resized, which reads all ten toggles.
    setSize (400, 500);
}

VorelMIDISettingsRouting::~VorelMIDISettingsRouting() = default;

juce::ToggleButton* VorelMIDISettingsRouting::getToggle (const juce::Identifier& property) const
{
    const int index = properties.indexOf (property);
    return index >= 0 ? toggles[index] : nullptr;
}

void VorelMIDISettingsRouting::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();
    auto at = [&] (juce::Component& c, float x, float y, float cw, float ch)
    {
        c.setBounds (juce::roundToInt (x * w), juce::roundToInt (y * h), juce::roundToInt (cw * w), juce::roundToInt (ch * h));
    };

    at (group, 0.05f, 0.02f, 0.9f, 0.956f);

    for (int i = 0; i < 5; ++i)
    {
        at (*toggles[i], 0.1f, rowY[i], 0.6f, 0.1f);
        // The partner keeps a width of 24 pixels while its position scales: at 400 by 500, row 0
        // puts it at x 320, y 110, 50 high.
        toggles[i + 5]->setBounds (juce::roundToInt (0.8f * w), juce::roundToInt (rowY[i] * h), 24, juce::roundToInt (0.1f * h));
    }

    at (channelLabel, 0.74f, 0.08f, 0.16f, 0.12f);
}

void VorelMIDISettingsRouting::buttonClicked (juce::Button* button)
{
    // A button that is not in the list gives -1 and is ignored.
    const int index = toggles.indexOf (dynamic_cast<juce::ToggleButton*> (button));

    if (index < 0)
        return;

    // Assigning to this Value, not creating it, is what writes the property through the panel's
    // undo manager.
    auto value = VorelPropertyValueSource::makeValue (owner.getPanelTree(), properties[index], owner.getUndoManager());
    value = button->getToggleState();
}
