/*
 * Starts system threads for a script function and waits for their end. A start attaches the shared
 * part to the state, resets its flags and launches a lambda that sets up the thread and calls
 * runOnThisThread; waitForThreadToExit then relies on running and finished.
 */
#include "lua/framework/LThread.h"
#include <stdexcept>

namespace
{
    // The framework's priorities for the numbers of its old scale (0 lowest, 5 normal, 10 highest).
    juce::Thread::Priority priorityFor (int priority)
    {
        using P = juce::Thread::Priority;

        // Numbers outside the scale fall to its ends: -5 gives background, 40 gives highest.
        if (priority <= 1)  return P::background;
        if (priority <= 3)  return P::low;
        if (priority <= 6)  return P::normal;
        if (priority <= 8)  return P::high;
        return P::highest;
    }
}

LThread::LThread (const juce::String& threadName)
    : held (std::make_shared<LHeldThreadFunction> (threadName))
{
}

LThread::~LThread()
{
    held->stopForGood();
}

void LThread::setThreadFunction (const luabind::object& function)
{
    held->set (function);
}

void LThread::startThread (lua_State* L)
{
    startThreadWithPriority (priority, L);
}

void LThread::startThreadWithPriority (int newPriority, lua_State* L)
{
    // A start during a run is ignored, and its new priority is not stored.
    if (held->running.load())
        return;

    if (! held->attachTo (L))
        throw std::runtime_error ("Thread:startThread: this script state cannot run threads");

    priority = newPriority;
    held->exitRequested.store (false);
    // Reset before the launch: a signal left from an earlier run would end a wait at once, and a
    // short function may finish before launch returns.
    held->finished.reset();
    held->running.store (true);

    const auto mask = affinityMask;

    // Captures the shared part and the mask but not this, since the object may be destroyed during
    // the run.
    const bool started = juce::Thread::launch (priorityFor (priority), [held = held, mask]
    {
        juce::Thread::setCurrentThreadName (held->name);

        if (mask != 0)
            juce::Thread::setCurrentThreadAffinityMask (mask);

        held->runOnThisThread();
    });

    if (! started)
    {
        held->running.store (false);
        held->finished.signal();
        throw std::runtime_error ("Thread:startThread: the system made no thread");
    }
}

bool LThread::waitForThreadToExit (int milliseconds)
{
    if (! held->running.load())
        return true;

    // A thread that waits for itself would wait for ever.
    if (LStateAccess::currentWorker() == held.get())
        return false;

    return LHeldThreadFunction::waitFor (held->finished, milliseconds);
}
