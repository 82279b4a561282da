#include "core/VorelReadWriteLock.h"
#include <gtest/gtest.h>
#include <atomic>
#include <future>
#include <thread>

namespace
{
    // Runs fn on another thread and returns its result.
    template <typename Fn>
    bool onOtherThread (Fn&& fn)
    {
        return std::async (std::launch::async, std::forward<Fn> (fn)).get();
    }
}

TEST (CoreReadWriteLock, FollowsTheFrameworksRulesForOneAndTwoThreads)
{
    VorelReadWriteLock lock;

    // Readers share; a writer waits for them.
    lock.enterRead();
    EXPECT_TRUE (onOtherThread ([&] { const bool got = lock.tryEnterRead(); if (got) lock.exitRead(); return got; }));
    EXPECT_FALSE (onOtherThread ([&] { return lock.tryEnterWrite(); }));

    // The only reader may write, and read again while it writes.
    lock.enterRead();
    ASSERT_TRUE (lock.tryEnterWrite());
    lock.enterRead();
    EXPECT_FALSE (onOtherThread ([&] { return lock.tryEnterRead(); }));
    lock.exitRead();
    lock.exitWrite();
    lock.exitRead();
    lock.exitRead();

    // Free again for anyone; a writer may write again.
    lock.enterWrite();
    lock.enterWrite();
    lock.exitWrite();
    EXPECT_FALSE (onOtherThread ([&] { return lock.tryEnterWrite(); }));
    lock.exitWrite();
    EXPECT_TRUE (onOtherThread ([&] { const bool got = lock.tryEnterWrite(); if (got) lock.exitWrite(); return got; }));

    // Not the only reader: no writing.
    lock.enterRead();
    std::promise<void> reading, done;
    std::thread other ([&] { lock.enterRead(); reading.set_value(); done.get_future().wait(); lock.exitRead(); });
    reading.get_future().wait();
    EXPECT_FALSE (lock.tryEnterWrite());
    done.set_value();
    other.join();
    EXPECT_TRUE (lock.tryEnterWrite());
    lock.exitWrite();
    lock.exitRead();
}

TEST (CoreReadWriteLock, AWaitingWriterHoldsNewReadersBackAndIsWokenByTheLastReader)
{
    VorelReadWriteLock lock;
    lock.enterRead();

    std::atomic<bool> writing { false };
    std::thread writer ([&] { lock.enterWrite(); writing = true; lock.exitWrite(); });

    // Once the writer waits, another thread's new read is refused.
    while (onOtherThread ([&] { const bool got = lock.tryEnterRead(); if (got) lock.exitRead(); return got; }))
        std::this_thread::yield();

    EXPECT_FALSE (writing.load());
    lock.exitRead();
    writer.join();
    EXPECT_TRUE (writing.load());
}

// Readers see a consistent pair and writers never overlap; the plain ints are guarded by the lock
// alone, so a fault in it is a data race that the thread sanitizer reports.
TEST (CoreReadWriteLockStress, ReadersAndWritersOnManyThreads)
{
    VorelReadWriteLock lock;
    int first = 0, second = 0;
    std::atomic<int> inconsistent { 0 };
    std::vector<std::thread> threads;

    for (int t = 0; t < 6; ++t)
    {
        threads.emplace_back ([&, t]
        {
            for (int i = 0; i < 20000; ++i)
            {
                if ((i + t) % 4 == 0)
                {
                    const VorelReadWriteLock::ScopedWriteLock sl (lock);
                    ++first;
                    const VorelReadWriteLock::ScopedReadLock nested (lock);
                    ++second;
                }
                else
                {
                    const VorelReadWriteLock::ScopedReadLock sl (lock);

                    if (first != second)
                        ++inconsistent;
                }
            }
        });
    }

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (0, inconsistent.load());
    EXPECT_EQ (6 * 5000, first);
    EXPECT_EQ (first, second);
}
