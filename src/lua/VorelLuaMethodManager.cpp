/*
 * Keeps one VorelLuaMethod object for each luaMethod node in a ValueTree of nested groups. The
 * functions that add, remove or restore entries edit only that tree; the manager listens to it,
 * and the callbacks at the end create or delete the objects and update the two indexes, by address
 * and by name, under the state lock. Nodes are therefore filled in completely before they are
 * appended, because the append itself builds the object. Restoring goes through the same adding
 * functions, groups before methods, so that each method finds its group by UUID. A built-in XML
 * document supplies the utility methods and the default code for methods linked to a property.
 */
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodCallsDetail.h"
#include "lua/VorelLuaManagerOwner.h"
#include "core/VorelLog.h"
#include "resources/VorelBuiltInData.h"
#include "core/VorelIds.h"
#include <algorithm>
#include <cstdint>

namespace
{
    // A built-in data file as text (empty when there is none).
    juce::String getBuiltInText (const juce::String& entryName)
    {
        int size = 0;
        const char* data = getBuiltInData (entryName.toRawUTF8(), size);
        return data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
    }

    // The built-in method templates and utility methods, parsed once for every manager and for the
    // script states prepared ahead; only ever read, so any thread may.
    const juce::XmlElement& builtInTemplates()
    {
        // A function-local static is initialised once even when several threads arrive together,
        // so the parse needs no lock of its own.
        static const std::unique_ptr<juce::XmlElement> templates = []
        {
            // Parsing gives null for malformed or absent text. The empty element below then stands
            // in, so the dereference at the end is valid and lookups simply find no templates and
            // no utility methods.
            if (auto parsed = juce::XmlDocument::parse (getBuiltInText ("VorelLuaMethodTemplates_xml")))
                return parsed;

            return std::make_unique<juce::XmlElement> ("methods");
        }();

        return *templates;
    }

    // The order of the method index, the one its search in a call uses.
    bool byAddress (const VorelLuaMethod* a, const VorelLuaMethod* b)
    {
        // Comparing unrelated pointers with < has no guaranteed order in C++, so the addresses are
        // compared as integers. Insertion, removal and search must all use this same order, or the
        // binary searches miss entries.
        return reinterpret_cast<std::uintptr_t> (a) < reinterpret_cast<std::uintptr_t> (b);
    }

    juce::String uuidText (const juce::Uuid& uuid)
    {
        // A default-constructed juce::Uuid is a new random one, not the null one, so a null
        // argument turns into a fresh identity here.
        return (uuid.isNull() ? juce::Uuid() : uuid).toString();
    }
}

VorelLuaMethodManager::VorelLuaMethodManager (VorelLuaManager& ownerToUse)
    : methodsTree (Ids::luaManagerMethods), owner (ownerToUse)
{
    masterReference.getSharedPointer (this);
    editorOutput = std::make_unique<EditorOutput> (*this);

    if (juce::MessageManager::existsAndIsCurrentThread())
        messageThreadId = juce::Thread::getCurrentThreadId();

    // Registered last, so that a callback finds the other members already set up.
    methodsTree.addListener (this);
}

VorelLuaMethodManager::~VorelLuaMethodManager()
{
    // The order matters: the listener comes off the tree first so that no callback runs during the
    // teardown, then the lock is held to the end of the body while the methods and the indexes
    // that point at them are emptied. The weak references to this manager turn null last.
    outputListener = nullptr;
    methodsTree.removeListener (this);

    const VorelLuaStateLock::ScopedLockType sl (getLock());
    editorOutput.reset();
    methods.clear();
    methodIndex.clear();
    methodsByName.clear();
    masterReference.clear();
}

bool VorelLuaMethodManager::isLuaDisabled() const
{
    return owner.isLuaDisabled();
}

VorelLuaStateLock& VorelLuaMethodManager::getLock() const
{
    return owner.getStateLock();
}

void VorelLuaMethodManager::methodChanging (const VorelLuaMethod& method, bool goingAway)
{
    // The lock is re-entrant, so one method can be running several times, nested on the same
    // thread. The whole chain is walked, not just the innermost call.
    for (auto* running = runningCalls; running != nullptr; running = running->outer)
    {
        // A call whose method is gone must not match again: a method created later may be given
        // the same address.
        if (running->method != &method || running->methodGone)
            continue;

        // The name the call started with is the one it reports.
        if (! running->keptName.has_value())
            running->keptName = method.getNameForCalls();

        running->methodGone = goingAway;
    }

    // Its breakpoints go with it: the debugger script forgets them soon after, not in the middle of
    // the removal.
    if (goingAway)
        if (auto* debugger = owner.getDebugger())
            debugger->methodGoingAway();
}

