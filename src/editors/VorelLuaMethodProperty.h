#pragma once

#include "editors/VorelPropertyChild.h"

class VorelPanel;

// The editor of a property that names a script method: a combo box of the panel's method names
// ("-- None" first) and three icon buttons: open the chosen method in the panel's method editor,
// add a new method linked to the property, and one that only lists the methods again.
// Message thread.
class VorelLuaMethodProperty : public juce::Component,
                               public juce::ComboBox::Listener,
                               public juce::Button::Listener,
                               public VorelPropertyChild
{
public:
    VorelLuaMethodProperty (const juce::Value& value, const juce::Identifier& propertyName, VorelPanel* panel);
    ~VorelLuaMethodProperty() override;

    void refresh() override;
    void resized() override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void buttonClicked (juce::Button* button) override;

    juce::ComboBox& getMethodSelector()             { return *methodSelector; }
    juce::Button& getEditButton()                   { return *editButton; }
    juce::Button& getNewButton()                    { return *newButton; }
    juce::Button& getDeleteButton()                 { return *deleteButton; }

    // The button actions.
    void editMethod();
    void addNewMethod();

private:
    juce::Value value;
    juce::Identifier propertyName;
    VorelPanel* panel;
    std::unique_ptr<juce::ComboBox> methodSelector;
    std::unique_ptr<juce::DrawableButton> editButton, newButton, deleteButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodProperty)
};
