/*
 * Converts between typed values and the vars of an object's properties. Reads go through
 * readProperty and then the var's own conversion; writes check the name before they build an
 * identifier from it. Removal alone works on the tree directly.
 */
#include "lua/VorelLuaObject.h"

void VorelLuaObject::removeProperty (const juce::Identifier& name)
{
    auto& tree = getObjectTree();

    if (tree.isValid() && tree.hasProperty (name))
        tree.removeProperty (name, nullptr);
}

// The framework refuses empty identifiers; an empty name reads as a missing property.
static juce::var readProperty (const VorelLuaObject& object, const juce::String& name)
{
    if (name.isEmpty())
        return {};

    // Only an empty name is stopped here, so a name with a space is still looked up although the
    // setters would ignore it.
    return object.getProperty (juce::Identifier (name));
}

int VorelLuaObject::getPropertyInt (const juce::String& name)
{
    // The var converts itself, so a stored text "12" reads as 12 and a text without leading digits
    // as 0.
    return (int) readProperty (*this, name);
}

double VorelLuaObject::getPropertyDouble (const juce::String& name)
{
    return (double) readProperty (*this, name);
}

const juce::String VorelLuaObject::getPropertyString (const juce::String& name)
{
    return readProperty (*this, name).toString();
}

bool VorelLuaObject::isValidPropertyName (const juce::String& name)
{
    return juce::Identifier::isValidIdentifier (name);
}

void VorelLuaObject::setPropertyColour (const juce::String& name, const juce::Colour colour)
{
    // Stored as hex text without padding: opaque red gives "ffff0000", while a zero alpha loses
    // its digits, so 0x00ff0000 gives "ff0000".
    if (isValidPropertyName (name))
        setProperty (juce::Identifier (name), juce::String::toHexString ((juce::uint32) colour.getARGB()), false);
}

void VorelLuaObject::setPropertyDouble (const juce::String& name, const double value)
{
    if (isValidPropertyName (name))
        setProperty (juce::Identifier (name), value, false);
}

void VorelLuaObject::setPropertyInt (const juce::String& name, const int value)
{
    if (isValidPropertyName (name))
        setProperty (juce::Identifier (name), value, false);
}

void VorelLuaObject::setPropertyString (const juce::String& name, const juce::String& value)
{
    if (isValidPropertyName (name))
        setProperty (juce::Identifier (name), value, false);
}