juce::String VorelLuaMethodManager::getLastCallError() const
{
    // The string is copied out under the lock, since a call on another thread may be replacing it.
    const VorelLuaStateLock::ScopedLockType sl (getLock());
    return lastCallError;
}

void VorelLuaMethodManager::setOutputListener (VorelLuaMethodOutputListener* listener)
{
    outputListener = listener;
}

VorelLuaMethodOutputListener* VorelLuaMethodManager::getOutputListener() const
{
    // Gives null once the listener has been deleted, because only a weak reference is held.
    return outputListener.get();
}

//==============================================================================
VorelLuaMethod* VorelLuaMethodManager::getMethodByName (const juce::String& name) const
{
    // Every script property of every modulator and component asks at restore, most of them for
    // no method at all.
    if (name.isEmpty() || name == "-- None")
        return nullptr;

    // Each list is sorted by serial, so among methods sharing a name the one with the lowest
    // serial is returned.
    const auto found = methodsByName.find (name);
    return found != methodsByName.end() && ! found->second.empty() ? found->second.front() : nullptr;
}

void VorelLuaMethodManager::addToNameIndex (VorelLuaMethod* method, const juce::String& name)
{
    auto& list = methodsByName[name];
    const auto bySerial = [] (const VorelLuaMethod* a, const VorelLuaMethod* b) { return a->getSerial() < b->getSerial(); };
    // A renamed method can belong in the middle of the list. With serials 2 and 9 present, serial
    // 5 goes between them, and a lookup by name still gives 2.
    list.insert (std::upper_bound (list.begin(), list.end(), method, bySerial), method);
}

void VorelLuaMethodManager::removeFromNameIndex (const VorelLuaMethod* method, const juce::String& name)
{
    const auto found = methodsByName.find (name);

    if (found == methodsByName.end())
        return;

    // The entry is matched by pointer, so other methods with the same name stay in the list.
    auto& list = found->second;
    list.erase (std::remove (list.begin(), list.end(), method), list.end());

    // Erasing the emptied list keeps names no longer in use from piling up in the map. The
    // reference to the list is dead after this.
    if (list.empty())
        methodsByName.erase (found);
}

void VorelLuaMethodManager::methodRenamed (VorelLuaMethod& method, const juce::String& oldName, const juce::String& newName)
{
    // The old name is needed to find the entry. Were it left there, a later removal, which looks
    // only under the current name, would leave a dangling pointer behind.
    removeFromNameIndex (&method, oldName);
    addToNameIndex (&method, newName);
}

VorelLuaMethod* VorelLuaMethodManager::getMethodByUuid (const juce::Uuid& uuid) const
{
    // A linear search in creation order. UUIDs may repeat, and then the earliest created method is
    // the one found.
    for (auto* method : methods)
        if (method->getUuid() == uuid)
            return method;

    return nullptr;
}

juce::StringArray VorelLuaMethodManager::getMethodNames() const
{
    juce::StringArray names;

    // The names come in the order the objects were created, which can differ from their order in
    // the tree, and duplicates are kept.
    for (auto* method : methods)
        names.add (method->getName());

    return names;
}

bool VorelLuaMethodManager::isValidMethodName (const juce::String& name)
{
    if (name.isEmpty())
        return true;

    // For example, "knob_2" passes, "2knob" fails here, and "my-knob" fails the character test
    // below.
    if (juce::CharacterFunctions::isDigit (name[0]))
        return false;

    return name.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_");
}

//==============================================================================
juce::ValueTree VorelLuaMethodManager::getGroupByName (const juce::String& name) const
{
    // Looks at the top level only; a nested group of the same name is not found.
    for (const auto& child : methodsTree)
        if (child.hasType (Ids::luaMethodGroup) && child.getProperty (Ids::name).toString() == name)
            return child;

    return {};
}

