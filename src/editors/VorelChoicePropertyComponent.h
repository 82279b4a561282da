#pragma once

#include "editors/VorelPropertyChild.h"

// The editor of VarNumeric and VarText properties: a combo box of the choices. Mapped (VarNumeric),
// a choice writes its value from the value list and the property's value selects the entry whose
// value equals it; not mapped (VarText), the combo box writes and shows the choice's text. It
// follows the property when it is changed elsewhere (undo, a script, another view): a combo box
// left on a choice the document no longer holds would ignore that choice made again. Message thread.
class VorelChoicePropertyComponent : public juce::Component,
                                     public VorelPropertyChild,
                                     private juce::ComboBox::Listener,
                                     private juce::Value::Listener
{
public:
    // Without values, choice i has the value i.
    VorelChoicePropertyComponent (const juce::Value& value, const juce::StringArray* choices,
                                  const juce::Array<juce::var>* values, bool isMapped);
    ~VorelChoicePropertyComponent() override;

    void refresh() override;
    void resized() override;

    juce::ComboBox& getComboBox()                   { return *combo; }
    const juce::Array<juce::var>& getValues() const { return values; }
    const juce::StringArray& getChoices() const     { return choices; }
    bool isMapped() const                           { return mapped; }

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void valueChanged (juce::Value&) override       { refresh(); }

    juce::Value value;
    juce::Array<juce::var> values;
    juce::StringArray choices;
    std::unique_ptr<juce::ComboBox> combo;
    const bool mapped;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelChoicePropertyComponent)
};
