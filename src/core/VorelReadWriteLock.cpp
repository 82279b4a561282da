/*
 * Ownership is a small table guarded by a spin lock: the reading threads with a recursion count
 * each, and one writer thread with its own count. The try functions test and change that table in
 * one step while the caller holds accessLock. The blocking entries repeat the same test, sleeping
 * on an event between attempts, until an exit that drops a count to zero signals them. Each
 * successful entry needs a matching exit on the same thread.
 */
#include "core/VorelReadWriteLock.h"

VorelReadWriteLock::VorelReadWriteLock() noexcept
{
    // Room for the readers of a busy moment, so that taking the lock does not allocate.
    readerThreads.ensureStorageAllocated (16);
}

VorelReadWriteLock::~VorelReadWriteLock() noexcept
{
    jassert (readerThreads.size() == 0);
    jassert (numWriters == 0);
}

//==============================================================================
bool VorelReadWriteLock::tryEnterReadLocked (juce::Thread::ThreadID threadId) const noexcept
{
    // A thread already listed gets in ahead of waiting writers; queued behind one, it would wait
    // for a writer that waits for it.
    for (auto& reader : readerThreads)
    {
        if (reader.threadID == threadId)
        {
            ++reader.count;
            return true;
        }
    }

    // With no writer active and one waiting the sum is 1, so a new reader is refused.
    if (numWriters + numWaitingWriters == 0 || (threadId == writerThreadId && numWriters > 0))
    {
        readerThreads.add ({ threadId, 1 });
        return true;
    }

    return false;
}

bool VorelReadWriteLock::tryEnterWriteLocked (juce::Thread::ThreadID threadId) const noexcept
{
    // A nested write takes numWriters from 1 to 2. A sole reader that upgrades keeps its reader
    // entry, so it owes both exits.
    if (readerThreads.size() + numWriters == 0
        || (numWriters > 0 && threadId == writerThreadId)
        || (readerThreads.size() == 1 && readerThreads.getReference (0).threadID == threadId))
    {
        writerThreadId = threadId;
        ++numWriters;
        return true;
    }

    return false;
}

void VorelReadWriteLock::wakeWaitersLocked() const noexcept
{
    // A waiter counts itself under accessLock before it waits, and the events stay signalled
    // until a wait takes them, so no wake-up is lost between its count and its wait.
    if (numWaitingReaders > 0)
        readWaitEvent.signal();

    if (numWaitingWriters > 0)
        writeWaitEvent.signal();
}

//==============================================================================
void VorelReadWriteLock::enterWaiting (bool (VorelReadWriteLock::*tryEnterLocked) (juce::Thread::ThreadID) const noexcept,
                                       int& numWaiting, const juce::WaitableEvent& event) const noexcept
{
    const auto threadId = juce::Thread::getCurrentThreadId();
    const juce::SpinLock::ScopedLockType sl (accessLock);

    // The wait is bounded too, as the framework's is, so that a thread never sleeps for good.
    while (! (this->*tryEnterLocked) (threadId))
    {
        // The count changes under accessLock, which is dropped for the sleep so that the holder
        // can release, and retaken because the next test and the scoped lock's destructor need it
        // held.
        ++numWaiting;
        accessLock.exit();
        event.wait (100);
        accessLock.enter();
        --numWaiting;
    }
}

void VorelReadWriteLock::enterRead() const noexcept
{
    enterWaiting (&VorelReadWriteLock::tryEnterReadLocked, numWaitingReaders, readWaitEvent);
}

bool VorelReadWriteLock::tryEnterRead() const noexcept
{
    const auto threadId = juce::Thread::getCurrentThreadId();
    const juce::SpinLock::ScopedLockType sl (accessLock);
    return tryEnterReadLocked (threadId);
}

void VorelReadWriteLock::exitRead() const noexcept
{
    const auto threadId = juce::Thread::getCurrentThreadId();
    const juce::SpinLock::ScopedLockType sl (accessLock);

    for (int i = 0; i < readerThreads.size(); ++i)
    {
        auto& reader = readerThreads.getReference (i);

        if (reader.threadID == threadId)
        {
            if (--reader.count == 0)
            {
                // Other readers may remain: if A and B read and A waits to write, B's exit leaves
                // A alone and its upgrade succeeds.
                readerThreads.remove (i);
                wakeWaitersLocked();
            }

            return;
        }
    }

    jassertfalse;   // released by a thread that does not hold it
}

//==============================================================================
void VorelReadWriteLock::enterWrite() const noexcept
{
    enterWaiting (&VorelReadWriteLock::tryEnterWriteLocked, numWaitingWriters, writeWaitEvent);
}

bool VorelReadWriteLock::tryEnterWrite() const noexcept
{
    const auto threadId = juce::Thread::getCurrentThreadId();
    const juce::SpinLock::ScopedLockType sl (accessLock);
    return tryEnterWriteLocked (threadId);
}

void VorelReadWriteLock::exitWrite() const noexcept
{
    const juce::SpinLock::ScopedLockType sl (accessLock);
    jassert (numWriters > 0 && writerThreadId == juce::Thread::getCurrentThreadId());

    // After two nested entries the first exit leaves 1 and the lock stays owned.
    if (--numWriters == 0)
    {
        writerThreadId = {};
        wakeWaitersLocked();
    }
}