// Searches depth first, testing a group before the groups inside it, and gives an invalid tree
// when nothing matches.
static juce::ValueTree findGroupBelow (const juce::ValueTree& tree, const juce::String& uuid)
{
    for (const auto& child : tree)
    {
        if (! child.hasType (Ids::luaMethodGroup))
            continue;

        if (child.getProperty (Ids::uuid).toString() == uuid)
            return child;

        auto found = findGroupBelow (child, uuid);

        if (found.isValid())
            return found;
    }

    return {};
}

juce::ValueTree VorelLuaMethodManager::getGroupByUuid (const juce::Uuid& uuid) const
{
    // The tree stores UUIDs as text, so the comparison is made on text. Direct children are tried
    // before anything nested.
    const auto text = uuid.toString();

    for (const auto& child : methodsTree)
        if (child.getProperty (Ids::uuid).toString() == text)
            return child;

    return findGroupBelow (methodsTree, text);
}

void VorelLuaMethodManager::markPanelDirty()
{
    auto& panel = owner.getOwner();

    // Restoring a panel adds its groups and methods through the same functions as an edit does,
    // and must not make the panel count as changed.
    if (! panel.isRestoringState())
        panel.markChangedByMethods();
}

void VorelLuaMethodManager::addGroup (const juce::String& name, const juce::Uuid& parentUuid,
                                      const juce::Uuid& groupUuid)
{
    // A ValueTree is a handle to a shared node, so appending to this copy changes the real tree.
    // The null undo manager passed with the edits in this file keeps them out of any undo history.
    auto parent = methodsTree;

    if (! parentUuid.isNull())
        parent = getGroupByUuid (parentUuid);

    if (parent.isValid())
    {
        juce::ValueTree group (Ids::luaMethodGroup);
        group.setProperty (Ids::name, name, nullptr);
        group.setProperty (Ids::uuid, uuidText (groupUuid), nullptr);
        parent.appendChild (group, nullptr);
    }

    markPanelDirty();
}

// Empties a group of its methods at all depths but leaves the nested group nodes in place;
// removeGroup drops those together with the group.
void VorelLuaMethodManager::removeMethodTreesBelow (const juce::ValueTree& group)
{
    for (int i = group.getNumChildren(); --i >= 0;)
    {
        const auto child = group.getChild (i);

        if (child.hasType (Ids::luaMethodGroup))
            removeMethodTreesBelow (child);
    }

    // The UUIDs are gathered first because removeMethod takes children out of this same group,
    // which would disturb an iteration over it.
    juce::Array<juce::Uuid> uuids;

    for (const auto& child : group)
        if (child.hasType (Ids::luaMethod))
            uuids.add (juce::Uuid (child.getProperty (Ids::uuid).toString()));

    for (const auto& uuid : uuids)
        removeMethod (uuid);
}

void VorelLuaMethodManager::removeGroup (juce::ValueTree group)
{
    if (! group.isValid())
        return;

    // The methods go one at a time through removeMethod so that each is detached. Removing the
    // group node alone would delete their objects without that step.
    removeMethodTreesBelow (group);

    auto parent = group.getParent();

    if (parent.isValid())
        parent.removeChild (group, nullptr);
}

void VorelLuaMethodManager::addMethod (juce::ValueTree group, const juce::String& name, const juce::String& code,
                                       const juce::String& linkedProperty, const juce::Uuid& uuid,
                                       bool alwaysUpdate)
{
    // An invalid group means the top level. restoreMethod relies on this when a stored group
    // cannot be found.
    auto parent = group.isValid() ? group : methodsTree;
    const auto text = uuidText (uuid);

    if (alwaysUpdate)
    {
        // Only direct children of this parent are searched, from the end, and one match at most is
        // removed. The replacement is appended, so it moves to the end of the group.
        for (int i = parent.getNumChildren(); --i >= 0;)
        {
            if (parent.getChild (i).getProperty (Ids::uuid).toString() == text)
            {
                parent.removeChild (i, nullptr);
                break;
            }
        }
    }

    juce::ValueTree method (Ids::luaMethod);
    method.setProperty (Ids::luaMethodName, name, nullptr);
    // Empty code is never stored as such when a default exists: the linked property's template or
    // an empty function takes its place.
    method.setProperty (Ids::luaMethodCode, code.isEmpty() ? getDefaultMethodCode (name, linkedProperty) : code, nullptr);
    method.setProperty (Ids::luaMethodLinkedProperty, linkedProperty, nullptr);
    // A source of 0 means the code is held in the tree; 1 means it is in the file at
    // luaMethodSourcePath. restoreMethod branches on this value.
    method.setProperty (Ids::luaMethodSource, 0, nullptr);
    method.setProperty (Ids::uuid, text, nullptr);
    // The append runs valueTreeChildAdded before it returns, which builds the VorelLuaMethod from
    // this node, so the properties have to be set by now.
    parent.appendChild (method, nullptr);

    markPanelDirty();
}

