/*
 * Builds the page that edits a panel's MIDI devices, channels, plugin host switches and OSC server
 * settings. The constructor creates the controls, registers those that edit a property in
 * byProperty, notes their places in layout and shows the stored values without notifying. User
 * changes go the other way: a listener callback finds the property whose control sent the change
 * and passes the new value to store, which writes it to the panel's tree with the panel's undo
 * manager.
 */
#include "editors/VorelMIDISettingsDevices.h"
#include "editors/VorelPropertyValueSource.h"
#include "core/VorelIds.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "panel/VorelPanel.h"
#include "panel/VorelPanelUndoManager.h"

namespace
{
    // The OSC protocols as their definition stores them; the combo box's ids are these plus one.
    const struct { const char* text; int stored; } protocols[] = { { "Default", 0 }, { "UDP", 1 }, { "Local/UNIX", 2 }, { "TCP", 4 } };
}

VorelMIDISettingsDevices::VorelMIDISettingsDevices (VorelPanel& ownerPanel)
    : owner (ownerPanel)
{
    auto& devices = owner.getOwner().getMidiDeviceManager();

    // Positions and sizes here and below are fractions of the page's width and height, which
    // resized turns into pixels.
    const struct { const char* caption; float captionWidth; const juce::Identifier& device; VorelMIDIDeviceType type;
                   const juce::Identifier& channel; float captionY, comboY; } rows[] = {
        { "Input device", 0.6004f, Ids::panelMidiInputDevice, inputDevice, Ids::panelMidiInputChannelDevice, 0.049f, 0.1109f },
        { "Controller device", 0.7992f, Ids::panelMidiControllerDevice, controllerDevice, Ids::panelMidiControllerChannelDevice, 0.177f, 0.2409f },
        { "Output device", 0.7992f, Ids::panelMidiOutputDevice, outputDevice, Ids::panelMidiOutputChannelDevice, 0.3028f, 0.3689f } };

    for (const auto& row : rows)
    {
        layout.add ({ &addCaption (row.caption, 16.0f, true), 0.0803f, row.captionY, row.captionWidth, 0.0597f });

        auto& device = addCombo (row.device);
        device.setTextWhenNothingSelected (TRANS ("No device selected"));
        device.setTextWhenNoChoicesAvailable (TRANS ("No devices available"));
        // The items have to be there before the stored name can be looked up among them.
        devices.fillDeviceCombo (device, row.type, &owner);

        // Only a device's name selects its item: a stored "-- None" leaves the combo box saying
        // "No device selected", though "-- None" can be chosen (and is stored) like a device.
        const auto stored = owner.getProperty (row.device).toString();

        // Starts at 1 to pass over the first item. A stored device that is not in the list selects
        // nothing, and its name stays stored.
        for (int i = 1; i < device.getNumItems(); ++i)
            if (device.getItemText (i) == stored)
                device.setSelectedItemIndex (i, juce::dontSendNotification);

        // Membership in this list tells comboBoxChanged to store the item's text; boxes in
        // channelProperties store a number instead.
        deviceProperties.add (row.device);
        layout.add ({ &device, 0.0803f, row.comboY, 0.6004f, 0.0597f });
    }

    layout.add ({ &addCaption ("MIDI Channel", 16.0f, true), 0.7209f, 0.049f, 0.241f, 0.0597f });

    const struct { const juce::Identifier& property; float y; } channels[] = {
        { Ids::panelMidiInputChannelDevice, 0.1109f }, { Ids::panelMidiControllerChannelDevice, 0.2409f },
        { Ids::panelMidiOutputChannelDevice, 0.3689f }, { Ids::panelMidiOutputChannelHost, 0.4968f },
        { Ids::panelMidiInputChannelHost, 0.6226f } };

    for (const auto& c : channels)
    {
        auto& combo = addCombo (c.property);
        combo.setTextWhenNothingSelected (TRANS ("All"));
        combo.addItem (TRANS ("All"), 1);

        // Ids are the channel plus one, because JUCE keeps id 0 for no selection: "All" is 1 and
        // channel 16 is 17.
        for (int n = 1; n <= 16; ++n)
            combo.addItem (juce::String (n), n + 1);

        combo.setSelectedId (channelComboId (owner.getProperty (c.property)), juce::dontSendNotification);
        channelProperties.add (c.property);
        layout.add ({ &combo, 0.741f, c.y, 0.2008f, 0.0597f });
    }

    layout.add ({ &addCaption ("Plugin", 16.0f, true), 0.0803f, 0.4307f, 0.7992f, 0.0597f });

    // The state is set before the listener is added, so showing the stored value does not write it
    // back.
    auto addToggle = [this] (const juce::Identifier& property, const juce::String& text)
    {
        auto* toggle = own (new juce::ToggleButton (TRANS (text)));
        addAndMakeVisible (toggle);
        toggle->setToggleState ((bool) owner.getProperty (property), juce::dontSendNotification);
        toggle->addListener (this);
        byProperty.set (property.toString(), toggle);
        return toggle;
    };

    outputToHost = addToggle (Ids::panelMidiOutputToHost, "Enable output to plugin host");
    layout.add ({ outputToHost, 0.0803f, 0.4968f, 0.6004f, 0.0597f });
    inputFromHost = addToggle (Ids::panelMidiInputFromHost, "Enable input from plugin host");
    layout.add ({ inputFromHost, 0.0803f, 0.6226f, 0.6004f, 0.0597f });

    layout.add ({ &addCaption ("OSC Server settings", 16.0f, true), 0.0803f, 0.7313f, 0.7992f, 0.081f });
    layout.add ({ &addCaption ("Enable", 14.0f, false), 0.0803f, 0.8124f, 0.1506f, 0.049f });
    // The text is empty because the "Enable" caption above already labels this toggle.
    oscEnabled = addToggle (Ids::panelOSCEnabled, {});
    layout.add ({ oscEnabled, 0.0803f, 0.8614f, 0.0502f, 0.081f });
    layout.add ({ &addCaption ("Port/Socket path", 14.0f, false), 0.2309f, 0.8124f, 0.2992f, 0.049f });

    // 7770 is only displayed until a port is stored; opening the page does not write it to the
    // panel.
    port = own (new juce::Label ("port", "7770"));
    addAndMakeVisible (port);
    port->setFont (juce::Font (24.0f));
    port->setJustificationType (juce::Justification::centred);
    // One click starts the editing, and the last argument makes a loss of focus keep the typed
    // text, so clicking elsewhere also leads to labelTextChanged.
    port->setEditable (true, true, false);
    port->setTooltip (TRANS ("OSC Port"));
    port->setColour (juce::Label::backgroundColourId, juce::Colours::white);
    port->setColour (juce::Label::outlineColourId, juce::Colour (0x84000000));
    if (owner.getPanelTree().hasProperty (Ids::panelOSCPort))
        port->setText (owner.getProperty (Ids::panelOSCPort).toString(), juce::dontSendNotification);
    port->addListener (this);
    byProperty.set (Ids::panelOSCPort.toString(), port);
    layout.add ({ port, 0.2309f, 0.8614f, 0.2992f, 0.081f });

    layout.add ({ &addCaption ("Protocol", 14.0f, false), 0.6305f, 0.8124f, 0.2992f, 0.049f });
    protocol = &addCombo (Ids::panelOSCProtocol);
    // Shown when the stored value matches no protocol; no item is selected then.
    protocol->setTextWhenNothingSelected ("TCP");
    protocol->setTextWhenNoChoicesAvailable (TRANS ("(no choices)"));

    // The ids are 1, 2, 3 and 5: the stored values are not consecutive, and the 0 of "Default"
    // could not be an id itself.
    for (const auto& p : protocols)
        protocol->addItem (TRANS (p.text), p.stored + 1);

    protocol->setSelectedId (protocolComboId (owner.getProperty (Ids::panelOSCProtocol)), juce::dontSendNotification);
    layout.add ({ protocol, 0.6305f, 0.8614f, 0.2008f, 0.081f });

    // Comes last because it triggers resized, which places just the controls already in layout.
    setSize (400, 500);
}

