#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaMethodManager.h"

class VorelPanel;
struct lua_State;

// A panel's script engine: its script states and its method manager. Made by every panel, also
// while scripting is disabled (then it has no state and runs nothing). Its tree luaManager is a child
// of the panel tree and holds the method manager's tree. Message thread.
class VorelLuaManager : private juce::ValueTree::Listener
{
public:
    explicit VorelLuaManager (VorelPanel& owner);
    ~VorelLuaManager() override;

    VorelLuaMethodManager& getMethodManager()       { return *methodManager; }
    VorelPanel& getOwner() const                    { return owner; }
    juce::ValueTree getLuaManagerTree() const       { return managerTree; }

    // The main script state; null while there is none.
    lua_State* getLuaState() const                  { return nullptr; }

    // vorelLuaDisabled of the panel's manager, read anew each time (false when absent).
    bool isLuaDisabled() const;

    // Rebuilds the panel's methods from a stored luaManager tree, then the built-in utility methods.
    void restoreState (const juce::ValueTree& savedManagerTree);

private:
    std::unique_ptr<VorelLuaMethodManager> methodManager;
    juce::ValueTree managerTree;
    VorelPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaManager)
};
