#include "lua/VorelLuaRunawayGuard.h"
#include "lua/VorelLuaBinding.h"
#include "core/VorelDialogs.h"
#include <cstdio>
#include <ctime>

std::atomic<int> VorelLuaRunawayGuard::limitMs { VorelLuaRunawayGuard::defaultLimitMs };

namespace
{
    // The registry key under which a state finds its guard.
    char registryKey = 0;

    // How often the watching thread looks.
    constexpr int pollIntervalMs = 100;

    // Once a holding is to be stopped every instruction fails: a script that catches the error
    // with pcall meets it again at its very next instruction, so every enclosing call ends.
    constexpr int instructionsBetweenStops = 1;

    // The slices that sleep() sleeps in.
    constexpr int sleepSliceMs = 20;

    // Processor time the given clock has measured, in milliseconds; the last value when it cannot
    // be read (the thread has just gone).
    juce::int64 millisecondsOf (clockid_t clock, juce::int64 last)
    {
        timespec t {};

        if (clock_gettime (clock, &t) != 0)
            return last;

        return (juce::int64) t.tv_sec * 1000 + t.tv_nsec / 1000000;
    }
}

VorelLuaRunawayGuard::VorelLuaRunawayGuard (VorelLuaStateLock& lockToWatch, lua_State* stateToGuard)
    : juce::Thread ("VOREL SCRIPT GUARD"),
      lock (lockToWatch),
      state (stateToGuard)
{
    {
        const VorelLuaStateLock::ScopedLockType sl (lock);
        lua_pushlightuserdata (state, &registryKey);
        lua_pushlightuserdata (state, this);
        lua_rawset (state, LUA_REGISTRYINDEX);
        replaceCoroutineFunctions();
        lock.setHoldingObserver (this);
    }

    startThread();
}

VorelLuaRunawayGuard::~VorelLuaRunawayGuard()
{
    stopThread (-1);

    const VorelLuaStateLock::ScopedLockType sl (lock);
    lock.setHoldingObserver (nullptr);

    {
        const std::lock_guard<std::mutex> al (armLock);
        disarmLocked();
        runningThread = nullptr;
    }

    lua_pushlightuserdata (state, &registryKey);
    lua_pushnil (state);
    lua_rawset (state, LUA_REGISTRYINDEX);
}

juce::String VorelLuaRunawayGuard::getLimitText()
{
    const int ms = getLimitMs();
    return (ms % 1000 == 0 ? juce::String (ms / 1000) : juce::String (ms / 1000.0)) + " seconds";
}

juce::String VorelLuaRunawayGuard::getStopText()
{
    return "the script was stopped: it ran longer than " + getLimitText();
}

void VorelLuaRunawayGuard::holdingEnded() noexcept
{
    // Called only while armed or stopped (endWanted). A hook armed for this holding goes; one armed
    // as it ended is found stale by the hook itself.
    {
        const std::lock_guard<std::mutex> al (armLock);
        disarmLocked();
        runningThread = nullptr;
    }

    stopped.store (false, std::memory_order_relaxed);
    endWanted.store (false, std::memory_order_relaxed);
}

void VorelLuaRunawayGuard::run()
{
    juce::uint32 seen = holdings.load();
    juce::int64 used = millisecondsOf (holderClock.load (std::memory_order_relaxed), 0) + sleptMs.load();
    juce::int64 usedAtStart = used;

    while (! threadShouldExit())
    {
        wait (pollIntervalMs);

        // The holder's clock is written before the count that starts its holding.
        const auto current = holdings.load();
        used = millisecondsOf (holderClock.load (std::memory_order_relaxed), used) + sleptMs.load();

        // A new holding, none at all, a modal window that the script waits for, or a script paused
        // by the debugger (which runs no hooks then): the clock starts again.
        if (current != seen || (current & 1u) == 0 || restartClock.exchange (false) || lock.isScriptPaused())
        {
            seen = current;
            usedAtStart = used;
            continue;
        }

        if (! armed.load() && used - usedAtStart >= getLimitMs())
            arm (current);
    }
}

VorelLuaRunawayGuard* VorelLuaRunawayGuard::find (lua_State* L)
{
    lua_pushlightuserdata (L, &registryKey);
    lua_rawget (L, LUA_REGISTRYINDEX);
    auto* guard = static_cast<VorelLuaRunawayGuard*> (lua_touserdata (L, -1));
    lua_pop (L, 1);
    return guard;
}

