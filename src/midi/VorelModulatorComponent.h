#pragma once

#include "core/VorelFramework.h"

class VorelComponent;

// What a modulator needs of the component that shows its value. The component folder implements
// it (VorelComponent); the modulator owns its component through this interface and deletes it
// through the virtual destructor. Message thread, like the components themselves.
class VorelModulatorComponent
{
public:
    virtual ~VorelModulatorComponent() = default;

    // The component as the folders above know it; the modulator only hands it back up. Message thread.
    virtual VorelComponent* getComponentForModulator() noexcept = 0;

    // The component tree, a child of the modulator tree. Message thread.
    virtual juce::ValueTree& getModulatorComponentTree() = 0;

    // Where the component sits, so that a replacement keeps the place. Message thread.
    virtual juce::Rectangle<int> getModulatorComponentBounds() const = 0;
    virtual void setModulatorComponentPosition (juce::Point<int> topLeft) = 0;

    // Shows a new value of the modulator without handing it back to the modulator. Message thread.
    virtual void showModulatorValue (double value) = 0;

    // The text the component shows (name formats and text links read it). Message thread.
    virtual juce::String getModulatorComponentText() = 0;

    // A component property, read by name formats and written by links (not undoable). Message thread.
    virtual const juce::var& getModulatorComponentProperty (const juce::Identifier& name) const = 0;
    virtual void setModulatorComponentProperty (const juce::Identifier& name, const juce::var& value) = 0;

    // The modulator was renamed: children the component owns take the name as their group. Message thread.
    virtual void modulatorRenamed (const juce::String& newName) = 0;

    // The modulator applied the state it deferred while restoring. Message thread.
    virtual void modulatorRestoreApplied() = 0;
};
