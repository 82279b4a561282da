#include "lua/VorelLuaRunawayGuard.h"
#include "lua/VorelLuaBinding.h"
#include "core/VorelDialogs.h"
#include <cstdio>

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
        lock.setHoldingObserver (this);
        holdingStarted();   // the holding of this constructor, which ends with the observer set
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

void VorelLuaRunawayGuard::holdingStarted() noexcept
{
    waitingAtStart = VorelDialogs::getNumWaitingForUser();

    // Only the holder writes the count, so a plain increment of its own value does.
    holdings.store (holdings.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

void VorelLuaRunawayGuard::holdingEnded() noexcept
{
    holdings.store (holdings.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);

    // A hook armed for this holding goes; one armed as it ended is found stale by the hook itself.
    if (armed.load (std::memory_order_relaxed))
    {
        const std::lock_guard<std::mutex> al (armLock);
        disarmLocked();
    }

    if (stopped.load (std::memory_order_relaxed))
        stopped.store (false, std::memory_order_relaxed);
}

void VorelLuaRunawayGuard::run()
{
    juce::uint32 seen = holdings.load();
    auto since = juce::Time::getMillisecondCounter();

    while (! threadShouldExit())
    {
        wait (pollIntervalMs);

        const auto now = juce::Time::getMillisecondCounter();
        const auto current = holdings.load();

        // A new holding, none at all, or a modal window that the script waits for: the clock starts again.
        if (current != seen || (current & 1u) == 0 || restartClock.exchange (false))
        {
            seen = current;
            since = now;
            continue;
        }

        if (! armed.load() && (int) (now - since) >= getLimitMs())
            arm (current);
    }
}

void VorelLuaRunawayGuard::arm (juce::uint32 holding)
{
    const std::lock_guard<std::mutex> al (armLock);

    if (holdings.load() != holding)
        return;

    armedHolding.store (holding);
    armed.store (true);

    // Set from this thread while the script runs, the way Lua's own interpreter stops a script
    // on an interrupt: the hook fields are only read between instructions.
    previousHook = lua_gethook (state);
    previousMask = lua_gethookmask (state);
    previousCount = lua_gethookcount (state);
    lua_sethook (state, stopHook, LUA_MASKCOUNT, instructionsBetweenStops);
}

void VorelLuaRunawayGuard::disarmLocked()
{
    if (! armed.load())
        return;

    lua_sethook (state, previousHook, previousMask, previousCount);
    previousHook = nullptr;
    previousMask = previousCount = 0;
    armed.store (false);
}

bool VorelLuaRunawayGuard::isWaitingForUser() const noexcept
{
    // Only a question asked within this holding counts: a box left open from before (an error
    // report) runs the loop this holding itself was called from.
    return VorelDialogs::getNumWaitingForUser() > waitingAtStart;
}

void VorelLuaRunawayGuard::stopHook (lua_State* L, lua_Debug*)
{
    lua_pushlightuserdata (L, &registryKey);
    lua_rawget (L, LUA_REGISTRYINDEX);
    auto* guard = static_cast<VorelLuaRunawayGuard*> (lua_touserdata (L, -1));
    lua_pop (L, 1);

    if (guard == nullptr)
        return;

    // Armed for a holding that has ended meanwhile: this holding is not the runaway.
    if (guard->holdings.load (std::memory_order_relaxed) != guard->armedHolding.load())
    {
        const std::lock_guard<std::mutex> al (guard->armLock);
        guard->disarmLocked();
        return;
    }

    // A script that runs inside a modal window's loop while the user is asked is not a runaway.
    if (guard->isWaitingForUser() && ! guard->stopped.load())
    {
        const std::lock_guard<std::mutex> al (guard->armLock);
        guard->disarmLocked();
        guard->restartClock.store (true);
        return;
    }

    guard->stopped.store (true);

    // A plain buffer: the error leaves this function without running destructors.
    char text[128];
    std::snprintf (text, sizeof (text), "the script was stopped: it ran longer than %g seconds", getLimitMs() / 1000.0);
    luaL_error (L, "%s", text);
}
