#pragma once

#include "core/VorelFramework.h"

// A reader-writer lock with the framework's ReadWriteLock rules: any number of readers or one
// writer; a thread may take it again for reading or writing while it holds it; a thread that holds
// it for writing may read, and one that is the only reader may write; waiting writers hold new
// readers back. It differs in cost only: a release wakes waiting threads only when there are some
// (the framework's release signals two events, each a mutex and a broadcast, every time), so the
// common uncontended round trip on the audio thread stays a few atomic operations.
class VorelReadWriteLock
{
public:
    VorelReadWriteLock() noexcept;
    ~VorelReadWriteLock() noexcept;

    void enterRead() const noexcept;
    bool tryEnterRead() const noexcept;
    void exitRead() const noexcept;

    void enterWrite() const noexcept;
    bool tryEnterWrite() const noexcept;
    void exitWrite() const noexcept;

    class ScopedReadLock
    {
    public:
        explicit ScopedReadLock (const VorelReadWriteLock& l) noexcept : lock (l)  { lock.enterRead(); }
        ~ScopedReadLock() noexcept                                                  { lock.exitRead(); }

    private:
        const VorelReadWriteLock& lock;
        JUCE_DECLARE_NON_COPYABLE (ScopedReadLock)
    };

    class ScopedWriteLock
    {
    public:
        explicit ScopedWriteLock (const VorelReadWriteLock& l) noexcept : lock (l) { lock.enterWrite(); }
        ~ScopedWriteLock() noexcept                                                 { lock.exitWrite(); }

    private:
        const VorelReadWriteLock& lock;
        JUCE_DECLARE_NON_COPYABLE (ScopedWriteLock)
    };

private:
    struct ThreadRecursionCount
    {
        juce::Thread::ThreadID threadID;
        int count;
    };

    bool tryEnterReadLocked (juce::Thread::ThreadID threadId) const noexcept;
    bool tryEnterWriteLocked (juce::Thread::ThreadID threadId) const noexcept;
    void wakeWaitersLocked() const noexcept;
    void enterWaiting (bool (VorelReadWriteLock::*tryEnterLocked) (juce::Thread::ThreadID) const noexcept,
                       int& numWaiting, const juce::WaitableEvent& event) const noexcept;

    // Everything below is guarded by accessLock.
    juce::SpinLock accessLock;
    juce::WaitableEvent readWaitEvent, writeWaitEvent;
    mutable int numWaitingReaders = 0, numWaitingWriters = 0, numWriters = 0;
    mutable juce::Thread::ThreadID writerThreadId = {};
    mutable juce::Array<ThreadRecursionCount> readerThreads;

    JUCE_DECLARE_NON_COPYABLE (VorelReadWriteLock)
};