void VorelLuaMethodManager::addMethodFromFile (juce::ValueTree group, const juce::File& file, const juce::Uuid& uuid)
{
    // The name: the text after the last separator up to the last "." that follows at least one character.
    const auto fullPath = file.getFullPathName();
    // Both kinds of separator are cut on every platform. "/lua/onLoad.v2.lua" gives the name
    // "onLoad.v2", while ".hidden" keeps its whole text because its only dot is at position 0.
    const auto fileName = fullPath.fromLastOccurrenceOf ("\\", false, false).fromLastOccurrenceOf ("/", false, false);
    const int dot = fileName.lastIndexOfChar ('.');
    const auto name = dot > 0 ? fileName.substring (0, dot) : fileName;

    const auto directory = VorelLuaMethod::getMethodsDirectory (owner.getOwner());
    // A file below the methods directory is stored by its relative path, which restoreMethod
    // resolves against that directory again, so the two can move together. Any other file keeps
    // its full path.
    const bool inside = directory != juce::File() && directory.isDirectory() && file.isAChildOf (directory);

    juce::ValueTree method (Ids::luaMethod);
    method.setProperty (Ids::luaMethodName, name, nullptr);
    method.setProperty (Ids::luaMethodSourcePath, inside ? file.getRelativePathFrom (directory) : fullPath, nullptr);
    method.setProperty (Ids::luaMethodSource, 1, nullptr);
    method.setProperty (Ids::uuid, uuidText (uuid), nullptr);
    (group.isValid() ? group : methodsTree).appendChild (method, nullptr);

    markPanelDirty();
}

void VorelLuaMethodManager::removeMethod (const juce::Uuid& uuid)
{
    auto* method = getMethodByUuid (uuid);

    if (method == nullptr)
        return;

    // The tree handle is taken while the object still exists. Removing the node below makes the
    // listener delete the object, so the method pointer must not be used after that.
    auto tree = method->getMethodTree();
    method->detach();

    auto parent = tree.getParent();

    if (parent.isValid())
        parent.removeChild (tree, nullptr);
}

//==============================================================================
void VorelLuaMethodManager::restoreGroup (const juce::ValueTree& group, const juce::Uuid& parentUuid)
{
    const juce::Uuid groupUuid (group.getProperty (Ids::uuid).toString());
    // The group has to be in the tree before its subgroups are restored, since addGroup finds
    // their parent by this UUID.
    addGroup (group.getProperty (Ids::name).toString(), parentUuid, groupUuid);

    for (const auto& child : group)
        if (child.hasType (Ids::luaMethodGroup))
            restoreGroup (child, groupUuid);
}

void VorelLuaMethodManager::restoreMethod (const juce::ValueTree& stored, const juce::Uuid& groupUuid)
{
    const auto group = groupUuid.isNull() ? juce::ValueTree() : getGroupByUuid (groupUuid);
    const juce::Uuid uuid (stored.getProperty (Ids::uuid).toString());

    // A missing source property reads as 0, so such an entry is restored as a code method.
    if ((int) stored.getProperty (Ids::luaMethodSource) != 1)
    {
        addMethod (group, stored.getProperty (Ids::luaMethodName).toString(),
                   stored.getProperty (Ids::luaMethodCode).toString(),
                   stored.getProperty (Ids::luaMethodLinkedProperty).toString(), uuid, false);
        return;
    }

    const auto path = stored.getProperty (Ids::luaMethodSourcePath).toString();
    const auto directory = VorelLuaMethod::getMethodsDirectory (owner.getOwner());
    juce::File file;

    // An absolute path is used as it stands; a relative one needs the methods directory. When
    // neither applies, the file stays empty and the fallback at the end is used.
    if (juce::File::isAbsolutePath (path))
        file = juce::File (path);
    else if (directory != juce::File() && path.isNotEmpty())
        file = directory.getChildFile (path);

    if (file != juce::File())
    {
        // The method's name is taken from the file name again here, not from the stored name.
        addMethodFromFile (group, file, uuid);
        return;
    }

    // No folder to take the path in (an unsaved panel): keep the stored name and path as they are.
    juce::ValueTree method (Ids::luaMethod);
    method.setProperty (Ids::luaMethodName, stored.getProperty (Ids::luaMethodName), nullptr);
    method.setProperty (Ids::luaMethodSourcePath, path, nullptr);
    method.setProperty (Ids::luaMethodSource, 1, nullptr);
    method.setProperty (Ids::uuid, uuidText (uuid), nullptr);
    auto parent = group.isValid() ? group : methodsTree;
    parent.appendChild (method, nullptr);
}

