#pragma once

#include "core/VorelFramework.h"
#include "core/VorelDialogs.h"
#include <atomic>
#include <mutex>
#include <pthread.h>
#include <ctime>

// The lock of a panel's script state, held by every entry into the state (any thread). Re-entrant:
// the thread that holds it enters again at once, so a script that causes another event on the same
// thread does not block itself. The message thread waits for it (enter); every other thread only
// tries it (tryEnter) and skips its work while another thread is in the state.
//
// A plain mutex with the owning thread and a count beside it, because the state is entered on every
// event: entering again touches only the owner's own count, and a first entry costs one uncontended
// mutex operation (no priority inheritance: no thread that matters for it ever waits here).
// Works with the framework's scoped locks through ScopedLockType and ScopedTryLockType.
class VorelLuaStateLock
{
public:
    using ThreadID = juce::Thread::ThreadID;
    using ScopedLockType = juce::GenericScopedLock<VorelLuaStateLock>;
    using ScopedTryLockType = juce::GenericScopedTryLock<VorelLuaStateLock>;

    VorelLuaStateLock() = default;

    // Watches the holdings of the lock (a thread taking it, and letting it go for good: nested entries
    // are not holdings of their own). What a holding must record is kept here and written by the lock
    // itself, inline: a watched holding costs three plain stores (two counts and the holder's clock,
    // a per-thread value found once) and one load, no call. The
    // observer is called only at the end of a holding it asked to hear of (endWanted), on the holder's
    // thread while it still holds the lock.
    struct HoldingObserver
    {
        virtual ~HoldingObserver() = default;
        virtual void holdingEnded() noexcept = 0;

        std::atomic<juce::uint32> holdings { 0 };   // counts starts and ends: odd while one lasts; holder writes
        std::atomic<clockid_t> holderClock { CLOCK_MONOTONIC };    // the holder's processor-time clock; holder writes
        int waitingAtStart = 0;                     // questions waiting for the user at its start; holder only
        std::atomic<bool> endWanted { false };      // set by the observer while its holding needs holdingEnded
    };

    // Set or removed by a thread that holds the lock: its holding ends for the old observer and
    // starts for the new one.
    void setHoldingObserver (HoldingObserver* newObserver) noexcept
    {
        jassert (isHeldByCurrentThread());

        if (observer != nullptr)
            countHolding (*observer);

        observer = newObserver;

        if (observer != nullptr)
        {
            observer->waitingAtStart = VorelDialogs::getNumWaitingForUser();
            observer->holderClock.store (currentThreadClock(), std::memory_order_relaxed);
            countHolding (*observer);
        }
    }

    HoldingObserver* getHoldingObserver() const noexcept    { return observer; }

    void enter() const noexcept                 { enter (currentThread()); }
    bool tryEnter() const noexcept              { return tryEnter (currentThread()); }

    // The framework's id of the calling thread, asked once per thread.
    static ThreadID currentThread() noexcept
    {
        static thread_local ThreadID id = nullptr;

        if (id == nullptr)
            id = juce::Thread::getCurrentThreadId();

        return id;
    }

    // The clock of the processor time the calling thread has used, asked once per thread.
    static clockid_t currentThreadClock() noexcept
    {
        static thread_local clockid_t clock = [] {
            clockid_t c = CLOCK_MONOTONIC;
            return pthread_getcpuclockid (pthread_self(), &c) == 0 ? c : CLOCK_MONOTONIC;
        }();

        return clock;
    }

    // The same, for a caller that knows its own thread already.
    void enter (ThreadID self) const noexcept
    {
        if (owner.load (std::memory_order_relaxed) == self)
        {
            ++count;
            return;
        }

        mutex.lock();
        takeOver (self);
    }

    bool tryEnter (ThreadID self) const noexcept
    {
        if (owner.load (std::memory_order_relaxed) == self)
        {
            ++count;
            return true;
        }

        if (! mutex.try_lock())
            return false;

        takeOver (self);
        return true;
    }

    // Only by the thread that holds it, once per successful enter or tryEnter.
    void exit() const noexcept
    {
        jassert (isHeldByCurrentThread());

        if (--count == 0)
        {
            if (observer != nullptr)
            {
                countHolding (*observer);

                if (observer->endWanted.load (std::memory_order_relaxed))
                    observer->holdingEnded();
            }

            owner.store (nullptr, std::memory_order_relaxed);
            mutex.unlock();
        }
    }

    bool isHeldByCurrentThread() const noexcept
    {
        return owner.load (std::memory_order_relaxed) == currentThread();
    }

    // Set by the script debugger while it holds a script paused on the message thread and waits for
    // the user's command (the holder keeps the lock all that time). A paused script runs inside a
    // debug hook, where Lua runs no hooks, so nothing could stop an entry made meanwhile that runs
    // away: events, timers and drawing skip their scripts until the pause ends. Written by the
    // holder, read on any thread.
    void setScriptPaused (bool isPaused) noexcept   { scriptPaused.store (isPaused); }
    bool isScriptPaused() const noexcept            { return scriptPaused.load (std::memory_order_relaxed); }

private:
    void takeOver (ThreadID self) const noexcept
    {
        // Only the holder ever finds its own id here: it writes it after taking the mutex and
        // clears it before letting go, so a relaxed read by another thread never matches.
        owner.store (self, std::memory_order_relaxed);
        count = 1;

        if (observer != nullptr)
        {
            observer->waitingAtStart = VorelDialogs::getNumWaitingForUser();
            observer->holderClock.store (currentThreadClock(), std::memory_order_relaxed);
            countHolding (*observer);
        }
    }

    // Only the holder writes the count, so a plain increment of its own value does.
    static void countHolding (HoldingObserver& o) noexcept
    {
        o.holdings.store (o.holdings.load (std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    mutable std::mutex mutex;
    mutable std::atomic<ThreadID> owner { nullptr };
    mutable int count = 0;      // touched by the holder only
    HoldingObserver* observer = nullptr;    // touched by the holder only
    std::atomic<bool> scriptPaused { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaStateLock)
};
