#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "application/VorelManager.h"
#include "core/VorelIds.h"

VorelModulator::VorelModulator (VorelPanel& ownerToUse, int vstIndex)
    : owner (ownerToUse), modulatorTree (Ids::modulator)
{
    vstExported = true;
    midiMessage = std::make_unique<VorelOwnedMidiMessage> (owner, Ids::midi);
    modulatorTree.appendChild (midiMessage->getMessageTree(), nullptr);
    modulatorTree.addListener (this);

    setDefault (Ids::modulatorVstExported, true);
    setDefault (Ids::modulatorMax, 65536.0);
    setDefault (Ids::vstIndex, vstIndex);
    setDefault (Ids::modulatorIsStatic, false);
    setDefault (Ids::modulatorGlobalVariable, -1);
    setDefault (Ids::modulatorMuteOnStart, false);
    setDefault (Ids::modulatorMute, false);
    setDefault (Ids::modulatorExcludeFromSnapshot, false);
    setDefault (Ids::modulatorValueExpression, "modulatorValue");
    setDefault (Ids::modulatorValueExpressionReverse, "midiValue");
    setDefault (Ids::modulatorControllerExpression, "value");
    setDefault (Ids::luaModulatorGetValueForMIDI, "-- None");
    setDefault (Ids::luaModulatorGetValueFromMIDI, "-- None");
    setDefault (Ids::modulatorLinkedToPanelProperty, "-- None");
    setDefault (Ids::modulatorLinkedToModulatorProperty, "-- None");
    setDefault (Ids::modulatorLinkedToModulator, "-- None");
    setDefault (Ids::modulatorLinkedToModulatorSource, true);
    setDefault (Ids::modulatorLinkedToComponent, "Modulator");
    setDefault (Ids::modulatorBaseValue, 0);
    setDefault (Ids::modulatorCustomIndex, 0);
    setDefault (Ids::modulatorCustomName, "");
    setDefault (Ids::modulatorCustomIndexGroup, 0);
    setDefault (Ids::modulatorCustomNameGroup, "");
    setDefault (Ids::modulatorVstNameFormat, "%n");
    setDefault (Ids::luaModulatorValueChange, "-- None");
}

VorelModulator::VorelModulator (VorelPanel& ownerToUse)
    : owner (ownerToUse), modulatorTree (Ids::modulator)
{
    modulatorTree.addListener (this);

    setDefault (Ids::modulatorCustomIndex, 0);
    setDefault (Ids::modulatorCustomIndexGroup, 0);
    setDefault (Ids::modulatorIsStatic, true);
}

VorelModulator::~VorelModulator()
{
    modulatorTree.removeListener (this);

    auto parent = modulatorTree.getParent();

    if (parent.isValid())
        parent.removeChild (modulatorTree, nullptr);

    masterReference.clear();
}

void VorelModulator::setDefault (const juce::Identifier& name, const juce::var& value)
{
    modulatorTree.setProperty (name, value, nullptr);
}

void VorelModulator::setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable)
{
    modulatorTree.setProperty (name, value, isUndoable ? owner.getUndoManager() : nullptr);
}

const juce::var& VorelModulator::getProperty (const juce::Identifier& name) const
{
    return modulatorTree.getProperty (name);
}

void VorelModulator::removeProperty (const juce::Identifier& name)
{
    modulatorTree.removeProperty (name, owner.getUndoManager());
}

juce::String VorelModulator::getName() const
{
    if (! modulatorTree.hasProperty (Ids::name))
        return "<unnamed>";

    return modulatorTree.getProperty (Ids::name).toString();
}

int VorelModulator::getVstIndex() const
{
    return (int) modulatorTree.getProperty (Ids::vstIndex);
}

bool VorelModulator::isStatic() const
{
    return (bool) modulatorTree.getProperty (Ids::modulatorIsStatic);
}

juce::Identifier VorelModulator::getComponentType() const
{
    const auto componentTree = modulatorTree.getChildWithName (Ids::component);
    const auto type = componentTree.getProperty (Ids::uiType).toString();

    return type.isEmpty() ? Ids::uiNone : juce::Identifier (type);
}

void VorelModulator::setMidiChannel (int channel)
{
    if (midiMessage != nullptr)
        midiMessage->setChannel (channel);
}

bool VorelModulator::getRestoreState() const
{
    const juce::ScopedReadLock sl (modulatorLock);
    return restoring;
}

void VorelModulator::setRestoreState (bool isRestoring)
{
    const juce::ScopedWriteLock sl (modulatorLock);
    restoring = isRestoring;
}

void VorelModulator::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != modulatorTree)
        return;

    auto* indexMap = owner.getOwner().getVstIndexMap();

    if (property == Ids::modulatorVstExported)
    {
        const bool exported = (bool) tree.getProperty (property);

        if (! exported && ! getRestoreState() && indexMap != nullptr)
            indexMap->remove (this);

        vstExported = exported;
    }
    else if (property == Ids::vstIndex)
    {
        if (indexMap != nullptr)
            indexMap->add (this, (int) tree.getProperty (property));
    }
}
