/*
 * Connects modulators to the panel's scripts, undo manager, expression scopes and MIDI output, and
 * to the owner's index map. Nearly all calls are passed straight on; modulatorValueReachedTree
 * does more, running the value-changed script before it reports the change. MIDI from modulators
 * takes the panel's normal sending path, so its output pause and global delay apply to it.
 */
#include "panel/VorelPanel.h"
#include "core/VorelIds.h"
#include "midi/VorelVstIndexMap.h"
#include "midi/VorelModulator.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentTypeManager.h"

// What the panel's modulators and their processors ask of it (VorelModulatorOwner); each member
// forwards to what the panel already does, on the caller's thread.

VorelInstanceMode VorelPanel::getModulatorInstanceMode() const
{
    return owner.getInstanceMode();
}

void VorelPanel::addModulatorToIndexMap (VorelModulator* modulator, int vstIndex)
{
    // The owner may have no index map; adding and removing then do nothing.
    if (auto* indexMap = owner.getVstIndexMap())
        indexMap->add (modulator, vstIndex);
}

void VorelPanel::removeModulatorFromIndexMap (VorelModulator* modulator)
{
    if (auto* indexMap = owner.getVstIndexMap())
        indexMap->remove (modulator);
}

juce::UndoManager* VorelPanel::getModulatorUndoManager() const
{
    return getUndoManager();
}

VorelLuaManager* VorelPanel::getModulatorLuaManager() const
{
    return getLuaManager();
}

juce::String VorelPanel::makeUniqueModulatorName (const juce::String& proposedName, const VorelModulator& asking) const
{
    return getUniqueModulatorName (proposedName, &asking);
}

void VorelPanel::ownedModulatorRenamed (VorelModulator& modulator, const juce::String& newName)
{
    modulatorNameChanged (&modulator, newName);
}

VorelModulator* VorelPanel::findModulatorByName (const juce::String& name) const
{
    return getModulatorByName (name);
}

// Either state counts as loading, so a caller needs just one test.
bool VorelPanel::isLoadingModulators() const
{
    return getRestoreState() || getBootstrapState();
}

void VorelPanel::addModulatorProgramValue (const juce::String& modulatorName, const juce::var& value)
{
    addProgramValue (modulatorName, value);
}

void VorelPanel::modulatorValueReachedTree (VorelModulator& modulator)
{
    // Asked on every value that reaches a modulator's tree: that hook's slot, one of the fixed
    // ones, is found once.
    static const int valueChangedSlot = getSlotIndex (Ids::luaPanelModulatorValueChanged);
    // The static slot is looked up by the first call and shared by all panels, which holds only
    // because the slot number is the same in each of them. The array access below relies on the
    // hook being found.
    jassert (valueChangedSlot >= 0);

    // A hook that is unbound or invalid, or a panel without a script manager, skips only the
    // script; the change is still reported below, after the script has run.
    if (auto* method = methodSlots[valueChangedSlot].get(); method != nullptr && method->isValid())
        if (auto* lua = getLuaManager())
            lua->getMethodManager().call (method, &modulator, modulator.getValueNonMapped());

    tellModulatorChanged (&modulator);
}

void VorelPanel::setLinkedOwnerProperty (const juce::Identifier& name, const juce::var& value)
{
    setProperty (name, value, true);
}

std::unique_ptr<VorelModulatorComponent> VorelPanel::createModulatorComponent (const juce::ValueTree& componentTree,
                                                                               VorelModulator& modulator)
{
    return VorelComponentTypeManager::createComponent (componentTree, modulator, *this);
}

// The time reaches the device only; the host gets the buffer's own event positions.
void VorelPanel::sendModulatorMidi (const juce::MidiBuffer& buffer, double time)
{
    sendMidi (buffer, time);
}

// Gives the channel as stored, without the limit of 1 to 16 that setModulatorsMidiChannel
// receives.
int VorelPanel::getModulatorOutputChannel() const
{
    return getMidiChannel (panelMidiOutputChannelDevice);
}

VorelSysexProcessor* VorelPanel::getModulatorSysexProcessor()
{
    return getOwnedSysexProcessor();
}

VorelGlobalVariables& VorelPanel::getModulatorGlobalVariables()
{
    return globalVariables;
}

// Writes go through the panel's setter and not through the reference that
// getModulatorGlobalVariables returns.
void VorelPanel::setGlobalVariableFromModulator (int index, int value)
{
    setGlobalVariable (index, value);
}

// The parameters are a plain array of numParameters values that stays the caller's and must last
// for the call.
double VorelPanel::evaluateModulatorExpressionFunction (const juce::String& name, const double* parameters,
                                                        int numParameters)
{
    return evaluateExpressionFunction (name, parameters, numParameters);
}

const juce::Expression::Scope& VorelPanel::getPanelExpressionScope()
{
    return getPanelEvaluationScope();
}

const juce::Expression::Scope& VorelPanel::getGlobalExpressionScope()
{
    return getGlobalEvaluationScope();
}
