// The script state's lock: re-entrant on its thread, excluding every other thread, waited for by
// one thread and only tried by the others, and usable with the framework's scoped locks.
#include "lua/VorelLuaStateLock.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace
{
    // Whether another thread gets the lock by trying, now.
    bool otherThreadGetsIt (const VorelLuaStateLock& lock)
    {
        bool got = false;

        std::thread other ([&lock, &got]
        {
            got = lock.tryEnter();

            if (got)
                lock.exit();
        });

        other.join();
        return got;
    }
}

TEST (LuaStateLock, ReentersOnItsThreadAndExcludesOthersUntilTheLastExit)
{
    VorelLuaStateLock lock;
    EXPECT_FALSE (lock.isHeldByCurrentThread());

    lock.enter();
    EXPECT_TRUE (lock.tryEnter());
    lock.enter();
    EXPECT_TRUE (lock.isHeldByCurrentThread());
    EXPECT_FALSE (otherThreadGetsIt (lock));

    lock.exit();
    lock.exit();
    EXPECT_FALSE (otherThreadGetsIt (lock)) << "one entry is still held";

    lock.exit();
    EXPECT_FALSE (lock.isHeldByCurrentThread());
    EXPECT_TRUE (otherThreadGetsIt (lock));

    // The framework's scoped forms, nested.
    {
        const VorelLuaStateLock::ScopedLockType outer (lock);
        const VorelLuaStateLock::ScopedTryLockType inner (lock);
        EXPECT_TRUE (inner.isLocked());
        EXPECT_FALSE (otherThreadGetsIt (lock));
    }

    EXPECT_TRUE (otherThreadGetsIt (lock));
}

// One thread waits for the lock while another only tries it and skips, as the message thread and
// the audio thread do; the work under the lock (re-entering it) is never done by two at once.
TEST (LuaStateLockStress, AWaiterAndATrierNeverOverlap)
{
    VorelLuaStateLock lock;
    bool inside = false;            // plain on purpose: only the lock orders it
    std::atomic<bool> overlapped { false };

    auto work = [&lock, &inside, &overlapped]
    {
        if (inside)
            overlapped = true;

        inside = true;

        {
            const VorelLuaStateLock::ScopedLockType again (lock);
            inside = true;
        }

        inside = false;
    };

    std::thread waiter ([&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            const VorelLuaStateLock::ScopedLockType sl (lock);
            work();
        }
    });

    std::thread trier ([&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            const VorelLuaStateLock::ScopedTryLockType sl (lock);

            if (sl.isLocked())
                work();
        }
    });

    waiter.join();
    trier.join();

    EXPECT_FALSE (overlapped.load());
    EXPECT_FALSE (inside);
    EXPECT_TRUE (otherThreadGetsIt (lock));
}
