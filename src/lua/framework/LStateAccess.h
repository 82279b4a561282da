#pragma once

#include "lua/VorelLuaStateLock.h"
#include <atomic>
#include <memory>

struct lua_State;

// How code outside the message thread's own calls reaches a panel's script state: the state's lock,
// found from the state (its Lua manager attaches it), and the ways to let go of the lock while a
// script waits (for a thread, a section or a time) so that the thread it waits for can enter.
// A script thread never blocks on the lock: it only tries it, so that a holder that waits for the
// thread (to end it, say) never deadlocks with it; see LThread.
// Any thread.
namespace LStateAccess
{
    // Makes the lock known as the one of the state (and its coroutines), until detach; the lock
    // must outlive the state. Message thread.
    void attach (lua_State* L, VorelLuaStateLock& lock);
    void detach (VorelLuaStateLock& lock);

    // The lock of the state; null for a state that has none attached (no thread may enter it then).
    VorelLuaStateLock* find (lua_State* L);

    // What a script thread shares with the object that stands for it: whether the object is gone
    // (then the thread ends at its next instruction), and whether the state itself may be gone (then
    // the thread never enters it again).
    struct WorkerFlags
    {
        std::atomic<bool> abandoned { false };
        std::atomic<bool> stateGone { false };
    };

    // The flags of the script thread that runs on the calling thread; null on any other thread.
    WorkerFlags* currentWorker() noexcept;

    // Set by a script thread for the time it runs its function.
    struct ScopedWorker
    {
        explicit ScopedWorker (WorkerFlags& flags);
        ~ScopedWorker();
        WorkerFlags* previous;
    };

    // Enters the lock as a script thread does: tries it until it gets it, giving up (false) when the
    // state is gone, or when abandoned is set and giveUpWhenAbandoned.
    bool enterAsWorker (VorelLuaStateLock& lock, const WorkerFlags& flags, bool giveUpWhenAbandoned);

    // Lets go of every holding of a state's lock that the calling thread has (of every attached
    // state), for the life of the object, and takes them again at its end (a script thread as
    // enterAsWorker does; it never comes back into a state that is gone, it stays parked instead).
    class ScopedRelease
    {
    public:
        ScopedRelease();
        ~ScopedRelease();

    private:
        VorelLuaStateLock* lock = nullptr;
        int holdings = 0;

        JUCE_DECLARE_NON_COPYABLE (ScopedRelease)
    };

    // The longest a script's wait lasts (a thread's exit, its wake-up event, a clock): the runaway
    // limit, so that a wait for what never comes ends like a call that runs too long.
    int longestWaitMs();
    int boundedWaitMs (int requestedMs);
}