// Walks the saved tree, not the live one, and passes down the UUID of the group it is in, by which
// restoreMethod finds the rebuilt group.
void VorelLuaMethodManager::restoreMethodsOf (const juce::ValueTree& tree, const juce::Uuid& groupUuid)
{
    for (const auto& child : tree)
    {
        if (child.hasType (Ids::luaMethodGroup))
            restoreMethodsOf (child, juce::Uuid (child.getProperty (Ids::uuid).toString()));
        else if (child.hasType (Ids::luaMethod))
            restoreMethod (child, groupUuid);
    }
}

void VorelLuaMethodManager::restoreState (const juce::ValueTree& savedMethodsTree)
{
    // Two passes: all groups at every depth, then the methods. A saved level of method, group,
    // method therefore comes back as group, method, method. Nothing already in the live tree is
    // cleared first.
    for (const auto& child : savedMethodsTree)
        if (child.hasType (Ids::luaMethodGroup))
            restoreGroup (child, juce::Uuid::null());

    restoreMethodsOf (savedMethodsTree, juce::Uuid::null());
}

std::vector<VorelLuaMethodManager::UtilityMethod> VorelLuaMethodManager::getUtilityMethods()
{
    std::vector<UtilityMethod> found;

    if (auto* utilityMethods = builtInTemplates().getChildByName ("utilityMethods"))
    {
        int index = 0;

        for (auto* element : utilityMethods->getChildIterator())
        {
            const bool isUtility = element->hasTagName ("utility");
            juce::String code;

            // An element with another tag still yields an entry, so positions in the list match
            // those in the XML. If the third child is one, its code becomes "-- No code for
            // utility index 2". For a utility, a resource attribute takes precedence over inline
            // text.
            if (! isUtility)
                code = "-- No code for utility index " + juce::String (index);
            else if (element->hasAttribute ("resource"))
                code = getBuiltInText (element->getStringAttribute ("resource"));
            else
                code = element->getAllSubText();

            found.push_back ({ isUtility ? element->getStringAttribute ("name") : juce::String ("UNKNOWN"), code.trim(),
                               juce::Uuid (isUtility ? element->getStringAttribute ("uuid") : juce::String()),
                               element->getBoolAttribute ("alwaysUpdate", false) });
            ++index;
        }
    }

    return found;
}

void VorelLuaMethodManager::addUtilityMethods()
{
    const auto utilities = getUtilityMethods();

    // Without utility methods the group is not created either.
    if (utilities.empty())
        return;

    if (! getGroupByName ("Built-In").isValid())
    {
        addGroup ("Built-In", juce::Uuid::null(), juce::Uuid());

        // Among the groups, before the first method: where a restore puts it (groups first), so
        // that a panel saved once holds its methods in the order every later save holds them.
        const auto builtIn = getGroupByName ("Built-In");
        int firstMethod = 0;

        while (firstMethod < methodsTree.getNumChildren() && methodsTree.getChild (firstMethod).hasType (Ids::luaMethodGroup))
            ++firstMethod;

        // addGroup appended the group at the end. With group A and methods m1 and m2 before it,
        // its index is 3 and the first method's is 1, so it moves between A and m1. Without
        // methods at the top level it is already in place. A move adds and removes no child, so
        // the method objects are untouched.
        const int at = methodsTree.indexOf (builtIn);

        if (at > firstMethod)
            methodsTree.moveChild (at, firstMethod, nullptr);
    }

    // An entry with alwaysUpdate replaces the copy of the same UUID in the group, so edits made to
    // that copy in the panel are lost.
    for (const auto& utility : utilities)
        addMethod (getGroupByName ("Built-In"), utility.name, utility.code, {}, utility.uuid, utility.alwaysUpdate);
}

