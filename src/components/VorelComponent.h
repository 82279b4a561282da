#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"

class VorelModulator;

// The base of every panel control: a framework component that shows one modulator's value and keeps
// its settings in its component tree (a child of the modulator tree). Message thread.
class VorelComponent : public juce::Component,
                       public VorelLuaObject
{
public:
    explicit VorelComponent (VorelModulator& owner);
    ~VorelComponent() override;

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    juce::ValueTree& getObjectTree() override           { return componentTree; }

    VorelModulator& getOwner() const                    { return owner; }

    virtual void setComponentValue (double newValue, bool sendChangeMessage);
    virtual bool getToggleState() const                 { return false; }
    virtual void setToggleState (bool, bool)            {}
    virtual bool isToggleButton() const                 { return false; }
    virtual void panelEditModeChanged (bool isInEditMode);
    virtual juce::String getComponentText()             { return {}; }

    // Copies a saved component tree's properties and children into this component's tree.
    virtual void restoreState (const juce::ValueTree& savedState);
    // Told by the owner modulator once the whole panel has loaded.
    virtual void modulatorStateRestored()               {}
    // Told by the owner modulator whenever its name changes (groups and tabs follow it).
    virtual void setOwnedChildrenGroupName (const juce::String&) {}

    bool isInEditMode() const                           { return editMode; }

protected:
    VorelModulator& owner;
    juce::ValueTree componentTree;

private:
    bool editMode = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelComponent)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelComponent)
};
