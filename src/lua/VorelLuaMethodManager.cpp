#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaManager.h"
#include "application/VorelLog.h"
#include "core/VorelIds.h"

VorelLuaMethodManager::VorelLuaMethodManager (VorelLuaManager& ownerToUse)
    : methodsTree (Ids::luaManagerMethods), owner (ownerToUse)
{
    methodsTree.addListener (this);
}

VorelLuaMethodManager::~VorelLuaMethodManager()
{
    methodsTree.removeListener (this);
    methods.clear();
}

bool VorelLuaMethodManager::isLuaDisabled() const
{
    return owner.isLuaDisabled();
}

VorelLuaMethod* VorelLuaMethodManager::getMethodByName (const juce::String& name) const
{
    for (auto* method : methods)
        if (method->getName() == name)
            return method;

    return nullptr;
}

VorelLuaMethod* VorelLuaMethodManager::getMethodByUuid (const juce::Uuid& uuid) const
{
    for (auto* method : methods)
        if (juce::Uuid (method->getMethodTree().getProperty (Ids::uuid).toString()) == uuid)
            return method;

    return nullptr;
}

juce::StringArray VorelLuaMethodManager::getMethodNames() const
{
    juce::StringArray names;

    for (auto* method : methods)
        names.add (method->getName());

    return names;
}

juce::ValueTree VorelLuaMethodManager::getGroupByName (const juce::String& name) const
{
    for (const auto& child : methodsTree)
        if (child.hasType (Ids::luaMethodGroup) && child.getProperty (Ids::name).toString() == name)
            return child;

    return {};
}

static juce::ValueTree findGroupBelow (const juce::ValueTree& tree, const juce::String& uuidText)
{
    for (const auto& child : tree)
    {
        if (! child.hasType (Ids::luaMethodGroup))
            continue;

        if (child.getProperty (Ids::uuid).toString() == uuidText)
            return child;

        auto found = findGroupBelow (child, uuidText);

        if (found.isValid())
            return found;
    }

    return {};
}

juce::ValueTree VorelLuaMethodManager::getGroupByUuid (const juce::Uuid& uuid) const
{
    const auto uuidText = uuid.toString();

    for (const auto& child : methodsTree)
        if (child.getProperty (Ids::uuid).toString() == uuidText)
            return child;

    return findGroupBelow (methodsTree, uuidText);
}

void VorelLuaMethodManager::addGroup (const juce::String& name, const juce::Uuid& parentUuid,
                                      const juce::Uuid& groupUuid)
{
    auto parent = methodsTree;

    if (! parentUuid.isNull())
    {
        parent = getGroupByUuid (parentUuid);

        if (! parent.isValid())
            return;
    }

    juce::ValueTree group (Ids::luaMethodGroup);
    group.setProperty (Ids::name, name, nullptr);
    group.setProperty (Ids::uuid, (groupUuid.isNull() ? juce::Uuid() : groupUuid).toString(), nullptr);
    parent.appendChild (group, nullptr);
}

void VorelLuaMethodManager::addMethod (juce::ValueTree group, const juce::String& name, const juce::String& code,
                                       const juce::String& linkedProperty, const juce::Uuid& uuid,
                                       bool alwaysUpdate)
{
    auto parent = group.isValid() ? group : methodsTree;
    const auto uuidText = (uuid.isNull() ? juce::Uuid() : uuid).toString();

    if (alwaysUpdate)
    {
        for (int i = parent.getNumChildren(); --i >= 0;)
            if (parent.getChild (i).getProperty (Ids::uuid).toString() == uuidText)
                parent.removeChild (i, nullptr);
    }

    juce::ValueTree method (Ids::luaMethod);
    method.setProperty (Ids::luaMethodName, name, nullptr);
    method.setProperty (Ids::luaMethodCode, code, nullptr);
    method.setProperty (Ids::luaMethodLinkedProperty, linkedProperty, nullptr);
    method.setProperty (Ids::luaMethodSource, 0, nullptr);
    method.setProperty (Ids::uuid, uuidText, nullptr);
    parent.appendChild (method, nullptr);
}

void VorelLuaMethodManager::restoreGroup (const juce::ValueTree& group, const juce::Uuid& parentUuid)
{
    const juce::Uuid groupUuid (group.getProperty (Ids::uuid).toString());
    addGroup (group.getProperty (Ids::name).toString(), parentUuid, groupUuid);

    for (const auto& child : group)
        if (child.hasType (Ids::luaMethodGroup))
            restoreGroup (child, groupUuid);
}

void VorelLuaMethodManager::restoreMethodsOf (const juce::ValueTree& tree, const juce::Uuid& groupUuid)
{
    for (const auto& child : tree)
    {
        if (child.hasType (Ids::luaMethodGroup))
        {
            restoreMethodsOf (child, juce::Uuid (child.getProperty (Ids::uuid).toString()));
        }
        else if (child.hasType (Ids::luaMethod))
        {
            auto group = groupUuid.isNull() ? juce::ValueTree() : getGroupByUuid (groupUuid);
            juce::ValueTree method (Ids::luaMethod);
            method.copyPropertiesFrom (child, nullptr);
            method.removeProperty (Ids::luaMethodValid, nullptr);
            (group.isValid() ? group : methodsTree).appendChild (method, nullptr);
        }
    }
}

void VorelLuaMethodManager::restoreState (const juce::ValueTree& savedMethodsTree)
{
    for (const auto& child : savedMethodsTree)
        if (child.hasType (Ids::luaMethodGroup))
            restoreGroup (child, juce::Uuid::null());

    restoreMethodsOf (savedMethodsTree, juce::Uuid::null());
}

void VorelLuaMethodManager::addUtilityMethods()
{
    if (! getGroupByName ("Built-In").isValid())
        addGroup ("Built-In", juce::Uuid::null(), juce::Uuid());
}

void VorelLuaMethodManager::addMethodsBelow (const juce::ValueTree& tree)
{
    if (tree.hasType (Ids::luaMethod))
    {
        methods.add (std::make_unique<VorelLuaMethod> (*this, tree));
        return;
    }

    for (const auto& child : tree)
        addMethodsBelow (child);
}

void VorelLuaMethodManager::removeMethodsBelow (const juce::ValueTree& tree)
{
    if (tree.hasType (Ids::luaMethod))
    {
        for (int i = methods.size(); --i >= 0;)
        {
            if (methods.getUnchecked (i)->getMethodTree() == tree)
            {
                const juce::ScopedLock sl (lock);
                methods.remove (i);
            }
        }

        return;
    }

    for (const auto& child : tree)
        removeMethodsBelow (child);
}

void VorelLuaMethodManager::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    addMethodsBelow (child);
}

void VorelLuaMethodManager::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    removeMethodsBelow (child);
}

bool VorelLuaMethodManager::beginCall (VorelLuaMethod* method) const
{
    if (debug && method != nullptr)
        VorelLog::log ("VorelLuaMethodManager::call " + method->getName(), VorelLogLevel::Info);

    return method != nullptr && ! isLuaDisabled() && method->isValid();
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int, int)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int, int, int)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const juce::String&, int)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int, const juce::File&)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, juce::ValueTree)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelModulator*, int)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const VorelMidiMessage&)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, juce::MidiBuffer*)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const juce::MidiBuffer&,
                                  const juce::AudioPlayHead::CurrentPositionInfo&)
{
    const juce::ScopedLock sl (lock);
    beginCall (method);
    return true;
}
