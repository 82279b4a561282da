#include "midi/VorelModulator.h"
#include "panel/VorelPanel.h"
#include "application/VorelManager.h"
#include "core/VorelLog.h"
#include "core/VorelDialogs.h"
#include "components/VorelComponent.h"
#include "components/VorelComponentTypeManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

VorelModulator::VorelModulator (VorelPanel& ownerToUse, int vstIndex)
    : owner (ownerToUse), modulatorTree (Ids::modulator), processor (*this)
{
    vstExported = true;
    modulatorTree.appendChild (processor.getOutputMessage().getMessageTree(), nullptr);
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
    : owner (ownerToUse), modulatorTree (Ids::modulator), processor (*this)
{
    modulatorTree.addListener (this);

    setDefault (Ids::modulatorCustomIndex, 0);
    setDefault (Ids::modulatorCustomIndexGroup, 0);
    setDefault (Ids::modulatorIsStatic, true);
}

VorelModulator::~VorelModulator()
{
    processor.cancelPendingUpdate();
    modulatorTree.removeListener (this);

    auto parent = modulatorTree.getParent();

    if (parent.isValid())
        parent.removeChild (modulatorTree, nullptr);

    masterReference.clear();
    component.reset();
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
    processor.setMidiChannel (channel);
}

VorelMidiMessage* VorelModulator::getMidiMessage (VorelMIDIDeviceType source)
{
    return isStatic() ? nullptr : getMidiMessageBySource (source);
}

VorelMidiMessage* VorelModulator::getMidiMessageBySource (VorelMIDIDeviceType source)
{
    if (source == controllerDevice)
        return &processor.getControllerMessage();

    return &processor.getOutputMessage();
}

//==============================================================================
void VorelModulator::setComponentType (const juce::Identifier& type)
{
    if (type == getComponentType())
        return;

    juce::ValueTree componentTree (Ids::component);
    componentTree.setProperty (Ids::uiType, type.toString(), nullptr);
    setComponent (componentTree);
}

void VorelModulator::setComponent (const juce::ValueTree& componentTree)
{
    // The tree may be the current component's own: it is read before that component goes.
    const auto newTree = componentTree.createCopy();
    juce::Rectangle<int> oldBounds;

    if (component != nullptr)
    {
        oldBounds = component->getBounds();
        modulatorTree.removeChild (component->getObjectTree(), nullptr);
        component.reset();
    }

    component = VorelComponentTypeManager::createComponent (newTree, *this, owner);

    if (component != nullptr && oldBounds.getWidth() > 0 && oldBounds.getHeight() > 0)
        component->setTopLeftPosition (oldBounds.getPosition());
}

bool VorelModulator::keepsValueUntilApplied() const
{
    const auto mode = owner.getOwner().getInstanceMode();
    return mode == InstanceSingle || mode == InstanceSingleRestriced;
}

void VorelModulator::restoreState (const juce::ValueTree& savedState)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Read from a copy: the saved tree may share children with this modulator's own.
    const auto saved = savedState.createCopy();
    setRestoreState (true);

    modulatorTree.removeAllChildren (nullptr);

    for (const auto& child : saved)
    {
        if (child.hasType (Ids::component))
        {
            setComponent (child);
        }
        else if (child.hasType (Ids::midi) && ! isStatic())
        {
            auto& message = processor.getOutputMessage();

            {
                // The matching threads read the message's bytes under the processor lock.
                const VorelReadWriteLock::ScopedWriteLock sl (processor.getLock());
                message.restoreState (child);
            }

            if (message.getMessageTree().getParent() != modulatorTree)
                modulatorTree.appendChild (message.getMessageTree(), nullptr);
        }
    }

    const auto mode = owner.getOwner().getInstanceMode();
    deferredTree.removeAllProperties (nullptr);

    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const auto name = saved.getPropertyName (i);
        const auto& value = saved.getProperty (name);

        if (name == Ids::name)
        {
            modulatorTree.setProperty (Ids::name, owner.getUniqueModulatorName (value.toString()), nullptr);
        }
        else if (name == Ids::modulatorLinkedToModulator || name == Ids::modulatorLinkedToModulatorProperty
                  || name == Ids::modulatorLinkedToPanelProperty || name == Ids::modulatorVstExported
                  || (name == Ids::modulatorValue && keepsValueUntilApplied()))
        {
            deferredTree.setProperty (name, value, nullptr);
        }
        else if ((name == Ids::modulatorValue && mode == InstanceMulti)
                  || name == Ids::modulatorMax || name == Ids::modulatorMin)
        {
            // The program applies the value later; the restored component sets the range.
        }
        else
        {
            modulatorTree.setProperty (name, value, nullptr);
        }
    }

    owner.addProgramValue (getName(), saved.hasProperty (Ids::modulatorValue) ? saved.getProperty (Ids::modulatorValue)
                                                                              : juce::var (0.0));
    setRestoreState (false);
    processor.handleUpdateNowIfNeeded();
}

