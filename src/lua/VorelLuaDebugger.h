#pragma once

#include "core/VorelFramework.h"

class VorelLuaManager;

// The bridge between the debugger script running in a panel's main state and the debugger views of
// the method editor. Message thread.
class VorelLuaDebugger
{
public:
    explicit VorelLuaDebugger (VorelLuaManager& ownerToUse) : owner (ownerToUse) {}

    VorelLuaManager& getOwner() const   { return owner; }

private:
    VorelLuaManager& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaDebugger)
};
