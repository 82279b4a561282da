/*
 * Each tick looks its id up in the callback map and calls the bound Lua value with the id as its
 * one argument. Binding, lookup and ticks take the owner's state lock, so a tick never meets a
 * half-written entry. Binding starts no timer: that is left to the base class.
 */
#include "lua/VorelLuaMultiTimer.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaErrorBox.h"

VorelLuaMultiTimer::VorelLuaMultiTimer (VorelLuaManager& ownerToUse)
    : owner (ownerToUse)
{
}

VorelLuaMultiTimer::~VorelLuaMultiTimer()
{
    for (auto& entry : callbacks)
        stopTimer (entry.first);

    const VorelLuaStateLock::ScopedLockType sl (owner.getStateLock());
    callbacks.clear();
}

void VorelLuaMultiTimer::setCallback (int timerId, const luabind::object& callback)
{
    const VorelLuaStateLock::ScopedLockType sl (owner.getStateLock());
    callbacks[timerId] = CallbackEntry { true, callback };
}

bool VorelLuaMultiTimer::isRegistered (int timerId) const
{
    const VorelLuaStateLock::ScopedLockType sl (owner.getStateLock());
    return callbacks.find (timerId) != callbacks.end();
}

void VorelLuaMultiTimer::timerCallback (int timerId)
{
    const VorelLuaStateLock::ScopedLockType sl (owner.getStateLock());

    // While the debugger holds a script paused the timer skips its beat.
    if (owner.getStateLock().isScriptPaused())
        return;

    const auto found = callbacks.find (timerId);

    if (found == callbacks.end())
        return;

    // A copy, because the running script may bind this id again and replace the map's entry; the
    // copy keeps the called function referenced until the end.
    const CallbackEntry entry = found->second;
    lua_State* L = entry.function.interpreter();

    if (! entry.enabled || L == nullptr)
        return;

    const int top = lua_gettop (L);
    entry.function.push (L);
    lua_pushnumber (L, timerId);

    if (VorelLuaBinding::protectedCall (L, 1, 0) != 0)
    {
        // Read before lua_settop drops the error value.
        const auto errorText = VorelLuaBinding::valueToErrorText (L, -1);
        lua_settop (L, top);

        // Stored by id, not through found: a binding added during the call can rehash the map and
        // invalidate that iterator.
        callbacks[timerId] = CallbackEntry { false, entry.function };

        VorelLuaErrorBox::show ("Timer callback error, timer id that failed was: " + juce::String (timerId),
                                "lua runtime error\n" + errorText + "\n\nCallback disabled");
        return;
    }

    lua_settop (L, top);
}
