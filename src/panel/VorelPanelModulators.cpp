/*
 * Keeps the panel's modulators in an ordered, owning list, with two maps beside it: name to
 * modulators, and modulator to the key of its own name entry. Adding, removing and renaming change
 * these under modulatorLock and keep takenNameNumbers in step, which is what unique naming draws
 * its numbers from. The owner, the panel tree and the listeners are told outside that lock.
 * Property searches fetch one modulator at a time and examine it unlocked. Toggle buttons are
 * grouped through a separate list of weak references to components.
 */
#include "panel/VorelPanel.h"
#include "midi/VorelVstIndexMap.h"
#include "core/VorelLog.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "components/VorelComponent.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

// The panel's modulators: lookups, unique names, adding and removing, the value fan-out and the
// radio groups of toggle buttons.

int VorelPanel::getNumModulators() const
{
    const juce::ScopedLock sl (modulatorLock);
    return modulators.size();
}

// Does not return null: a bad index is logged as a script error and answered with the owner's
// fallback modulator, so a script can go on using the result. Callers that must tell a miss from a
// hit use getModulatorIfPresent.
VorelModulator* VorelPanel::getModulatorByIndex (int index) const
{
    {
        const juce::ScopedLock sl (modulatorLock);

        if (auto* modulator = modulators[index])
            return modulator;
    }

    // Reached only after the scope above has released the lock, so logging does not hold up other
    // threads that want the modulators.
    VorelLog::log ("VorelPanel::getModulatorByIndex failed to fetch modulator index=" + juce::String (index),
                   VorelLogLevel::LuaError);
    return &owner.getFallbackModulator();
}

// Null for an index out of range, with nothing logged.
VorelModulator* VorelPanel::getModulatorIfPresent (int index) const
{
    const juce::ScopedLock sl (modulatorLock);
    return modulators[index];
}

VorelModulator* VorelPanel::getModulatorByName (const juce::String& name) const
{
    return getModulatorByNameRef (name);
}

VorelModulator* VorelPanel::getModulatorByNameRef (juce::StringRef name) const
{
    const juce::ScopedLock sl (modulatorLock);
    const auto [first, last] = entriesNamed (bytesOf (name));

    if (first == last)
        return nullptr;

    // The usual case ends here, without the linear indexOf searches that shared names need.
    if (std::next (first) == last)
        return first->second;

    // Several modulators share the name: the first in panel order is the one.
    VorelModulator* found = nullptr;
    // Map entries of one name are not in panel order, so positions are compared: with two
    // modulators named "lfo" at positions 5 and 2, the one at 2 is returned.
    int foundIndex = std::numeric_limits<int>::max();

    for (auto entry = first; entry != last; ++entry)
    {
        const int index = modulators.indexOf (entry->second);

        if (index >= 0 && index < foundIndex)
        {
            found = entry->second;
            foundIndex = index;
        }
    }

    return found;
}

void VorelPanel::modulatorNameChanged (VorelModulator* modulator, const juce::String& newName)
{
    const juce::ScopedLock sl (modulatorLock);

    // Modulators that are not (yet) the panel's are entered when they are added.
    if (namesOfModulators.count (modulator) == 0)
        return;

    // Forgetting comes first: remembering overwrites the pointer to the old key, after which the
    // old entry could no longer be found and the old name would stay taken.
    forgetModulatorName (modulator);
    rememberModulatorName (modulator, newName);
}

// Call with modulatorLock held, and only for a modulator that has no entry yet.
void VorelPanel::rememberModulatorName (VorelModulator* modulator, const juce::String& name)
{
    const auto entry = modulatorsByName.emplace (bytesOf (name), modulator);

    // Only the first holder of a name reports it. Two modulators named "lfo-1" take the number
    // once, and forgetModulatorName frees it when the second of them goes.
    if (modulatorsByName.count (entry->first) == 1)
        takenNameNumbers.nameTaken (entry->first);

    // The address stays valid while other entries come and go, because map nodes do not move.
    namesOfModulators[modulator] = &entry->first;
}

