#pragma once

#include "core/VorelFramework.h"

class VorelPanel;
class VorelPropertyComponent;
class VorelFontSource;

// The property metadata of the editors: for each property a pane can edit, its description, its
// editor type, a slider's range and a combo box's choices; the named choice lists they share; and
// the MIDI vendor list of the SysEx editor. Parsed once from the built-in documents, immutable after.
// Message thread.
class VorelPropertyDefinitions
{
public:
    // The editor types, as the documents name them; the number is what a row keeps.
    enum PropertyType
    {
        Numeric = 0, Text, MultiLine, MultiLineSmall, Bool, VarNumeric, VarText, Colour, Font, MultiMidi,
        SysEx, LuaMethod, ActionButton, Expression, UnknownProperty, ReadOnly, FileProperty, Timestamp,
        ModulatorList
    };

    // The attributes of an "id" entry and of a "const", as the documents name them.
    struct Attributes
    {
        static inline const juce::Identifier name { "name" }, text { "text" }, type { "type" }, min { "min" },
                                             max { "max" }, interval { "int" }, defaults { "defaults" },
                                             value { "value" }, section { "section" };
    };

    // From the documents built into the program.
    VorelPropertyDefinitions();

    // From the given document texts; a text that does not parse leaves its trees empty.
    VorelPropertyDefinitions (const juce::String& propertyDocument, const juce::String& vendorDocument);

    ~VorelPropertyDefinitions();

    // A new row for one property of a tree; the caller owns it (usually by handing it to a property
    // panel). panel may be null (no undo, descriptions as labels). Choices and values, when given and
    // not empty, replace the metadata's lists; callers with dynamic lists pass the same list twice.
    std::unique_ptr<VorelPropertyComponent> createPropertyComponent (const juce::Identifier& propertyName,
                                                                     const juce::ValueTree& propertyElement,
                                                                     VorelPanel* panel,
                                                                     const juce::StringArray* choices = nullptr,
                                                                     const juce::StringArray* values = nullptr) const;

    // The first entry of that name; an invalid tree when there is none.
    juce::ValueTree getDefinition (const juce::Identifier& propertyName) const;

    // The choice texts and the value texts of an entry's "defaults" list, "@" references resolved.
    juce::StringArray getDefaultChoices (const juce::ValueTree& definition) const;
    juce::StringArray getDefaultValues (const juce::ValueTree& definition) const;

    // The type number of a "type" text: exact, case-sensitive; anything unknown is Text.
    static int propertyTypeFromString (const juce::String& typeName);
    static juce::String propertyTypeToString (int propertyType);

    // The items of a choice list: split at "," outside ' and " quotes (the quotes stay), each item
    // split at "=" into a choice and a value when it has exactly two parts, else both are the item.
    static void splitChoiceList (const juce::String& list, juce::StringArray& choices, juce::StringArray& values);

    // Type "vorelIds" with one "id" child per entry and "constants" last; type "vorel" and empty when
    // the document did not parse.
    const juce::ValueTree& getIdTree() const            { return idTree; }
    // The "constants" child of the id tree; invalid when the document did not parse.
    const juce::ValueTree& getConstantsTree() const     { return constantsTree; }
    // The "vendor" rows, sorted by name in code-point order; invalid when the document did not parse.
    const juce::ValueTree& getVendorTree() const        { return vendorTree; }

    // The font texts and typefaces that font rows use (the application's font manager); none: font
    // rows edit the text.
    void setFontSource (VorelFontSource* source)        { fontSource = source; }
    VorelFontSource* getFontSource() const              { return fontSource; }

    // The application settings that rows follow (vorelNativeFileDialogs for the file rows' chooser);
    // invalid: none, and the system's file chooser.
    void setApplicationSettings (const juce::ValueTree& settings)   { applicationSettings = settings; }
    const juce::ValueTree& getApplicationSettings() const            { return applicationSettings; }

private:
    juce::String getChoiceListText (const juce::ValueTree& definition) const;

    juce::ValueTree idTree;
    juce::ValueTree constantsTree;
    juce::ValueTree vendorTree;
    VorelFontSource* fontSource = nullptr;
    juce::ValueTree applicationSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPropertyDefinitions)
};
