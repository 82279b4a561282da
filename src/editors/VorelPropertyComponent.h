#pragma once

#include "core/VorelFramework.h"

class VorelPanel;
class VorelPropertyDefinitions;

// One row of a property pane: the label of one property of one document tree, and the editor that
// the property's type in the metadata selects, bound to the property through the panel's undo
// manager. Made by VorelPropertyDefinitions::createPropertyComponent. Message thread.
class VorelPropertyComponent : public juce::PropertyComponent
{
public:
    VorelPropertyComponent (const juce::Identifier& propertyName, const juce::ValueTree& propertyElement,
                            const juce::ValueTree& identifierDefinition, VorelPanel* panel,
                            const juce::StringArray& choices, const juce::Array<juce::var>& values,
                            const VorelPropertyDefinitions* definitions = nullptr);
    ~VorelPropertyComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refresh() override;

    // The label drawn at the left: the description, or the identifier where the panel asks for IDs.
    const juce::String& getVisibleText() const                  { return visibleText; }
    const juce::Identifier& getPropertyName() const             { return propertyName; }
    const juce::ValueTree& getPropertyElement() const           { return propertyElement; }
    // The type number (VorelPropertyDefinitions::PropertyType) that chose the editor.
    int getPropertyType() const                                 { return propertyType; }
    // The editor, the row's only child.
    juce::Component* getEditor() const                          { return getNumChildComponents() > 0 ? getChildComponent (0) : nullptr; }
    const juce::Font& getLabelFont() const                      { return font; }

private:
    // The factory: the editor for the definition's type, with the row's preferred height.
    std::unique_ptr<juce::Component> createPropertyChild (const juce::StringArray& choices,
                                                          const juce::Array<juce::var>& values);

    juce::String visibleText;
    juce::ValueTree propertyElement;
    juce::Identifier propertyName;
    juce::ValueTree identifierDefinition;
    juce::Font font;
    int propertyType = 0;
    VorelPanel* panel;
    // The catalogue that made the row: the vendor list and the font source (null: none).
    const VorelPropertyDefinitions* definitions;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPropertyComponent)
};