void VorelPanel::forgetModulatorName (const VorelModulator* modulator)
{
    const auto known = namesOfModulators.find (modulator);

    if (known == namesOfModulators.end())
        return;

    // The key is that of the modulator's own entry: it goes with the entry.
    const auto [first, last] = modulatorsByName.equal_range (*known->second);
    const bool onlyOne = first != last && std::next (first) == last;

    for (auto entry = first; entry != last; ++entry)
    {
        if (entry->second == modulator)
        {
            // Must precede the erase, which destroys the key passed here.
            if (onlyOne)
                takenNameNumbers.nameFreed (entry->first);

            modulatorsByName.erase (entry);
            break;
        }
    }

    // Last, because the stored key pointer was needed for the search above; it dangles once the
    // name entry is erased.
    namesOfModulators.erase (known);
}

bool VorelPanel::isModulatorNameTaken (std::string_view name, const VorelModulator* ignoring) const
{
    const juce::ScopedLock sl (modulatorLock);
    const auto [first, last] = entriesNamed (name);

    for (auto entry = first; entry != last; ++entry)
        if (entry->second != ignoring)
            return true;

    return false;
}

// Returns the proposed name if it is free, otherwise its base with a higher number. If "lfo-1" is
// taken, base "lfo" and n 1 make the search start at 2. "cutoff" has no dash, so it is its own
// base with n 0 and becomes "cutoff-1" at the earliest. For "osc-a" the suffix reads as 0 and is
// replaced, giving "osc-1" or higher.
juce::String VorelPanel::getUniqueModulatorName (const juce::String& proposedName, const VorelModulator* ignoring) const
{
    // A saved panel gets its names back unchanged, even duplicates, which is one way several
    // modulators come to share a name.
    if (getRestoreState())
        return proposedName;

    const int dash = proposedName.lastIndexOfChar ('-');
    const auto suffix = dash >= 0 ? proposedName.substring (dash + 1) : proposedName;
    juce::String base;
    juce::String candidate;
    juce::int64 n = 0;

    if (suffix.isNotEmpty())
    {
        base = dash >= 0 ? proposedName.substring (0, dash) : proposedName;
        n = parseLeadingInt (suffix);
        candidate = proposedName;
    }
    else
    {
        base = proposedName;
        n = getNumModulators();
        candidate = base + "-" + juce::String (n);
    }

    if (! isModulatorNameTaken (bytesOf (candidate), ignoring))
        return candidate;

    // The first number up from the next one that no other modulator's name takes. The asking
    // modulator's own number is free for it: a pasted one that got a provisional name of this base
    // keeps it rather than take a second.
    const juce::ScopedLock sl (modulatorLock);
    // The lock is held from here to the return so that both name structures agree;
    // isModulatorNameTaken locks it again, which a re-entrant CriticalSection allows.
    const auto free = takenNameNumbers.firstFree (bytesOf (base), n + 1);

    if (ignoring != nullptr)
    {
        const auto known = namesOfModulators.find (ignoring);
        std::string_view ownBase;
        juce::int64 own = 0;

        // Example: "lfo-1" is proposed and belongs to another modulator, while the asking one is
        // already "lfo-2". The first free number is 3, since 2 counts as taken, but 1 < 2 < 3, so
        // "lfo-2" is returned.
        if (known != namesOfModulators.end() && VorelTakenNameNumbers::split (*known->second, ownBase, own)
             && ownBase == bytesOf (base) && n < own && own < free && ! isModulatorNameTaken (*known->second, ignoring))
            return juce::String::fromUTF8 (known->second->data(), (int) known->second->size());
    }

    return base + "-" + juce::String (free);
}

// The component type decides only whether the modulator gets a VST index: the listed types carry
// no value and take none. The returned pointer is not the caller's to delete.
VorelModulator* VorelPanel::createNewModulator (const juce::Identifier& componentType, int index)
{
    static const juce::Identifier* const valuelessTypes[] =
    {
        &Ids::uiArrow, &Ids::uiGroup, &Ids::uiTabs, &Ids::uiImage, &Ids::uiLCDLabel, &Ids::uiLabel,
        &Ids::uiNone, &Ids::uiProgressBar
    };

    bool valueless = false;

    for (auto* type : valuelessTypes)
        valueless = valueless || *type == componentType;

    std::unique_ptr<VorelModulator> modulator;

    if (valueless)
        modulator = std::make_unique<VorelModulator> (*this);
    else
        modulator = std::make_unique<VorelModulator> (*this, owner.getVstIndexMap()->getNextFreeIndex());

    // Set before adding, because addModulator enters the modulator under the name it finds in this
    // property.
    modulator->setProperty (Ids::name, getUniqueModulatorName ("modulator-1"), false);
    auto* added = modulator.get();
    addModulator (modulator.release(), index);
    return added;
}

