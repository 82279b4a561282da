#pragma once

#include "lua/VorelLuaBinding.h"
#include <unordered_map>

class VorelLuaManager;

// The script timers of a panel (global "timer"): any number of timers told apart by an integer id,
// each calling the Lua value bound to its id on every tick. A callback that fails is disabled until
// a script binds it again; its timer keeps ticking. Ticks, like everything here, run on the message
// thread, and enter the main state under its lock.
class VorelLuaMultiTimer : public juce::MultiTimer
{
public:
    explicit VorelLuaMultiTimer (VorelLuaManager& owner);
    ~VorelLuaMultiTimer() override;

    void timerCallback (int timerId) override;

    // Binds the value to the id (enabled), replacing any earlier binding.
    void setCallback (int timerId, const luabind::object& callback);

    // True when a callback is bound to the id, enabled or not.
    bool isRegistered (int timerId) const;

private:
    struct CallbackEntry
    {
        bool enabled = true;
        luabind::object function;
    };

    VorelLuaManager& owner;
    std::unordered_map<int, CallbackEntry> callbacks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaMultiTimer)
};