void VorelLuaRunawayGuard::sleep (lua_State* L, int milliseconds)
{
    // Under a guard the sleep goes on until the guard stops the call: a sleep past the limit ends in
    // the stop, like a loop. Twice the limit is never reached then; without a guard, the limit is the end.
    auto* guard = find (L);
    auto remaining = juce::jlimit (0, guard != nullptr ? 2 * getLimitMs() : getLimitMs(), milliseconds);

    while (remaining > 0 && (guard == nullptr || ! guard->armed.load()))
    {
        const auto slice = juce::jmin (remaining, sleepSliceMs);
        juce::Thread::sleep (slice);
        remaining -= slice;

        if (guard != nullptr)
            guard->sleptMs.fetch_add (slice);
    }
}

void VorelLuaRunawayGuard::arm (juce::uint32 holding)
{
    const std::lock_guard<std::mutex> al (armLock);

    if (holdings.load() != holding)
        return;

    armedHolding.store (holding);
    armed.store (true);
    endWanted.store (true);

    // A holding that ended between the check above and here has counted its end already without
    // hearing of it: the hook, finding its holding gone, takes itself away again.

    // Set from this thread while the script runs, the way Lua's own interpreter stops a script
    // on an interrupt: the hook fields are only read between instructions.
    previousHook = lua_gethook (state);
    previousMask = lua_gethookmask (state);
    previousCount = lua_gethookcount (state);
    hookLocked (state);

    if (runningThread != nullptr)
        hookLocked (runningThread);
}

void VorelLuaRunawayGuard::hookLocked (lua_State* thread)
{
    lua_sethook (thread, stopHook, LUA_MASKCOUNT, instructionsBetweenStops);
}

void VorelLuaRunawayGuard::disarmLocked()
{
    if (! armed.load())
        return;

    // Coroutines that were hooked as well take their hook away when they run again (stopHook).
    lua_sethook (state, previousHook, previousMask, previousCount);
    previousHook = nullptr;
    previousMask = previousCount = 0;
    armed.store (false);
}

void VorelLuaRunawayGuard::setRunningThread (lua_State* thread)
{
    const std::lock_guard<std::mutex> al (armLock);
    runningThread = thread == state ? nullptr : thread;

    // A coroutine entered, or a resumer returned to, after the hook was set is stopped as well.
    if (armed.load())
        hookLocked (thread);
}

//==============================================================================
// coroutine.resume and coroutine.wrap as the library gives them, with the guard told which
// coroutine runs: a count hook belongs to one Lua thread, and the library's own forms would run
// a coroutine that loops for ever out of the guard's reach.
void VorelLuaRunawayGuard::replaceCoroutineFunctions()
{
    lua_getglobal (state, "coroutine");

    if (lua_istable (state, -1))
    {
        lua_getfield (state, -1, "resume");
        lua_getfield (state, -2, "create");

        if (lua_iscfunction (state, -2) && lua_iscfunction (state, -1))
        {
            // resume(co, ...): upvalues guard, the library's resume.
            lua_pushlightuserdata (state, this);
            lua_pushvalue (state, -3);
            lua_pushcclosure (state, guardedResume, 2);
            lua_setfield (state, -4, "resume");

            // wrap(f): upvalues guard, the library's resume, the library's create.
            lua_pushlightuserdata (state, this);
            lua_pushvalue (state, -3);
            lua_pushvalue (state, -3);
            lua_pushcclosure (state, guardedWrap, 3);
            lua_setfield (state, -4, "wrap");
        }

        lua_pop (state, 2);
    }

    lua_pop (state, 1);

    lua_pushlightuserdata (state, this);
    lua_pushcclosure (state, guardedXpcall, 1);
    lua_setglobal (state, "xpcall");
}

int VorelLuaRunawayGuard::resumeTelling (lua_State* L, VorelLuaRunawayGuard& guard, int resumeIndex)
{
    auto* co = lua_tothread (L, 1);
    const int arguments = lua_gettop (L) - 1;

    // The library's resume raises these two itself; checked first, so that it always returns here.
    luaL_argcheck (L, co != nullptr, 1, "coroutine expected");

    if (! lua_checkstack (co, arguments))
        return luaL_error (L, "too many arguments to resume");

    auto* resume = lua_tocfunction (L, resumeIndex);

    guard.setRunningThread (co);
    const int results = resume (L);
    guard.setRunningThread (L);
    return results;
}

int VorelLuaRunawayGuard::guardedResume (lua_State* L)
{
    auto* guard = static_cast<VorelLuaRunawayGuard*> (lua_touserdata (L, lua_upvalueindex (1)));
    return resumeTelling (L, *guard, lua_upvalueindex (2));
}

