/*
 * Binds one modulator to its property tree: setters write properties, and the tree's notification,
 * handled in valueTreePropertyChanged, carries them to the processor, the owner, the links and the
 * component. The value setters take another way, straight to the processor; writeValueToTree is
 * what puts a value into the tree, and valueChanged then passes it on. Restoring has two steps.
 * restoreState rebuilds component, message and plain properties and sets some others aside, and
 * applyRestoreState writes those once the modulators they may name exist.
 */
#include "midi/VorelModulator.h"
#include "core/VorelLog.h"
#include "core/VorelDialogs.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"
#include <utility>

VorelModulator::VorelModulator (VorelModulatorOwner& ownerToUse, int vstIndex)
    : owner (ownerToUse), modulatorTree (Ids::modulator), processor (*this)
{
    vstExported = true;
    modulatorTree.appendChild (processor.getOutputMessage().getMessageTree(), nullptr);
    // Listening starts before the defaults, so that they run through valueTreePropertyChanged:
    // modulatorMax 65536.0 arrives at the processor as setMaximum (65536). Defaults set earlier
    // would only sit in the tree.
    modulatorTree.addListener (this);

    // The default texts are one each, shared by every modulator's tree rather than copied into it.
    static const juce::var forward ("modulatorValue"), reverse ("midiValue"), controller ("value"),
                           none ("-- None"), linkedToComponent ("Modulator"), nameFormat ("%n");

    setDefault (Ids::modulatorVstExported, true);
    setDefault (Ids::modulatorMax, 65536.0);
    // The handler passes this modulator to the owner's addModulatorToIndexMap, so the owner gets
    // the pointer while the constructor is still running.
    setDefault (Ids::vstIndex, vstIndex);
    setDefault (Ids::modulatorIsStatic, false);
    setDefault (Ids::modulatorGlobalVariable, -1);
    setDefault (Ids::modulatorMuteOnStart, false);
    setDefault (Ids::modulatorMute, false);
    setDefault (Ids::modulatorExcludeFromSnapshot, false);
    setDefault (Ids::modulatorValueExpression, forward);
    setDefault (Ids::modulatorValueExpressionReverse, reverse);
    setDefault (Ids::modulatorControllerExpression, controller);
    setDefault (Ids::luaModulatorGetValueForMIDI, none);
    setDefault (Ids::luaModulatorGetValueFromMIDI, none);
    setDefault (Ids::modulatorLinkedToPanelProperty, none);
    setDefault (Ids::modulatorLinkedToModulatorProperty, none);
    setDefault (Ids::modulatorLinkedToModulator, none);
    setDefault (Ids::modulatorLinkedToModulatorSource, true);
    setDefault (Ids::modulatorLinkedToComponent, linkedToComponent);
    setDefault (Ids::modulatorBaseValue, 0);
    setDefault (Ids::modulatorCustomIndex, 0);
    setDefault (Ids::modulatorCustomName, "");
    setDefault (Ids::modulatorCustomIndexGroup, 0);
    setDefault (Ids::modulatorCustomNameGroup, "");
    setDefault (Ids::modulatorVstNameFormat, nameFormat);
    setDefault (Ids::luaModulatorValueChange, none);
}

// Neither vstIndex nor modulatorVstExported is set here, so the modulator starts with index -1,
// not exported and outside the owner's index map. The output message's tree is not attached
// either.
VorelModulator::VorelModulator (VorelModulatorOwner& ownerToUse)
    : owner (ownerToUse), modulatorTree (Ids::modulator), processor (*this)
{
    modulatorTree.addListener (this);

    setDefault (Ids::modulatorCustomIndex, 0);
    setDefault (Ids::modulatorCustomIndexGroup, 0);
    // isStatic() reads this property back; it makes getMidiMessage() return null and restoreState
    // pass over saved midi children.
    setDefault (Ids::modulatorIsStatic, true);
}

VorelModulator::~VorelModulator()
{
    // Comes first, so that no queued update runs into a modulator that is being taken apart.
    processor.cancelPendingUpdate();
    // Must precede the removal from the parent and the end of the component, whose tree changes
    // would otherwise still call this object.
    modulatorTree.removeListener (this);

    auto parent = modulatorTree.getParent();

    if (parent.isValid())
        parent.removeChild (modulatorTree, nullptr);

    // From here weak references to this modulator read as null, so another modulator's link finds
    // no target instead of a half-destroyed one.
    masterReference.clear();
    shownComponent = nullptr;
    // Reset by hand because of member order: component is declared before the tree and the
    // processor, so it would otherwise be destroyed after them. This way both still exist while it
    // goes.
    component.reset();
}

