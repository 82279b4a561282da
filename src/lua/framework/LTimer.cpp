/*
 * Calls a stored script function when the timer fires, holding the lock of its Lua state, and logs
 * a failed call instead of passing the error on.
 */
#include "lua/framework/LTimer.h"
#include "lua/framework/LStateAccess.h"
#include "core/VorelLog.h"

LTimer::~LTimer()
{
    // Stopped first, so that no tick comes while the members are being destroyed.
    stopTimer();
}

void LTimer::setCallback (const luabind::object& function)
{
    callback = function;
}

void LTimer::timerCallback()
{
    lua_State* L = callback.interpreter();

    if (L == nullptr)
        return;

    auto* lock = LStateAccess::find (L);

    if (lock == nullptr)
        return;

    const VorelLuaStateLock::ScopedLockType sl (*lock);

    // While the debugger holds a script paused the timer skips its beat.
    if (lock->isScriptPaused())
        return;

    callback.push (L);

    // Nil or false ends here, popped so that the stack is left as it was found.
    if (! lua_toboolean (L, -1))
    {
        lua_pop (L, 1);
        return;
    }

    if (VorelLuaBinding::protectedCall (L, 0, 0) != 0)
    {
        VorelLog::log ("Timer callback error: " + VorelLuaBinding::valueToErrorText (L, -1), VorelLogLevel::LuaError);
        lua_pop (L, 1);
    }
}