int VorelLuaRunawayGuard::guardedWrap (lua_State* L)
{
    // The coroutine, made by the library's create (which checks the function).
    lua_pushvalue (L, lua_upvalueindex (3));
    lua_insert (L, 1);
    lua_call (L, lua_gettop (L) - 1, 1);

    lua_pushvalue (L, lua_upvalueindex (1));
    lua_pushvalue (L, lua_upvalueindex (2));
    lua_pushvalue (L, -3);
    lua_pushcclosure (L, guardedWrappedCall, 3);
    return 1;
}

int VorelLuaRunawayGuard::guardedWrappedCall (lua_State* L)
{
    // As the library's wrapped function: the coroutine's results, or its error raised again here.
    auto* guard = static_cast<VorelLuaRunawayGuard*> (lua_touserdata (L, lua_upvalueindex (1)));
    lua_pushvalue (L, lua_upvalueindex (3));
    lua_insert (L, 1);

    const int results = resumeTelling (L, *guard, lua_upvalueindex (2));

    if (lua_toboolean (L, -results))
        return results - 1;

    if (lua_isstring (L, -1))
    {
        luaL_where (L, 1);
        lua_insert (L, -2);
        lua_concat (L, 2);
    }

    return lua_error (L);
}

//==============================================================================
// xpcall (f, handler) as the library gives it, with the handler wrapped: once the call is stopped
// the stop's text is the message, and the handler is not run (it would run with hooks off).
int VorelLuaRunawayGuard::guardedXpcall (lua_State* L)
{
    luaL_checkany (L, 2);
    lua_settop (L, 2);

    lua_pushvalue (L, lua_upvalueindex (1));
    lua_pushvalue (L, 2);
    lua_pushcclosure (L, guardedMessageHandler, 2);
    lua_replace (L, 2);

    lua_insert (L, 1);      // the handler under the function
    const int status = lua_pcall (L, 0, LUA_MULTRET, 1);
    lua_pushboolean (L, status == 0);
    lua_replace (L, 1);
    return lua_gettop (L);
}

int VorelLuaRunawayGuard::guardedMessageHandler (lua_State* L)
{
    auto* guard = static_cast<VorelLuaRunawayGuard*> (lua_touserdata (L, lua_upvalueindex (1)));

    if (guard->stopped.load())
    {
        lua_settop (L, 1);
        return 1;
    }

    lua_pushvalue (L, lua_upvalueindex (2));
    lua_insert (L, 1);
    lua_call (L, lua_gettop (L) - 1, 1);
    return 1;
}

//==============================================================================
bool VorelLuaRunawayGuard::isWaitingForUser() const noexcept
{
    // Only a question asked within this holding counts: a box left open from before (an error
    // report) runs the loop this holding itself was called from.
    return VorelDialogs::getNumWaitingForUser() > waitingAtStart;
}

void VorelLuaRunawayGuard::stopHook (lua_State* L, lua_Debug*)
{
    auto* guard = find (L);

    if (guard == nullptr)
    {
        lua_sethook (L, nullptr, 0, 0);
        return;
    }

    // Armed for a holding that has ended meanwhile: this holding is not the runaway. A coroutine
    // hooked then takes the hook the state has now.
    if (guard->holdings.load (std::memory_order_relaxed) != guard->armedHolding.load() || ! guard->armed.load())
    {
        const std::lock_guard<std::mutex> al (guard->armLock);

        if (guard->holdings.load (std::memory_order_relaxed) != guard->armedHolding.load())
            guard->disarmLocked();

        if (L != guard->state && ! guard->armed.load())
            lua_sethook (L, lua_gethook (guard->state), lua_gethookmask (guard->state), lua_gethookcount (guard->state));

        if (! guard->armed.load())
            return;
    }

    // A script that runs inside a modal window's loop while the user is asked is not a runaway.
    if (guard->isWaitingForUser() && ! guard->stopped.load())
    {
        const std::lock_guard<std::mutex> al (guard->armLock);
        guard->disarmLocked();
        guard->restartClock.store (true);

        if (L != guard->state)
            lua_sethook (L, lua_gethook (guard->state), lua_gethookmask (guard->state), lua_gethookcount (guard->state));

        return;
    }

    guard->stopped.store (true);

    // A plain buffer: the error leaves this function without running destructors.
    char text[128];
    std::snprintf (text, sizeof (text), "the script was stopped: it ran longer than %g seconds", getLimitMs() / 1000.0);
    luaL_error (L, "%s", text);
}