// Takes ownership. An index outside the list, negative or equal to its size included, appends.
void VorelPanel::addModulator (VorelModulator* modulatorToOwn, int index)
{
    if (modulatorToOwn == nullptr)
        return;

    // The modulator that will follow it, whose tree its own goes before, so that a saved panel
    // keeps the same order.
    VorelModulator* following = nullptr;

    {
        const juce::ScopedLock sl (modulatorLock);

        if (index >= 0 && index < modulators.size())
            following = modulators.getUnchecked (index);
        else
            index = -1;

        modulators.insert (index, modulatorToOwn);
        rememberModulatorName (modulatorToOwn, modulatorToOwn->getProperty (Ids::name).toString());
    }

    owner.addModulator (modulatorToOwn);
    // The position is looked up in the tree rather than taken from index, as list and tree
    // positions need not match; -1 appends.
    const int treeIndex = following != nullptr ? panelTree.indexOf (following->getObjectTree()) : -1;
    panelTree.addChild (modulatorToOwn->getObjectTree(), treeIndex, nullptr);

    // Walking backwards lets a listener remove itself during the call without another being
    // skipped.
    for (int i = panelListeners.size(); --i >= 0;)
        panelListeners.getUnchecked (i)->modulatorAdded (modulatorToOwn);
}

// Deletes the modulator, so the order matters: the threads, the owner, the radio group and the
// listeners let go of it while it still exists. A null or foreign pointer is ignored.
void VorelPanel::removeModulator (VorelModulator* modulator)
{
    {
        const juce::ScopedLock sl (modulatorLock);

        if (! modulators.contains (modulator))
            return;
    }

    // No matching table may keep the modulator once it is gone.
    inputDeviceThread->removeModulator (modulator);
    controllerThread->removeModulator (modulator);

    owner.removeModulator (modulator);

    // A removed component must not stay in a radio group; without one, drop the entries that died.
    setRadioGroupMember (modulator->getComponent(), false);

    for (int i = panelListeners.size(); --i >= 0;)
        panelListeners.getUnchecked (i)->modulatorRemoved (modulator);

    // A ValueTree is a counted reference, so this copy keeps the tree usable after the modulator
    // is deleted below.
    auto tree = modulator->getObjectTree();

    {
        const juce::ScopedLock sl (modulatorLock);

        forgetModulatorName (modulator);

        modulators.removeObject (modulator);
    }

    if (tree.getParent() == panelTree)
        panelTree.removeChild (tree, nullptr);
}

int VorelPanel::indexOfModulator (const VorelModulator* modulator) const
{
    const juce::ScopedLock sl (modulatorLock);
    return modulators.indexOf (modulator);
}

// Null past the end, which is what stops the search loops below. The lock covers the fetch alone,
// so those loops call into modulators without holding it.
VorelModulator* VorelPanel::fetchModulator (int index) const
{
    const juce::ScopedLock sl (modulatorLock);
    return modulators[index];
}

VorelModulator* VorelPanel::getModulatorByVstIndex (int index) const
{
    // The hasProperty test keeps out modulators without a VST index: an empty value converts to 0
    // and would otherwise pass for index 0.
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        if ((int) modulator->getProperty (Ids::vstIndex) == index && modulator->getObjectTree().hasProperty (Ids::vstIndex))
            return modulator;

    return nullptr;
}

VorelModulator* VorelPanel::getModulatorByCustomIndex (int index) const
{
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        if ((int) modulator->getProperty (Ids::modulatorCustomIndex) == index)
            return modulator;

    return nullptr;
}

