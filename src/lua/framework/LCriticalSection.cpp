/*
 * Implements a re-entrant lock whose owner is a recorded thread ID rather than the calling thread,
 * so one thread can release it on behalf of another. Owner and count change only under the
 * section's mutex, which is held briefly and never for as long as a script holds the section. The
 * scoped classes share ownership of the section, remember the thread that made them, and use that
 * ID again in their destructors.
 */
#include "lua/framework/LCriticalSection.h"
#include "lua/framework/LStateAccess.h"
#include <chrono>
#include <stdexcept>

LCriticalSection::LCriticalSection()
    : section (std::make_shared<Section>())
{
}

void LCriticalSection::Section::enter (ThreadID thread)
{
    // A free section, or one this thread already holds, is taken here without giving up the
    // state's lock.
    if (tryEnter (thread))
        return;

    // Declared before the mutex lock, so it is destroyed after it: the mutex is already free when
    // the state's lock is taken back, and this thread never waits for one while holding the other.
    const LStateAccess::ScopedRelease letTheHolderIn;
    auto* worker = LStateAccess::currentWorker();
    // The deadline is fixed once, so repeated wake-ups do not lengthen the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (LStateAccess::longestWaitMs());
    std::unique_lock<std::mutex> sl (mutex);

    while (owner != nullptr)
    {
        if (worker != nullptr && worker->abandoned.load())
            throw std::runtime_error ("CriticalSection:enter: the thread was stopped: its object was collected");

        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error ("CriticalSection:enter: another thread has held the section for longer than "
                                      + std::to_string (LStateAccess::longestWaitMs() / 1000) + " seconds");

        // Only a release notifies this condition. The short timeout brings the loop round about
        // every 20 ms to notice an abandoned worker or a passed deadline.
        freed.wait_for (sl, std::chrono::milliseconds (20));
    }

    owner = thread;
    count = 1;
}

bool LCriticalSection::Section::tryEnter (ThreadID thread)
{
    const std::lock_guard<std::mutex> sl (mutex);

    // Each further entry by the owner only raises the count, so two entries need two exits before
    // another thread gets in.
    if (owner == thread)
    {
        ++count;
        return true;
    }

    if (owner != nullptr)
        return false;

    owner = thread;
    count = 1;
    return true;
}

void LCriticalSection::Section::exit (ThreadID thread)
{
    if (! exitIfHeldBy (thread))
        throw std::runtime_error ("CriticalSection:exit: this thread has not entered the section");
}

// Returns false instead of throwing when the thread does not hold the section, which lets
// destructors use it. From a count of 2 it goes to 1 and the section stays held; from 1 it goes to
// 0 and the owner is cleared.
bool LCriticalSection::Section::exitIfHeldBy (ThreadID thread)
{
    {
        const std::lock_guard<std::mutex> sl (mutex);

        if (owner != thread || count == 0)
            return false;

        if (--count > 0)
            return true;

        owner = nullptr;
    }

    // Notified after the mutex is released, so a woken thread does not run straight into it.
    // Several may wake; the first to see no owner takes the section and the others wait on.
    freed.notify_all();
    return true;
}

//==============================================================================
LCriticalSection::ScopedLock::ScopedLock (const LCriticalSection& cs)
    : section (cs.section), thread (current())
{
    section->enter (thread);
}

LCriticalSection::ScopedLock::~ScopedLock()
{
    // The script may already have left the section by hand, in which case this does nothing; exit
    // would throw from a destructor.
    section->exitIfHeldBy (thread);
}

LCriticalSection::ScopedUnlock::ScopedUnlock (const LCriticalSection& cs)
    : section (cs.section), thread (current())
{
    // Gives up one level only: a thread that entered twice still holds the section afterwards. If
    // this throws, the object was never built, so its destructor does not enter again.
    section->exit (thread);
}

LCriticalSection::ScopedUnlock::~ScopedUnlock()
{
    // Collected on any thread: the section is taken again for the thread that left it, when it
    // comes free within a script's wait (a destructor cannot report that it did not).
    try
    {
        section->enter (thread);
    }
    catch (const std::exception&) {}
}

// The attempt to enter uses the two members before it, so locked must stay declared after section
// and thread.
LCriticalSection::ScopedTryLock::ScopedTryLock (const LCriticalSection& cs)
    : section (cs.section), thread (current()), locked (section->tryEnter (thread))
{
}

LCriticalSection::ScopedTryLock::~ScopedTryLock()
{
    if (locked)
        section->exitIfHeldBy (thread);
}