//==============================================================================
juce::String VorelLuaMethodManager::getDefaultMethodCode (const juce::String& methodName,
                                                          const juce::String& linkedProperty) const
{
    if (linkedProperty.isNotEmpty() && linkedProperty != "-- None")
        return getTemplateForProperty (methodName, linkedProperty);

    return "function " + methodName + "()\n\t-- Your method code here\nend";
}

juce::String VorelLuaMethodManager::readTemplateText (const juce::XmlElement& element) const
{
    if (element.hasAttribute ("resource"))
        return getBuiltInText (element.getStringAttribute ("resource"));

    // Inline template text loses the indentation of its lines, because each one is trimmed. Text
    // from a resource is returned with its layout intact.
    juce::StringArray lines;
    lines.addTokens (element.getAllSubText(), "\n", {});

    juce::String text;

    for (const auto& line : lines)
        text << line.trim() << "\n";

    return text;
}

juce::String VorelLuaMethodManager::getTemplateForProperty (const juce::String& methodName,
                                                            const juce::String& propertyName) const
{
    for (auto* element : builtInTemplates().getChildWithTagNameIterator ("luaMethod"))
    {
        juce::StringArray names;
        // One template can serve several properties, listed with commas. The tokens are not
        // trimmed and must match exactly: "a, b" yields "a" and " b", and the latter does not
        // match "b". The first template that matches wins.
        names.addTokens (element->getStringAttribute ("name"), ",", "\"'");

        if (names.contains (propertyName))
            return readTemplateText (*element).replace ("__method_name", methodName).trim();
    }

    VorelLog::log ("VorelLuaMethodManager::getTemplateForProperty failed to find template for this method \""
                       + methodName + "\" propertyName \"" + propertyName + "\"",
                   VorelLogLevel::Error);
    return {};
}

juce::StringArray VorelLuaMethodManager::getTemplateList() const
{
    // The first entry stands for no link; getDefaultMethodCode answers it with an empty function
    // instead of a template.
    juce::StringArray list ("-- None");

    for (auto* element : builtInTemplates().getChildWithTagNameIterator ("luaMethod"))
        list.add (element->getStringAttribute ("name"));

    return list;
}

//==============================================================================
void VorelLuaMethodManager::addMethodsBelow (const juce::ValueTree& tree)
{
    // A whole group may arrive in one append, so anything that is not a method is searched for
    // methods below it.
    if (tree.hasType (Ids::luaMethod))
    {
        // One lock covers the creation and both indexes, so a call on another thread sees the
        // method in all of them or in none.
        const VorelLuaStateLock::ScopedLockType sl (getLock());
        auto* method = methods.add (std::make_unique<VorelLuaMethod> (*this, tree));
        methodIndex.insert (std::lower_bound (methodIndex.begin(), methodIndex.end(), method, byAddress), method);
        // The key is the name used for calls; removeMethodsBelow must look under the same one.
        addToNameIndex (method, method->getNameForCalls());
        return;
    }

    for (const auto& child : tree)
        addMethodsBelow (child);
}

void VorelLuaMethodManager::removeMethodsBelow (const juce::ValueTree& tree)
{
    if (tree.hasType (Ids::luaMethod))
    {
        // The object of exactly this tree: UUIDs need not be unique.
        const VorelLuaStateLock::ScopedLockType sl (getLock());

        for (int i = methods.size(); --i >= 0;)
        {
            auto* method = methods.getUnchecked (i);

            // Trees compare equal only when they are the same node, so a method with identical
            // properties is passed over.
            if (method->getMethodTree() != tree)
                continue;

            // Both index entries go while the object is still alive, since the name has to be read
            // from it. The removal from the owning array then deletes it.
            const auto found = std::lower_bound (methodIndex.begin(), methodIndex.end(), method, byAddress);

            if (found != methodIndex.end() && *found == method)
                methodIndex.erase (found);

            removeFromNameIndex (method, method->getNameForCalls());
            methods.remove (i);
        }

        return;
    }

    for (const auto& child : tree)
        removeMethodsBelow (child);
}

void VorelLuaMethodManager::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    // The tree reports additions at any depth below the root, so the parent does not matter here.
    addMethodsBelow (child);
}

void VorelLuaMethodManager::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    // The child has already left the tree, but its handle still holds the node and everything
    // below it, which is enough to find the objects.
    removeMethodsBelow (child);
}
