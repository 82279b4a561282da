#pragma once

#include "core/VorelFramework.h"

class VorelLuaMethodManager;

// One script method of a panel: a named piece of code kept in a luaMethod tree (its code in the
// tree, or in a file beside the panel). It is valid once its code compiled and stops being valid after
// a compile or run-time error; callers hold it by weak reference and call it only while it is valid.
// Message thread, except that calls read the valid flag under the method manager's lock.
class VorelLuaMethod : private juce::ValueTree::Listener
{
public:
    VorelLuaMethod (VorelLuaMethodManager& owner, const juce::ValueTree& methodTree);
    ~VorelLuaMethod() override;

    VorelLuaMethodManager& getOwner() const     { return owner; }
    juce::ValueTree getMethodTree() const       { return methodTree; }

    // luaMethodName as text.
    juce::String getName() const;

    // luaMethodSource 1: the code lives in a file.
    bool isSourceFile() const;

    // The file of a file method: luaMethodSourcePath, absolute or relative to the panel's method folder.
    juce::File getSourceFile() const;

    // The code: for a file method the whole text of its file (read on every call), else luaMethodCode.
    juce::String getCode() const;

    // Compiles the code; true on success. Leaves the validity as it was while scripting is disabled.
    bool compile (const juce::String& code);

    bool isValid() const                        { return valid; }

    // Stores the validity in the member and in the tree's luaMethodValid.
    void setValid (bool isNowValid);

    // Before the tree goes: invalid, no longer listening.
    void detach();

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    VorelLuaMethodManager& owner;
    juce::ValueTree methodTree;
    bool valid = false;
    bool attached = true;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaMethod)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMethod)
};
