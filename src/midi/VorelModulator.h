#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaObject.h"
#include "midi/VorelOwnedMidiMessage.h"

class VorelPanel;
class VorelComponent;

// One value of a panel. Its settings are properties of its modulator tree, a child of the panel
// tree; it listens to the tree and reacts to the properties that concern the application (its host
// parameter index and export). Message thread; the restoring flag is read under its own lock.
class VorelModulator : public juce::ChangeBroadcaster,
                       public juce::ValueTree::Listener,
                       public VorelLuaObject
{
public:
    // A modulator that is a host parameter with that index.
    VorelModulator (VorelPanel& owner, int vstIndex);

    // A static modulator: no host parameter, no MIDI.
    explicit VorelModulator (VorelPanel& owner);

    ~VorelModulator() override;

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    void removeProperty (const juce::Identifier& name) override;
    juce::ValueTree& getObjectTree() override               { return modulatorTree; }

    VorelPanel& getOwnerPanel() const                       { return owner; }

    // name, or "<unnamed>" when the tree has none.
    juce::String getName() const;
    int getVstIndex() const;
    bool isStatic() const;

    // The uiType of the component tree, uiNone without one.
    juce::Identifier getComponentType() const;

    // The MIDI the modulator sends; null for a static modulator.
    VorelMidiMessage* getMidiMessage() const                { return isStatic() ? nullptr : midiMessage.get(); }

    // The component that shows the value; null while there is none.
    VorelComponent* getComponent() const                    { return component; }

    // Gives the modulator's output message that channel.
    void setMidiChannel (int channel);

    bool getRestoreState() const;
    void setRestoreState (bool isRestoring);

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void setDefault (const juce::Identifier& name, const juce::var& value);

    juce::ReadWriteLock modulatorLock;
    bool restoring = false;                                 // guarded by modulatorLock
    VorelComponent* component = nullptr;
    VorelPanel& owner;
    juce::ValueTree modulatorTree;
    std::unique_ptr<VorelOwnedMidiMessage> midiMessage;
    bool vstExported = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelModulator)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulator)
};
