#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// The "Devices" page of the MIDI settings dialog: the panel's input, controller and output devices
// with their channels, the exchange with the plug-in host and the OSC fields. Each control writes
// its property, one undo step, in the form the property's definition gives (channels 0 for all or
// 1 to 16, protocol 0, 1, 2 or 4, ports 1 to 65535), which the property pane shows and writes too.
// Message thread.
class VorelMIDISettingsDevices : public juce::Component,
                                 private juce::ComboBox::Listener,
                                 private juce::Label::Listener,
                                 private juce::Button::Listener
{
public:
    explicit VorelMIDISettingsDevices (VorelPanel& owner);
    ~VorelMIDISettingsDevices() override;

    void resized() override;

    // The control that writes the property (a combo box, a toggle or the port label), or null.
    juce::Component* getControl (const juce::Identifier& property) const;

    // The stored form of a channel choice and back: "All" is 0, "1" to "16" themselves.
    static int channelComboId (const juce::var& stored);
    static int protocolComboId (const juce::var& stored);

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void labelTextChanged (juce::Label*) override;
    void buttonClicked (juce::Button*) override;
    void store (const juce::Identifier& property, const juce::var& newValue);
    juce::Label& addCaption (const juce::String& text, float height, bool bold);
    juce::ComboBox& addCombo (const juce::Identifier& property);
    template <class Control> Control* own (Control* control)     { controls.add (control); return control; }

    struct Placed { juce::Component* component; float x, y, w, h; };

    VorelPanel& owner;
    juce::OwnedArray<juce::Component> controls;
    juce::Array<Placed> layout;
    juce::HashMap<juce::String, juce::Component*> byProperty;
    juce::Array<juce::Identifier> deviceProperties, channelProperties;
    juce::ComboBox* protocol = nullptr;
    juce::Label* port = nullptr;
    juce::ToggleButton *oscEnabled = nullptr, *outputToHost = nullptr, *inputFromHost = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMIDISettingsDevices)
};