VorelMIDISettingsDevices::~VorelMIDISettingsDevices() = default;

int VorelMIDISettingsDevices::channelComboId (const juce::var& stored)
{
    // Panels stored by earlier dialogs hold the texts "All" and "5"; both read as their numbers.
    const int channel = stored.isString() && stored.toString() == "All" ? 0 : (int) stored;
    // The range test lets 0 through: 0 gives id 1, 5 gives 6, 16 gives 17. Anything outside, such
    // as -1 or 20, gives 0, and the box shows its "All" text with no item selected.
    return juce::isPositiveAndNotGreaterThan (channel, 16) ? channel + 1 : 0;
}

// Returns the item id for a stored protocol, 5 for TCP's 4, or 0 for a value not in the table,
// such as 3. A void value is ruled out first, since it would convert to 0 and pass for "Default".
int VorelMIDISettingsDevices::protocolComboId (const juce::var& stored)
{
    for (const auto& p : protocols)
        if (! stored.isVoid() && (int) stored == p.stored)
            return p.stored + 1;

    return 0;
}

juce::Label& VorelMIDISettingsDevices::addCaption (const juce::String& text, float height, bool bold)
{
    auto* label = own (new juce::Label ({}, TRANS (text)));
    label->setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    label->setJustificationType (juce::Justification::centredLeft);
    label->setEditable (false, false, false);
    addAndMakeVisible (label);
    return *label;
}

