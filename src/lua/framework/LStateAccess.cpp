#include "lua/framework/LStateAccess.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaRunawayGuard.h"
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
    // The registry key under which a state finds its lock.
    char lockKey = 0;

    thread_local LStateAccess::WorkerFlags* workerOfThisThread = nullptr;

    // Every attached lock: a thread holds at most one of them at a time (a script call of one panel
    // never runs inside another's), and waits let go of it.
    std::mutex attachedLock;
    std::vector<VorelLuaStateLock*>& attachedLocks()
    {
        static std::vector<VorelLuaStateLock*> locks;
        return locks;
    }

    // A thread that may no longer enter its state waits here for the process to end: returning
    // would run script code in a state that is freed.
    [[noreturn]] void park()
    {
        for (;;)
            std::this_thread::sleep_for (std::chrono::hours (1));
    }
}

void LStateAccess::attach (lua_State* L, VorelLuaStateLock& lock)
{
    lua_pushlightuserdata (L, &lockKey);
    lua_pushlightuserdata (L, &lock);
    lua_rawset (L, LUA_REGISTRYINDEX);

    const std::lock_guard<std::mutex> sl (attachedLock);
    attachedLocks().push_back (&lock);
}

void LStateAccess::detach (VorelLuaStateLock& lock)
{
    const std::lock_guard<std::mutex> sl (attachedLock);
    auto& locks = attachedLocks();
    locks.erase (std::remove (locks.begin(), locks.end(), &lock), locks.end());
}

VorelLuaStateLock* LStateAccess::find (lua_State* L)
{
    if (L == nullptr)
        return nullptr;

    lua_pushlightuserdata (L, &lockKey);
    lua_rawget (L, LUA_REGISTRYINDEX);
    auto* lock = static_cast<VorelLuaStateLock*> (lua_touserdata (L, -1));
    lua_pop (L, 1);
    return lock;
}

LStateAccess::WorkerFlags* LStateAccess::currentWorker() noexcept
{
    return workerOfThisThread;
}

LStateAccess::ScopedWorker::ScopedWorker (WorkerFlags& flags)
    : previous (std::exchange (workerOfThisThread, &flags))
{
}

LStateAccess::ScopedWorker::~ScopedWorker()
{
    workerOfThisThread = previous;
}

bool LStateAccess::enterAsWorker (VorelLuaStateLock& lock, const WorkerFlags& flags, bool giveUpWhenAbandoned)
{
    for (int attempt = 0;; ++attempt)
    {
        if (flags.stateGone.load() || (giveUpWhenAbandoned && flags.abandoned.load()))
            return false;

        if (lock.tryEnter())
        {
            if (! flags.stateGone.load())
                return true;

            lock.exit();
            return false;
        }

        // Soon at first (a holder lets go every few milliseconds), then gently.
        if (attempt < 64)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for (std::chrono::microseconds (attempt < 1024 ? 100 : 1000));
    }
}

LStateAccess::ScopedRelease::ScopedRelease()
{
    // A script thread whose object is gone keeps the state until its function has ended, so that
    // nothing closes the state under it (its waits return at once then).
    if (auto* worker = currentWorker(); worker != nullptr && worker->abandoned.load())
        return;

    {
        const std::lock_guard<std::mutex> sl (attachedLock);

        for (auto* l : attachedLocks())
            if (l->isHeldByCurrentThread())
                lock = l;
    }

    if (lock == nullptr)
        return;

    while (lock->isHeldByCurrentThread())
    {
        lock->exit();
        ++holdings;
    }
}

LStateAccess::ScopedRelease::~ScopedRelease()
{
    if (holdings == 0)
        return;

    if (auto* worker = currentWorker())
    {
        if (! enterAsWorker (*lock, *worker, false))
            park();

        for (int i = 1; i < holdings; ++i)
            lock->enter();

        return;
    }

    for (int i = 0; i < holdings; ++i)
        lock->enter();
}

int LStateAccess::longestWaitMs()
{
    return VorelLuaRunawayGuard::getLimitMs();
}

int LStateAccess::boundedWaitMs (int requestedMs)
{
    // A negative time is the framework's "for ever", which a script may not have.
    return requestedMs < 0 ? longestWaitMs() : juce::jmin (requestedMs, longestWaitMs());
}
