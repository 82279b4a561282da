/*
 * Parses two XML documents into value trees and answers lookups on them while property rows are
 * built. createPropertyComponent finds the entry by name, takes the caller's lists or the entry's
 * own, and passes them to a new row together with a pointer to this object. An entry's list is
 * either written in place or refers to a shared constant; getChoiceListText resolves that before
 * splitChoiceList cuts the text into choices and values. Type names become numbers through their
 * position in one table.
 */
#include "editors/VorelPropertyDefinitions.h"
#include "editors/VorelPropertyComponent.h"
#include "resources/VorelBuiltInData.h"

namespace
{
    const juce::Identifier idsType { "vorelIds" };
    const juce::Identifier emptyType { "vorel" };
    const juce::Identifier constantsType { "constants" };
    // These are references, so binding them does not read the identifiers and the order in which
    // static objects are built does not matter.
    const juce::Identifier& nameProperty = VorelPropertyDefinitions::Attributes::name;
    const juce::Identifier& valueProperty = VorelPropertyDefinitions::Attributes::value;
    const juce::Identifier& defaultsProperty = VorelPropertyDefinitions::Attributes::defaults;

    // The order must match the PropertyType enum, because the index is the type number: "Bool"
    // stands at 4 and Bool is 4. A type added to one has to be added at the same place in the
    // other.
    const char* const typeNames[] = { "Numeric", "Text", "MultiLine", "MultiLineSmall", "Bool", "VarNumeric",
                                      "VarText", "Colour", "Font", "MultiMidi", "SysEx", "LuaMethod",
                                      "ActionButton", "Expression", "UnknownProperty", "ReadOnly",
                                      "FileProperty", "Timestamp", "ModulatorList" };

    // An entry that is not found or has no bytes gives an empty text, which then fails to parse
    // like any malformed document.
    juce::String builtInText (const char* entryName)
    {
        int size = 0;
        const char* data = getBuiltInData (entryName, size);
        return data != nullptr && size > 0 ? juce::String::fromUTF8 (data, size) : juce::String();
    }

    juce::ValueTree parseTree (const juce::String& text)
    {
        if (auto xml = juce::parseXML (text))
            return juce::ValueTree::fromXml (*xml);

        return {};
    }

    // Code-point order of the names, as the SysEx editor's menu lists them.
    struct VendorNameOrder
    {
        static int compareElements (const juce::ValueTree& a, const juce::ValueTree& b)
        {
            return a.getProperty (nameProperty).toString().compare (b.getProperty (nameProperty).toString());
        }
    };
}

VorelPropertyDefinitions::VorelPropertyDefinitions()
    : VorelPropertyDefinitions (builtInText ("VorelIDs_xml"), builtInText ("VorelMIDIVendors_xml"))
{
}

VorelPropertyDefinitions::VorelPropertyDefinitions (const juce::String& propertyDocument,
                                                    const juce::String& vendorDocument)
    : idTree (emptyType)
{
    // On failure idTree keeps the empty tree from the initialiser, so lookups simply find nothing.
    // constantsTree refers to the same nodes as idTree and is not a copy.
    if (auto ids = parseTree (propertyDocument); ids.isValid())
    {
        idTree = ids;
        constantsTree = idTree.getChildWithName (constantsType);
    }

    vendorTree = parseTree (vendorDocument);

    if (vendorTree.isValid())
    {
        VendorNameOrder order;
        // The sort is not undoable, and the last argument lets vendors with equal names end up in
        // either order.
        vendorTree.sort (order, nullptr, false);
    }
}

VorelPropertyDefinitions::~VorelPropertyDefinitions()
{
    vendorTree = {};
    constantsTree = {};
    idTree = {};
}

std::unique_ptr<VorelPropertyComponent> VorelPropertyDefinitions::createPropertyComponent (
    const juce::Identifier& propertyName, const juce::ValueTree& propertyElement, VorelPanel* panel,
    const juce::StringArray* choices, const juce::StringArray* values) const
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto definition = getDefinition (propertyName);

    // A null list and an empty one count the same. Each list falls back on its own, so a caller
    // that gives only choices gets them paired with the definition's values.
    const auto choiceTexts = choices != nullptr && ! choices->isEmpty() ? *choices : getDefaultChoices (definition);
    const auto valueTexts = values != nullptr && ! values->isEmpty() ? *values : getDefaultValues (definition);

    juce::Array<juce::var> valueVariants;

    // The values stay strings inside the vars, even for a VarNumeric property.
    for (const auto& text : valueTexts)
        valueVariants.add (text);

    return std::make_unique<VorelPropertyComponent> (propertyName, propertyElement, definition, panel,
                                                     choiceTexts, valueVariants, this);
}

juce::ValueTree VorelPropertyDefinitions::getDefinition (const juce::Identifier& propertyName) const
{
    const auto name = propertyName.toString();

    // The "constants" node is a sibling of the entries, so it is skipped by type in case its name
    // matches.
    for (const auto& child : idTree)
        if (child.getProperty (nameProperty).toString() == name && child.getType() != constantsType)
            return child;

    return {};
}

juce::String VorelPropertyDefinitions::getChoiceListText (const juce::ValueTree& definition) const
{
    const auto defaults = definition.getProperty (defaultsProperty).toString();

    if (! defaults.startsWithChar ('@'))
        return defaults;

    // For "@speeds" this returns the value of the constant named "speeds". An unknown name gives
    // an empty text and so no choices. The result is not resolved again, so a constant cannot
    // refer to another one.
    const auto constantName = defaults.fromFirstOccurrenceOf ("@", false, false);
    return constantsTree.getChildWithProperty (nameProperty, constantName).getProperty (valueProperty).toString();
}

juce::StringArray VorelPropertyDefinitions::getDefaultChoices (const juce::ValueTree& definition) const
{
    juce::StringArray choices, values;
    splitChoiceList (getChoiceListText (definition), choices, values);
    return choices;
}

juce::StringArray VorelPropertyDefinitions::getDefaultValues (const juce::ValueTree& definition) const
{
    juce::StringArray choices, values;
    splitChoiceList (getChoiceListText (definition), choices, values);
    return values;
}

void VorelPropertyDefinitions::splitChoiceList (const juce::String& list, juce::StringArray& choices,
                                                juce::StringArray& values)
{
    juce::StringArray items;
    items.addTokens (list, ",", "'\"");

    // "Off=0,On=1,Auto" gives the choices Off, On, Auto and the values 0, 1, Auto. Both arrays
    // grow together, so equal indices belong together as long as the caller passes them in empty.
    // "a=b=c" has three parts and is kept whole on both sides.
    for (const auto& item : items)
    {
        juce::StringArray parts;
        parts.addTokens (item, "=", "'\"");

        if (parts.size() == 2)
        {
            choices.add (parts[0]);
            values.add (parts[1]);
        }
        else
        {
            choices.add (item);
            values.add (item);
        }
    }
}

int VorelPropertyDefinitions::propertyTypeFromString (const juce::String& typeName)
{
    for (int i = 0; i < (int) juce::numElementsInArray (typeNames); ++i)
        if (typeName == typeNames[i])
            return i;

    return Text;
}

juce::String VorelPropertyDefinitions::propertyTypeToString (int propertyType)
{
    // The check covers both ends: -1 and 19 give an empty text, 18 is the last name.
    return juce::isPositiveAndBelow (propertyType, (int) juce::numElementsInArray (typeNames))
               ? juce::String (typeNames[propertyType]) : juce::String();
}
