#pragma once

#include "core/VorelFramework.h"
#include "core/VorelThreadSeparation.h"
#include "lua/VorelLuaObject.h"
#include "midi/VorelOwnedMidiMessage.h"
#include "midi/VorelModulatorProcessor.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelModulatorOwner.h"
#include "midi/VorelModulatorComponent.h"
#include <atomic>

class VorelComponent;

// One value of a panel. Its settings are properties of its modulator tree, a child of the panel
// tree; it listens to the tree and turns each change into an action: the processor's range and
// expressions, links to another modulator or a panel property, host export, script hooks and, when
// modulatorValue changes, the fan-out to its component, the panel's hook and the listeners.
// Message thread; the restoring flag is read under its own lock, the value under the processor's.
class VorelModulator : public juce::ChangeBroadcaster,
                       public juce::ValueTree::Listener,
                       public VorelLuaObject
{
public:
    // Told after each value change that reached the tree (message thread).
    class ValueListener
    {
    public:
        virtual ~ValueListener() = default;
        virtual void modulatorValueChanged (VorelModulator* modulator) = 0;
    };

    // A modulator that is a host parameter with that index.
    VorelModulator (VorelModulatorOwner& owner, int vstIndex);

    // A static modulator: no host parameter, no MIDI.
    explicit VorelModulator (VorelModulatorOwner& owner);

    ~VorelModulator() override;

    void setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable) override;
    const juce::var& getProperty (const juce::Identifier& name) const override;
    void removeProperty (const juce::Identifier& name) override;
    juce::ValueTree& getObjectTree() override               { return modulatorTree; }

    // The panel that owns the modulator.
    VorelModulatorOwner& getOwnerPanel() const              { return owner; }

    // name, or "<unnamed>" when the tree has none.
    juce::String getName() const;
    int getVstIndex() const                                 { return vstIndex.load(); }
    bool isVstExported() const                              { return vstExported.load(); }
    bool isStatic() const;
    bool keepsValueUntilApplied() const;

    // The uiType of the component tree, uiNone without one.
    juce::Identifier getComponentType() const;

    // The MIDI the modulator sends; null for a static modulator.
    VorelMidiMessage* getMidiMessage()                      { return isStatic() ? nullptr : &processor.getOutputMessage(); }
    // The controller message for controllerDevice, else the output message; null for a static one.
    VorelMidiMessage* getMidiMessage (VorelMIDIDeviceType source);
    // The same without the static test (matching).
    VorelMidiMessage* getMidiMessageBySource (VorelMIDIDeviceType source);
    VorelMidiMessage* getMidiMessagePtr()                   { return &processor.getOutputMessage(); }

    VorelModulatorProcessor& getProcessor() noexcept        { return processor; }
    const VorelModulatorProcessor& getProcessor() const noexcept { return processor; }

    // The component that shows the value; null while there is none.
    VorelComponent* getComponent() const                    { return shownComponent; }
    // The same as the modulator itself uses it.
    VorelModulatorComponent* getModulatorComponent() const  { return component.get(); }

    // Replaces the component by a new one of that type, unless it already has it.
    void setComponentType (const juce::Identifier& type);
    // Replaces the component by the one the factory builds from the tree; the old position is kept.
    void setComponent (const juce::ValueTree& componentTree);

    // Rebuilds the modulator from a saved modulator tree: its component, its MIDI, then its
    // properties; links, host export and (in the single-instance modes) the value wait until
    // applyRestoreState, which the panel calls once all its modulators exist.
    void restoreState (const juce::ValueTree& savedState);
    void applyRestoreState();

    // Gives the modulator's output message that channel.
    void setMidiChannel (int channel);

    bool getRestoreState() const;
    void setRestoreState (bool isRestoring);
    bool isRestoring() const                                { return getRestoreState(); }

    // Script members; every setter changes the value with changedByLua.
    int getValue() const                                    { return processor.getValue(); }
    int getModulatorValue() const                           { return processor.getValue(); }
    int getValueNonMapped() const                           { return processor.getValue(); }
    int getValueMapped() const;
    void setValue (int value, bool force, bool mute = false);
    void setValueMapped (int number, bool force, bool mute = false);
    void setValueNonMapped (int value, bool force, bool mute);
    void setModulatorValue (int value, bool unused1, bool sendMidi, bool unused2);
    int getMinModulatorValue() const                        { return processor.getMinimum(); }
    int getMaxModulatorValue() const                        { return processor.getMaximum(); }
    int getMinNonMapped() const                             { return processor.getMinimum(); }
    int getMaxNonMapped() const                             { return processor.getMaximum(); }
    int getMinMapped() const                                { return processor.getMappedMin(); }
    int getMaxMapped() const                                { return processor.getMappedMax(); }
    juce::String getLuaName() const                         { return getName(); }
    juce::String getModulatorName() const                   { return getName(); }

    // The update of a value change (message thread): gives the tree's modulatorValue the value and
    // tells the tree's listeners, also when the tree held that value already.
    void writeValueToTree (int value);

    void addValueListener (ValueListener* listener);
    void removeValueListener (ValueListener* listener);

    // Whether a text may name a property that a link writes.
    static bool isValidPropertyName (const juce::String& name);

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;
    void setDefault (const juce::Identifier& name, const juce::var& value);
    void valueChanged (const int* written);
    void propagateLinkedValue (int v);
    void setReference (const juce::String& name);
    VorelLuaMethod* findMethod (const juce::String& name) const;

    // Read on every value change from any thread (a value change sends nothing while it is up).
    std::atomic<bool> restoring { false };
    juce::WeakReference<VorelModulator> linkedModulator;
    bool linkedToOwnerProperty = false;                     // message thread
    std::unique_ptr<VorelModulatorComponent> component;
    VorelComponent* shownComponent = nullptr;               // component, as the folders above know it
    VorelModulatorOwner& owner;
    // Every update's notification writes the tree object (its listener list notes the walk in
    // progress), so it lies apart from the fields above, which the audio thread reads on every
    // change.
    alignas (vorelThreadSeparation) juce::ValueTree modulatorTree;
    juce::NamedValueSet deferredProperties;   // restored, applied with the rest of the panel (message thread)
    VorelModulatorProcessor processor;
    // Written on the message thread by every update, so kept apart: the audio thread reads the
    // fields around it when the value changes next.
    alignas (vorelThreadSeparation) juce::Array<ValueListener*> valueListeners;
    // The value writeValueToTree wrote while it tells of it, until the first notification of the
    // tree that reaches the modulator takes it, so that the listener need not read the tree again
    // (message thread). Any other notification coming first may have moved the tree's properties
    // and takes it too.
    const int* valueJustWritten = nullptr;
    // Where the tree held modulatorValue when an update last looked, so that a run of updates
    // searches the tree's properties once (message thread). Adding or removing any property moves
    // them, and the modulator, the tree's first listener, hears of it before anyone can update
    // again: every notification but an update's own drops it.
    juce::var* valueInTree = nullptr;
    alignas (vorelThreadSeparation) std::atomic<bool> vstExported { false };   // copies of the tree for other threads
    std::atomic<int> vstIndex { -1 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelModulator)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelModulator)
};