void VorelModulator::applyRestoreState()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A copy: setting a deferred link may show a box, and anything may restore this modulator again.
    const auto deferred = deferredTree.createCopy();

    for (int i = 0; i < deferred.getNumProperties(); ++i)
        setProperty (deferred.getPropertyName (i), deferred.getProperty (deferred.getPropertyName (i)), false);

    if (component != nullptr)
        component->modulatorStateRestored();

    if (keepsValueUntilApplied())
        processor.applyProgramValue ((int) modulatorTree.getProperty (Ids::modulatorValue));
}

bool VorelModulator::getRestoreState() const
{
    return restoring.load();
}

void VorelModulator::setRestoreState (bool isRestoring)
{
    restoring = isRestoring;
}

//==============================================================================
int VorelModulator::getValueMapped() const
{
    return processor.getMappedValue (processor.getValue());
}

void VorelModulator::setValue (int value, bool force, bool mute)
{
    processor.setValue (value, changedByLua, force, mute);
}

void VorelModulator::setValueMapped (int number, bool force, bool mute)
{
    processor.setValue (processor.getIndexForMappedValue (number), changedByLua, force, mute);
}

void VorelModulator::setValueNonMapped (int value, bool force, bool mute)
{
    processor.setValue (value, changedByLua, force, mute);
}

void VorelModulator::setModulatorValue (int value, bool, bool sendMidi, bool)
{
    processor.setValue (value, changedByLua, true, ! sendMidi);
}

void VorelModulator::addValueListener (ValueListener* listener)
{
    if (listener != nullptr)
        valueListeners.addIfNotAlreadyThere (listener);
}

void VorelModulator::removeValueListener (ValueListener* listener)
{
    valueListeners.removeFirstMatchingValue (listener);
}

bool VorelModulator::isValidPropertyName (const juce::String& name)
{
    return name.isNotEmpty()
        && name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-:#@$%");
}

VorelLuaMethod* VorelModulator::findMethod (const juce::String& name) const
{
    if (auto* lua = owner.getLuaManager())
        return lua->getMethodManager().getMethodByName (name);

    return nullptr;
}

//==============================================================================
void VorelModulator::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree != modulatorTree)
        return;

    auto* indexMap = owner.getOwner().getVstIndexMap();
    const auto& newValue = tree.getProperty (property);

    if (property == Ids::name)
    {
        if (component != nullptr)
            component->setOwnedChildrenGroupName (newValue.toString());

        owner.modulatorNameChanged (this, newValue.toString());
    }
    else if (property == Ids::modulatorGlobalVariable)
    {
        processor.setGlobalLink ((int) newValue);
    }
    else if (property == Ids::modulatorMax)
    {
        processor.setMaximum ((int) newValue);
    }
    else if (property == Ids::modulatorMin)
    {
        processor.setMinimum ((int) newValue);
    }
    else if (property == Ids::modulatorValueExpression)
    {
        processor.setForwardExpression (newValue.toString());
    }
    else if (property == Ids::modulatorValueExpressionReverse)
    {
        processor.setReverseExpression (newValue.toString());
    }
    else if (property == Ids::modulatorLinkedToModulator)
    {
        setReference (newValue.toString());
    }
    else if (property == Ids::modulatorLinkedToPanelProperty)
    {
        linkedPanel = newValue.toString() == "-- None" ? nullptr : &owner;
    }
    else if (property == Ids::modulatorValue)
    {
        valueChanged();
    }
    else if (property == Ids::luaModulatorValueChange)
    {
        if (newValue.toString().isNotEmpty())
            processor.setValueChangeMethod (findMethod (newValue.toString()));
    }
    else if (property == Ids::luaModulatorGetValueForMIDI)
    {
        if (newValue.toString().isNotEmpty())
            processor.setValueForMidiMethod (findMethod (newValue.toString()));
    }
    else if (property == Ids::luaModulatorGetValueFromMIDI)
    {
        if (newValue.toString().isNotEmpty())
            processor.setValueFromMidiMethod (findMethod (newValue.toString()));
    }
    else if (property == Ids::modulatorMute)
    {
        processor.setMuted ((bool) newValue);
    }
    else if (property == Ids::modulatorVstExported)
    {
        const bool exported = (bool) newValue;

        if (! exported && ! getRestoreState() && indexMap != nullptr)
            indexMap->remove (this);

        vstExported = exported;
    }
    else if (property == Ids::vstIndex)
    {
        vstIndex = (int) newValue;

        if (indexMap != nullptr)
            indexMap->add (this, (int) newValue);
    }
}