void VorelModulator::setDefault (const juce::Identifier& name, const juce::var& value)
{
    modulatorTree.setProperty (name, value, nullptr);
}

// With a null undo manager the tree is written without an undo step. Either way listeners hear of
// it only if the value differs from the present one.
void VorelModulator::setProperty (const juce::Identifier& name, const juce::var& value, bool isUndoable)
{
    modulatorTree.setProperty (name, value, isUndoable ? owner.getModulatorUndoManager() : nullptr);
}

// The reference points into the tree's own storage, or to a shared void value when the property is
// missing. Copy it before anything adds, changes or removes a property.
const juce::var& VorelModulator::getProperty (const juce::Identifier& name) const
{
    return modulatorTree.getProperty (name);
}

void VorelModulator::removeProperty (const juce::Identifier& name)
{
    // The tree reports a removal as a property change too, and the handlers then read a void
    // value, which converts to 0, false or an empty text.
    modulatorTree.removeProperty (name, owner.getModulatorUndoManager());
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

    // Without a component child the lookup gives an invalid tree and so an empty text. That case
    // is caught here because a juce::Identifier must not be empty.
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

// Any source other than controllerDevice gets the output message, so the result is never null.
VorelMidiMessage* VorelModulator::getMidiMessageBySource (VorelMIDIDeviceType source)
{
    if (source == controllerDevice)
        return &processor.getControllerMessage();

    return &processor.getOutputMessage();
}

//==============================================================================
void VorelModulator::setComponentType (const juce::Identifier& type)
{
    // Setting the present type again keeps the component with its settings; a different type
    // starts from a tree that holds nothing but uiType.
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
        // The bounds and the tree are asked of the old component, so both steps must come before
        // the reset below.
        oldBounds = component->getModulatorComponentBounds();
        modulatorTree.removeChild (component->getModulatorComponentTree(), nullptr);
        shownComponent = nullptr;
        component.reset();
    }

    component = owner.createModulatorComponent (newTree, *this);
    shownComponent = component != nullptr ? component->getComponentForModulator() : nullptr;

    // Only the position carries over, not the size: old bounds of 100 by 20 at 40, 60 move the new
    // component to 40, 60. If there was no component before, oldBounds is still 0 by 0 and nothing
    // is moved.
    if (component != nullptr && oldBounds.getWidth() > 0 && oldBounds.getHeight() > 0)
        component->setModulatorComponentPosition (oldBounds.getPosition());
}

// In these two modes restoreState holds modulatorValue back and applyRestoreState hands it to the
// processor as a program value.
bool VorelModulator::keepsValueUntilApplied() const
{
    const auto mode = owner.getModulatorInstanceMode();
    return mode == InstanceSingle || mode == InstanceSingleRestriced;
}

void VorelModulator::restoreState (const juce::ValueTree& savedState)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Read from a copy: the saved tree may share children with this modulator's own.
    const auto saved = savedState.createCopy();
    // While the flag is up, valueChanged stops after the links, and clearing modulatorVstExported
    // does not take the modulator out of the owner's index map.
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

            // removeAllChildren detached the message's tree above, so it is put back here. The
            // test keeps a second midi child from appending it twice.
            if (message.getMessageTree().getParent() != modulatorTree)
                modulatorTree.appendChild (message.getMessageTree(), nullptr);
        }
    }

    const auto mode = owner.getModulatorInstanceMode();
    deferredProperties.clear();

    // A saved modulatorValue of 64 goes one of three ways: into deferredProperties in the two
    // single modes, nowhere in InstanceMulti, and straight into the tree in any other mode.
    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const auto name = saved.getPropertyName (i);
        const auto& value = saved.getProperty (name);

        if (name == Ids::name)
        {
            // The owner may return a different name from the saved one, so code after this loop
            // must use getName() and not the saved property.
            modulatorTree.setProperty (Ids::name, owner.makeUniqueModulatorName (value.toString(), *this), nullptr);
        }
        else if (name == Ids::modulatorLinkedToModulator || name == Ids::modulatorLinkedToModulatorProperty
                  || name == Ids::modulatorLinkedToPanelProperty || name == Ids::modulatorVstExported
                  || (name == Ids::modulatorValue && keepsValueUntilApplied()))
        {
            deferredProperties.set (name, value);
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

    // Stands after the loop so that the value is filed under the final, unique name. A saved tree
    // without a value counts as 0.0.
    owner.addModulatorProgramValue (getName(), saved.hasProperty (Ids::modulatorValue) ? saved.getProperty (Ids::modulatorValue)
                                                                              : juce::var (0.0));
    // Lowered before the pending update is run, so that this update reaches the component, the
    // owner and the listeners; with the flag up it would end at the links.
    setRestoreState (false);
    processor.handleUpdateNowIfNeeded();
}