// The listener is attached before the caller fills the box, so callers select the stored item
// without notification, and comboBoxChanged must put up with a box that has no selection.
juce::ComboBox& VorelMIDISettingsDevices::addCombo (const juce::Identifier& property)
{
    auto* combo = own (new juce::ComboBox());
    combo->setEditableText (false);
    combo->setJustificationType (juce::Justification::centredLeft);
    combo->addListener (this);
    addAndMakeVisible (combo);
    byProperty.set (property.toString(), combo);
    return *combo;
}

// The callbacks compare the result with the component that sent the change, which is how a control
// leads back to its property.
juce::Component* VorelMIDISettingsDevices::getControl (const juce::Identifier& property) const
{
    return byProperty[property.toString()];
}

void VorelMIDISettingsDevices::resized()
{
    const float w = (float) getWidth(), h = (float) getHeight();

    // At 400 by 500, a device box at 0.0803, 0.1109 with size 0.6004 by 0.0597 lands at 32, 55 and
    // measures 240 by 30.
    for (const auto& p : layout)
        p.component->setBounds (juce::roundToInt (p.x * w), juce::roundToInt (p.y * h),
                                juce::roundToInt (p.w * w), juce::roundToInt (p.h * h));
}

void VorelMIDISettingsDevices::store (const juce::Identifier& property, const juce::var& newValue)
{
    // Assigning a var to a juce::Value writes through to its source, so the local object is only a
    // handle for one write and can go afterwards.
    auto value = VorelPropertyValueSource::makeValue (owner.getPanelTree(), property, owner.getUndoManager());
    value = newValue;
}

void VorelMIDISettingsDevices::comboBoxChanged (juce::ComboBox* combo)
{
    // A combo box with nothing chosen (the filling's own announcement for a device that is not
    // there) stores nothing.
    if (combo->getSelectedId() == 0)
        return;

    for (const auto& property : deviceProperties)
        if (getControl (property) == combo)
            return store (property, combo->getText());

    // Undoes the plus one of the ids: "All" stores 0 and the item "5", with id 6, stores 5. The
    // protocol below works alike, TCP's id 5 storing 4.
    for (const auto& property : channelProperties)
        if (getControl (property) == combo)
            return store (property, combo->getSelectedId() - 1);

    if (combo == protocol)
        store (Ids::panelOSCProtocol, protocol->getSelectedId() - 1);
}

void VorelMIDISettingsDevices::labelTextChanged (juce::Label* label)
{
    if (label != port)
        return;

    // Only a port the definition allows is stored; anything else shows the stored port again.
    const auto text = port->getText().trimStart();
    // getIntValue reads the leading digits and ignores what follows, so "8000x" counts as 8000,
    // while "abc5" gives 0 and is refused, as is 70000.
    const int number = text.getIntValue();

    if (text.containsAnyOf ("0123456789") && juce::isPositiveAndNotGreaterThan (number, 65535) && number >= 1)
        store (Ids::panelOSCPort, number);

    // Runs after a successful store too, so "8000x" is replaced by the port as stored. Without
    // notification, setting the text does not call this method again.
    port->setText (owner.getPanelTree().hasProperty (Ids::panelOSCPort) ? owner.getProperty (Ids::panelOSCPort).toString()
                                                                        : juce::String ("7770"),
                   juce::dontSendNotification);
}

void VorelMIDISettingsDevices::buttonClicked (juce::Button* button)
{
    // JUCE changes the toggle state before it reports the click, so the state read here is the new
    // one.
    for (const auto* property : { &Ids::panelMidiOutputToHost, &Ids::panelMidiInputFromHost, &Ids::panelOSCEnabled })
        if (getControl (*property) == button)
            store (*property, button->getToggleState());
}
