#pragma once

#include "lua/VorelLuaBinding.h"

// A framework timer that calls a script function ("Timer"). Nothing in the system makes one and no
// bound operation gives one, so scripts never reach it; it calls its function the way the panel's
// timers do, under the state's lock. Message thread.
class LTimer : public juce::Timer
{
public:
    LTimer() = default;
    ~LTimer() override;

    void setCallback (const luabind::object& function);
    void timerCallback() override;

private:
    luabind::object callback;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LTimer)
};