void VorelModulator::applyRestoreState()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // A copy: setting a deferred link may show a box, and anything may restore this modulator again.
    const auto deferred = deferredProperties;

    // These writes are not undoable. A link name resolves through setReference here, and a saved
    // export of false now does remove the modulator from the index map, since the restoring flag
    // is down.
    for (const auto& property : deferred)
        setProperty (property.name, property.value, false);

    if (component != nullptr)
        component->modulatorRestoreApplied();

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
    // The number is a mapped value, so it is turned into its index first; setValue and
    // setValueNonMapped take the index itself.
    processor.setValue (processor.getIndexForMappedValue (number), changedByLua, force, mute);
}

void VorelModulator::setValueNonMapped (int value, bool force, bool mute)
{
    processor.setValue (value, changedByLua, force, mute);
}

void VorelModulator::setModulatorValue (int value, bool, bool sendMidi, bool)
{
    // The change is always forced, and sendMidi is inverted into the processor's mute: true gives
    // mute false.
    processor.setValue (value, changedByLua, true, ! sendMidi);
}

void VorelModulator::addValueListener (ValueListener* listener)
{
    // Null and repeated listeners are ignored, so one removal is enough. The list does not own its
    // listeners; each must be removed before it is destroyed.
    if (listener != nullptr)
        valueListeners.addIfNotAlreadyThere (listener);
}

void VorelModulator::removeValueListener (ValueListener* listener)
{
    valueListeners.removeFirstMatchingValue (listener);
}

// The space is not in the list, so the placeholder "-- None" fails, as does an empty text.
bool VorelModulator::isValidPropertyName (const juce::String& name)
{
    return name.isNotEmpty()
        && name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-:#@$%");
}

VorelLuaMethod* VorelModulator::findMethod (const juce::String& name) const
{
    if (auto* lua = owner.getModulatorLuaManager())
        return lua->getMethodManager().getMethodByName (name);

    return nullptr;
}

//==============================================================================
void VorelModulator::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Taken before the tree test below, so that neither a child tree's change nor a nested one can
    // find it later. It points at the parameter of writeValueToTree and is good only during that
    // call.
    const auto* written = std::exchange (valueJustWritten, nullptr);

    if (written == nullptr)
        valueInTree = nullptr;

    // Changes in child trees arrive here as well; a property of the same name in the midi or
    // component tree must not be taken for the modulator's own.
    if (tree != modulatorTree)
        return;

    // The value comes first and reads the tree itself: it is by far the most frequent change.
    if (property == Ids::modulatorValue)
    {
        valueChanged (written);
        return;
    }

    const auto& newValue = tree.getProperty (property);

    if (property == Ids::name)
    {
        if (component != nullptr)
            component->modulatorRenamed (newValue.toString());

        owner.ownedModulatorRenamed (*this, newValue.toString());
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
        // Only the placeholder is tested here; whether the text is a usable property name is
        // checked each time a value is passed on.
        linkedToOwnerProperty = newValue.toString() != "-- None";
    }
    else if (property == Ids::luaModulatorValueChange)
    {
        // An empty text leaves the processor's method as it was. Any other text is looked up, and
        // a null result is handed on too.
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

        if (! exported && ! getRestoreState())
            owner.removeModulatorFromIndexMap (this);

        vstExported = exported;
    }
    else if (property == Ids::vstIndex)
    {
        vstIndex = (int) newValue;
        owner.addModulatorToIndexMap (this, (int) newValue);
    }
}

// The tree object now refers to other properties: the kept place of the value is not theirs.
void VorelModulator::valueTreeRedirected (juce::ValueTree&)
{
    valueInTree = nullptr;
    valueJustWritten = nullptr;
}

