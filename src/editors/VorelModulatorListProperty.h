#pragma once

#include "editors/VorelPropertyChild.h"

class VorelPanel;

// The editor of ModulatorList properties: a choice of the panel's modulators by name, "-- None" for
// none. A stored name that no modulator has is shown in red and kept. Without a panel only
// "-- None" is offered. The names are taken when the row is made. Message thread.
class VorelModulatorListProperty : public VorelPropertyChild,
                                   public juce::Component,
                                   private juce::ComboBox::Listener
{
public:
    VorelModulatorListProperty (const juce::Value& value, VorelPanel* panel);
    ~VorelModulatorListProperty() override;

    void refresh() override;
    void resized() override;

    juce::ComboBox& getSelector()                       { return selector; }
    const juce::StringArray& getNames() const           { return names; }

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void buildList();

    VorelPanel* panel;
    juce::Value value;
    juce::StringArray names;
    juce::ComboBox selector;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulatorListProperty)
};