juce::Array<VorelModulator*> VorelPanel::getModulatorsWithProperty (const juce::Identifier& property,
                                                                    const juce::var& value) const
{
    juce::Array<VorelModulator*> found;

    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
    {
        const auto& tree = modulator->getObjectTree();
        const auto componentTree = tree.getChildWithName (Ids::component);

        // The modulator's own tree or its component's may match, and a modulator matching in both
        // is added once. Comparing vars converts types, so the number 1 matches the text "1".
        // Without hasProperty, an empty value would match wherever the property is absent.
        if ((tree.hasProperty (property) && tree.getProperty (property) == value)
            || (componentTree.hasProperty (property) && componentTree.getProperty (property) == value))
            found.add (modulator);
    }

    return found;
}

juce::Array<VorelModulator*> VorelPanel::getModulatorsWithComponentType (const juce::Identifier& componentType) const
{
    juce::Array<VorelModulator*> found;

    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        if (modulator->getComponentType() == componentType)
            found.add (modulator);

    return found;
}

juce::Array<VorelModulator*> VorelPanel::getSysExModulators() const
{
    juce::Array<VorelModulator*> found;

    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        if (! modulator->isStatic())
            if (auto* message = modulator->getMidiMessage())
                if (message->getType() == VorelMidiMessageType::SysEx)
                    found.add (modulator);

    return found;
}

void VorelPanel::modulatorValueChanged (VorelModulator* modulator)
{
    if (modulator == nullptr)
        return;

    if (auto* component = modulator->getComponent())
        component->setComponentValue ((double) modulator->getProperty (Ids::modulatorValue), false);

    // The script method receives the non-mapped value, while the component above was given the
    // modulatorValue property.
    if (auto* method = getBoundMethod (Ids::luaPanelModulatorValueChanged))
        getMethodManager()->call (method, modulator, modulator->getValueNonMapped());

    tellModulatorChanged (modulator);
}

// Returns true on every path; the work is in the side effects. If A is on and B of the same group
// is switched on, A goes off and its modulator's value becomes false. A group id of 0 or less
// means no group.
bool VorelPanel::checkRadioGroup (VorelComponent* component, bool newToggleState)
{
    if (component == nullptr || ! component->isToggleButton())
        return true;

    const int group = (int) component->getProperty (Ids::componentRadioGroupId);

    if (group <= 0)
        return true;

    bool hasDeadEntries = false;

    // Switching a member off can call back into here; walk a copy so that cannot disturb the walk.
    const auto members = radioGroupMembers;

    for (const auto& entry : members)
    {
        auto* member = entry.get();

        if (member == nullptr)
        {
            hasDeadEntries = true;
            continue;
        }

        // One list holds the members of all groups, so others are passed over here.
        if ((int) member->getProperty (Ids::componentRadioGroupId) != group)
            continue;

        if (newToggleState && member != component && member->getToggleState())
        {
            member->setToggleState (false, false);
            member->getOwner().setProperty (Ids::modulatorValue, false, false);
        }
        else if (! newToggleState && member == component)
        {
            // The member that is on stays on: a radio group always has one.
            member->setToggleState (true, false);
        }
    }

    // A dead weak reference reads as null, so removing null clears exactly those entries.
    if (hasDeadEntries)
        setRadioGroupMember (nullptr, false);

    return true;
}

// Adding ignores null and components already listed.
void VorelPanel::setRadioGroupMember (VorelComponent* component, bool add)
{
    if (add)
    {
        if (component == nullptr)
            return;

        for (const auto& entry : radioGroupMembers)
            if (entry.get() == component)
                return;

        radioGroupMembers.add (component);
        return;
    }

    radioGroupMembers.removeIf ([component] (const juce::WeakReference<VorelComponent>& entry)
                                { return entry.get() == component; });
}

bool VorelPanel::ownsModulatorOf (const VorelComponent* component) const
{
    if (component == nullptr)
        return false;

    const juce::ScopedLock sl (modulatorLock);
    return modulators.contains (&component->getOwner());
}

// Appends without looking for the name, so adding one twice leaves two children. The null undo
// manager keeps these changes out of any undo history.
void VorelPanel::addProgramValue (const juce::String& name, const juce::var& value)
{
    juce::ValueTree child (Ids::value);
    child.setProperty (Ids::name, name, nullptr);
    child.setProperty (Ids::value, value, nullptr);
    programTree.appendChild (child, nullptr);
}
