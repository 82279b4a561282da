#pragma once

#include "core/VorelFramework.h"
#include <condition_variable>
#include <memory>
#include <mutex>

// The re-entrant critical section of scripts ("CriticalSection", with "ScopedLock", "ScopedUnlock"
// and "ScopedTryLock"). Scripts coordinate their own data between the message thread and their
// threads with it, and a script's waits must not deadlock with the state's lock: a thread that has
// to wait for the section lets go of the state's lock meanwhile (the holder may need the state to
// get to its exit), and waits no longer than a script may (then it is a script error). The section
// lives as long as any scoped lock made on it, and a scoped lock that the collector destroys on
// another thread lets go on behalf of the thread that entered: no section is left held by a thread
// that has gone, and none is freed while held. An exit by a thread that did not enter is a script
// error, not undefined behaviour.
// Any thread.
class LCriticalSection
{
public:
    using ThreadID = juce::Thread::ThreadID;

    LCriticalSection();

    void enter() const                  { section->enter (current()); }
    bool tryEnter() const               { return section->tryEnter (current()); }
    void exit() const                   { section->exit (current()); }

    static ThreadID current()           { return juce::Thread::getCurrentThreadId(); }

    struct Section
    {
        void enter (ThreadID thread);
        bool tryEnter (ThreadID thread);
        void exit (ThreadID thread);
        bool exitIfHeldBy (ThreadID thread);

    private:
        std::mutex mutex;
        std::condition_variable freed;
        ThreadID owner = nullptr;       // under mutex
        int count = 0;                  // under mutex
    };

    // "ScopedLock": enters at once, leaves when collected.
    class ScopedLock
    {
    public:
        explicit ScopedLock (const LCriticalSection& cs);
        ~ScopedLock();

    private:
        std::shared_ptr<Section> section;
        ThreadID thread;
        JUCE_DECLARE_NON_COPYABLE (ScopedLock)
    };

    // "ScopedUnlock": leaves at once (the thread must hold it), enters again when collected.
    class ScopedUnlock
    {
    public:
        explicit ScopedUnlock (const LCriticalSection& cs);
        ~ScopedUnlock();

    private:
        std::shared_ptr<Section> section;
        ThreadID thread;
        JUCE_DECLARE_NON_COPYABLE (ScopedUnlock)
    };

    // "ScopedTryLock": enters if free, leaves when collected if it entered.
    class ScopedTryLock
    {
    public:
        explicit ScopedTryLock (const LCriticalSection& cs);
        ~ScopedTryLock();

        bool isLocked() const           { return locked; }

    private:
        std::shared_ptr<Section> section;
        ThreadID thread;
        bool locked;
        JUCE_DECLARE_NON_COPYABLE (ScopedTryLock)
    };

private:
    std::shared_ptr<Section> section;
};
