#pragma once

#include "core/VorelFramework.h"
#include "core/VorelInstanceMode.h"
#include "midi/VorelMidiMessageOwner.h"

class VorelModulator;
class VorelModulatorComponent;
class VorelLuaManager;
class VorelLuaMethod;
class VorelSysexProcessor;
struct lua_State;

// What a modulator, its value processor and its name format need of the panel that owns them. The
// panel implements it; it outlives its modulators. Members read on value changes from any thread
// (the state flags, the channel, the globals, sending) take no lock beyond what the panel documents.
class VorelModulatorOwner
{
public:
    virtual ~VorelModulatorOwner() = default;

    // How the program runs: the single-instance modes keep a restored value until it is applied. Message thread.
    virtual VorelInstanceMode getModulatorInstanceMode() const = 0;

    // The host parameter index map: a modulator enters it under its host index and leaves it when it
    // stops being exported; nothing happens without a map. Message thread.
    virtual void addModulatorToIndexMap (VorelModulator* modulator, int vstIndex) = 0;
    virtual void removeModulatorFromIndexMap (VorelModulator* modulator) = 0;

    // Where undoable property changes of a modulator go; null without undo. Message thread.
    virtual juce::UndoManager* getModulatorUndoManager() const = 0;

    // The script engine that looks up and calls the modulators' methods; null without one. Any thread
    // (the value hooks run where the value changes).
    virtual VorelLuaManager* getModulatorLuaManager() const = 0;

    // A name no other modulator has, made from the proposed one (unchanged while the panel restores);
    // the name the asking modulator holds itself does not count as taken. Message thread.
    virtual juce::String makeUniqueModulatorName (const juce::String& proposedName, const VorelModulator& asking) const = 0;

    // The name of one of the owner's modulators changed. Message thread.
    virtual void ownedModulatorRenamed (VorelModulator& modulator, const juce::String& newName) = 0;

    // The modulator with that name, or null. Message thread.
    virtual VorelModulator* findModulatorByName (const juce::String& name) const = 0;

    // True while the panel restores or bootstraps: modulators' value hooks do not run then. Any thread.
    virtual bool isLoadingModulators() const = 0;

    // Records a restored modulator's value for the program the panel applies later. Message thread.
    virtual void addModulatorProgramValue (const juce::String& modulatorName, const juce::var& value) = 0;

    // A modulator's value reached its tree: the panel's value hook (luaPanelModulatorValueChanged)
    // is called with it, then the panel's listeners are told. Message thread.
    virtual void modulatorValueReachedTree (VorelModulator& modulator) = 0;

    // A modulator linked to a panel property writes its value there (undoable). Message thread.
    virtual void setLinkedOwnerProperty (const juce::Identifier& name, const juce::var& value) = 0;

    // Builds the component of that tree's type for a modulator (null for an unknown type). Message thread.
    virtual std::unique_ptr<VorelModulatorComponent> createModulatorComponent (const juce::ValueTree& componentTree,
                                                                               VorelModulator& modulator) = 0;

    // Sends MIDI a modulator built: to the output device and the host as the panel's options say. Any thread.
    virtual void sendModulatorMidi (const juce::MidiBuffer& buffer, double time) = 0;

    // The channel the modulators' output messages use (the device output channel). Any thread.
    virtual int getModulatorOutputChannel() const = 0;

    // What the modulators' owned messages take from the panel. Any thread.
    virtual VorelSysexProcessor* getModulatorSysexProcessor() = 0;
    virtual VorelGlobalVariables& getModulatorGlobalVariables() = 0;

    // A modulator linked to a global variable writes its value there. Any thread.
    virtual void setGlobalVariableFromModulator (int index, int value) = 0;

    // The expressions' built-in functions and the scopes "panel" (modulator values by name) and
    // "global" (global variables). Any thread.
    virtual double evaluateModulatorExpressionFunction (const juce::String& name, const double* parameters,
                                                        int numParameters) = 0;
    virtual const juce::Expression::Scope& getPanelExpressionScope() = 0;
    virtual const juce::Expression::Scope& getGlobalExpressionScope() = 0;

    // Pushes the modulator's component onto the script state's stack as the widget class it is, nil
    // when it has none: the classes of the widgets are registered above this folder. The default
    // pushes nil. The thread that runs the script.
    virtual void pushModulatorComponent (lua_State* L, VorelModulator& modulator);
};
