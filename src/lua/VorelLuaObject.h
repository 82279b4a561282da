#pragma once

#include "core/VorelFramework.h"

// The interface of every tree-backed object that scripts read and write by property name: the
// panel, modulators, the panel editor, canvas layers and every component. A derived class gives
// access to its own document tree (setProperty, getProperty, getObjectTree); the typed helpers below
// always go through those, so every object answers with its own tree. Message thread.
class VorelLuaObject
{
public:
    virtual ~VorelLuaObject() {}

    virtual void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) = 0;
    virtual const juce::var& getProperty (const juce::Identifier& name) const = 0;

    // Removes the property from the object's tree, without undo; nothing when it is absent.
    virtual void removeProperty (const juce::Identifier& name);

    virtual juce::ValueTree& getObjectTree() = 0;

    // Typed reads through getProperty: a missing property reads as 0, 0.0 or an empty text.
    virtual int getPropertyInt (const juce::String& name);
    virtual double getPropertyDouble (const juce::String& name);
    virtual const juce::String getPropertyString (const juce::String& name);

    // Typed writes through setProperty, never undoable. A name that is not a valid identifier
    // (empty, or a character outside letters, digits and _-:#@$%) is ignored.
    virtual void setPropertyColour (const juce::String& name, const juce::Colour colour);
    virtual void setPropertyDouble (const juce::String& name, const double value);
    virtual void setPropertyInt (const juce::String& name, const int value);
    virtual void setPropertyString (const juce::String& name, const juce::String& value);

    // True for a name the setters accept.
    static bool isValidPropertyName (const juce::String& name);
};