void VorelModulator::writeValueToTree (int v)
{
    JUCE_ASSERT_MESSAGE_THREAD

    // At most one search of the tree's properties for the whole update (none while the place found
    // last still holds): the value is written in its place, and the change is told whether or not
    // the value differed.
    if (valueInTree == nullptr)
        valueInTree = const_cast<juce::var*> (modulatorTree.getPropertyPointer (Ids::modulatorValue));

    auto* inTree = valueInTree;

    // The property does not exist before its first write, so there is no place to write to.
    // setProperty adds it and sends the notification itself; the next call looks up the place.
    if (inTree == nullptr)
    {
        modulatorTree.setProperty (Ids::modulatorValue, v, nullptr);
        return;
    }

    *inTree = v;
    valueJustWritten = &v;
    modulatorTree.sendPropertyChangeMessage (Ids::modulatorValue);
    // Cleared in case the notification did not reach the modulator: the pointer would otherwise
    // outlive the parameter v.
    valueJustWritten = nullptr;
}

void VorelModulator::valueChanged (const int* written)
{
    // One search of the tree while no link can change it (none when the update just wrote it).
    int v = 0;

    if (written != nullptr)
        v = *written;
    else if (const auto* inTree = modulatorTree.getPropertyPointer (Ids::modulatorValue))
        v = (int) *inTree;
    else
        return;

    // Noted before the links run, as it decides below whether v can still be relied on. A target
    // that has been deleted reads as null here.
    const bool linked = linkedModulator.get() != nullptr || linkedToOwnerProperty;

    if (linked)
        propagateLinkedValue (v);

    if (getRestoreState())
        return;

    // Without links nothing touched the tree since: the value read above still holds. A link may
    // have changed the tree on its way: it is read again then, and only for a component.
    if (component != nullptr)
        component->showModulatorValue (linked ? (double) modulatorTree.getProperty (Ids::modulatorValue)
                                              : (double) v);

    owner.modulatorValueReachedTree (*this);

    // Walks backwards and tests the index again because a callback may remove listeners. If the
    // last of three leaves only one behind, index 1 is skipped and index 0 is still called.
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

        // True sends a number, false the component's text.
        const bool numeric = (bool) modulatorTree.getProperty (Ids::modulatorLinkedToModulatorSource);
        const juce::Identifier p (propertyName);

        if (p != Ids::modulatorValue)
        {
            // A text without leading digits counts as 0, so the default "Modulator" selects the
            // target modulator's own property; 1 selects its component and 2 its output message.
            const int kind = modulatorTree.getProperty (Ids::modulatorLinkedToComponent).toString().getIntValue();
            // The component and the message receive this computed number, whereas the target
            // modulator's property receives the plain v.
            const int n = processor.computeMidiValue (v);
            const bool hasText = component != nullptr;
            const juce::String text = hasText ? component->getModulatorComponentText() : juce::String();

            // A text link needs a component to take the text from; without one nothing is written.
            if (numeric || hasText)
            {
                if (kind == 1)
                {
                    if (auto* targetComponent = target->getModulatorComponent())
                        targetComponent->setModulatorComponentProperty (p, numeric ? juce::var (n) : juce::var (text));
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

            // With links from A to B and back to A, A gives B a chain holding A, and B stops
            // because its target is in it. The first test covers a link to itself, as this
            // modulator joins the chain only below.
            if (target != this && ! chain.contains (target))
            {
                const int n = processor.computeMidiValue (v);
                chain.add (this);
                target->getProcessor().setValueFromLink (n, chain);
            }
        }
    }

    if (linkedToOwnerProperty)
    {
        const auto propertyName = modulatorTree.getProperty (Ids::modulatorLinkedToPanelProperty).toString();

        // The check comes first because the text becomes a juce::Identifier, which must not be
        // empty.
        if (isValidPropertyName (propertyName))
            owner.setLinkedOwnerProperty (juce::Identifier (propertyName), v);
        else
            VorelLog::log ("Modulator link (to panel) is invalid, the referenced property \"" + propertyName + "\" is invalid",
                           VorelLogLevel::Warn);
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
        // This write comes back into setReference through the tree's notification, now with "--
        // None", and that call clears the link.
        setProperty (Ids::modulatorLinkedToModulator, "-- None", false);
        return;
    }

    auto* target = owner.findModulatorByName (name);

    if (target == nullptr)
        VorelLog::log ("VorelModulator::setReference [" + getName() + "] can't find modulator with name \"" + name + "\" link won't work",
                       VorelLogLevel::Warn);

    // Stored even when null, so a name that is not found drops the earlier link. The name is not
    // looked up again until the property changes, which is why restoring sets links late.
    linkedModulator = target;
}