void VorelModulator::valueChanged()
{
    if (! modulatorTree.hasProperty (Ids::modulatorValue))
        return;

    const int v = (int) modulatorTree.getProperty (Ids::modulatorValue);
    propagateLinkedValue (v);

    if (getRestoreState())
        return;

    if (component != nullptr)
        component->setComponentValue ((double) modulatorTree.getProperty (Ids::modulatorValue), false);

    if (auto* method = owner.getBoundMethod (Ids::luaPanelModulatorValueChanged))
        if (auto* lua = owner.getLuaManager())
            lua->getMethodManager().call (method, this, processor.getValue());

    owner.tellModulatorChanged (this);

    for (int i = valueListeners.size(); --i >= 0;)
        if (i < valueListeners.size())
            valueListeners.getUnchecked (i)->modulatorValueChanged (this);
}

void VorelModulator::propagateLinkedValue (int v)
{
    if (auto* target = linkedModulator.get())
    {
        const auto propertyName = modulatorTree.getProperty (Ids::modulatorLinkedToModulatorProperty).toString();

        if (propertyName == "-- None")
            return;

        if (! isValidPropertyName (propertyName))
        {
            VorelLog::log ("Modulator link is invalid, the referenced property \"" + propertyName + "\" is invalid",
                           VorelLogLevel::Warn);
            return;
        }

        const bool numeric = (bool) modulatorTree.getProperty (Ids::modulatorLinkedToModulatorSource);
        const juce::Identifier p (propertyName);

        if (p != Ids::modulatorValue)
        {
            const int kind = modulatorTree.getProperty (Ids::modulatorLinkedToComponent).toString().getIntValue();
            const int n = processor.computeMidiValue (v);
            const bool hasText = component != nullptr;
            const juce::String text = hasText ? component->getComponentText() : juce::String();

            if (numeric || hasText)
            {
                if (kind == 1)
                {
                    if (auto* targetComponent = target->getComponent())
                        targetComponent->setProperty (p, numeric ? juce::var (n) : juce::var (text), false);
                }
                else if (kind == 0)
                {
                    target->setProperty (p, numeric ? juce::var (v) : juce::var (text), false);
                }
                else if (kind == 2)
                {
                    if (auto* message = target->getMidiMessage())
                        message->getMessageTree().setProperty (p, numeric ? juce::var (n) : juce::var (text), nullptr);
                }
            }
        }
        else if (numeric)
        {
            // A round of links ends where it started: the chain names every modulator it passed.
            auto chain = processor.getLinkChain();

            if (target != this && ! chain.contains (target))
            {
                const int n = processor.computeMidiValue (v);
                chain.add (this);
                target->getProcessor().setValueFromLink (n, chain);
            }
        }
    }

    if (auto* panel = linkedPanel.get())
    {
        if (panel == &owner)
        {
            const auto propertyName = modulatorTree.getProperty (Ids::modulatorLinkedToPanelProperty).toString();

            if (isValidPropertyName (propertyName))
                panel->setProperty (juce::Identifier (propertyName), v, true);
            else
                VorelLog::log ("Modulator link (to panel) is invalid, the referenced property \"" + propertyName + "\" is invalid",
                               VorelLogLevel::Warn);
        }
    }
}

void VorelModulator::setReference (const juce::String& name)
{
    if (name == "-- None")
    {
        linkedModulator = nullptr;
        return;
    }

    if (name == getName())
    {
        VorelDialogs::get().showMessage (VorelDialogs::Icon::warning, "Modulator link", "Can't link to myself");
        setProperty (Ids::modulatorLinkedToModulator, "-- None", false);
        return;
    }

    auto* target = owner.getModulatorByName (name);

    if (target == nullptr)
        VorelLog::log ("VorelModulator::setReference [" + getName() + "] can't find modulator with name \"" + name + "\" link won't work",
                       VorelLogLevel::Warn);

    linkedModulator = target;
}
