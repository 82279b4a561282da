#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaMethod.h"

class VorelLuaManager;
class VorelModulator;
class VorelMidiMessage;

// A panel's script methods: the luaManagerMethods tree (groups and methods, groups nest) and one
// VorelLuaMethod per luaMethod tree in it, created and deleted as the trees come and go. Every call
// of a method goes through one of the call overloads, under the manager's re-entrant lock, so that a
// call from the host's audio thread never runs beside one on the message thread.
// Trees and methods change on the message thread only.
class VorelLuaMethodManager : private juce::ValueTree::Listener
{
public:
    explicit VorelLuaMethodManager (VorelLuaManager& owner);
    ~VorelLuaMethodManager() override;

    VorelLuaManager& getOwner() const                   { return owner; }
    juce::ValueTree getManagerTree() const              { return methodsTree; }

    // When set, every call writes "VorelLuaMethodManager::call " and the method's name to the log.
    void setDebug (bool shouldLogCalls)                 { debug = shouldLogCalls; }
    bool getDebug() const                               { return debug; }

    // vorelLuaDisabled of the application, read anew each time.
    bool isLuaDisabled() const;

    juce::CriticalSection& getLock()                    { return lock; }

    // The first method whose luaMethodName equals the name exactly, or null.
    VorelLuaMethod* getMethodByName (const juce::String& name) const;
    VorelLuaMethod* getMethodByUuid (const juce::Uuid& uuid) const;
    int getNumMethods() const                           { return methods.size(); }
    VorelLuaMethod* getMethod (int index) const         { return methods[index]; }
    juce::StringArray getMethodNames() const;

    // The first direct child group with that name, or an invalid tree.
    juce::ValueTree getGroupByName (const juce::String& name) const;
    juce::ValueTree getGroupByUuid (const juce::Uuid& uuid) const;

    // Appends a group (to the top level for a null parent); a parent that names no group adds nothing.
    void addGroup (const juce::String& name, const juce::Uuid& parentUuid, const juce::Uuid& groupUuid);

    // Appends a code method to the group (the top level when the group is invalid).
    void addMethod (juce::ValueTree group, const juce::String& name, const juce::String& code,
                    const juce::String& linkedProperty, const juce::Uuid& uuid, bool alwaysUpdate);

    // Rebuilds the groups and methods of a stored luaManagerMethods tree.
    void restoreState (const juce::ValueTree& savedMethodsTree);

    // Makes sure the group "Built-In" exists and holds the built-in utility methods.
    void addUtilityMethods();

    // Calls of a method with the arguments of one kind of event. Each logs the call while the debug
    // flag is set, does nothing while scripting is disabled or the method is not valid, and reports a
    // script error itself (the method is then disabled); the caller always gets true.
    bool call (VorelLuaMethod* method);
    bool call (VorelLuaMethod* method, int a);
    bool call (VorelLuaMethod* method, int a, int b);
    bool call (VorelLuaMethod* method, int a, int b, int c);
    bool call (VorelLuaMethod* method, const juce::String& text, int a);
    bool call (VorelLuaMethod* method, int a, const juce::File& file);
    bool call (VorelLuaMethod* method, juce::ValueTree tree);
    bool call (VorelLuaMethod* method, VorelModulator* modulator, int value);
    bool call (VorelLuaMethod* method, const VorelMidiMessage& message);
    bool call (VorelLuaMethod* method, juce::MidiBuffer* buffer);
    // On the host's audio thread.
    bool call (VorelLuaMethod* method, const juce::MidiBuffer& buffer,
               const juce::AudioPlayHead::CurrentPositionInfo& position);

private:
    // The common start of every call: the debug line, then whether the method may run.
    bool beginCall (VorelLuaMethod* method) const;

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void addMethodsBelow (const juce::ValueTree& tree);
    void removeMethodsBelow (const juce::ValueTree& tree);
    void restoreGroup (const juce::ValueTree& group, const juce::Uuid& parentUuid);
    void restoreMethodsOf (const juce::ValueTree& tree, const juce::Uuid& groupUuid);

    bool debug = false;
    juce::ValueTree methodsTree;
    juce::OwnedArray<VorelLuaMethod> methods;
    VorelLuaManager& owner;
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethodManager)
};
