#pragma once

#include "lua/VorelLuaBinding.h"
#include "lua/framework/LStateAccess.h"
#include <atomic>

// The script function that a script thread runs ("Thread", "ThreadWithProgressWindow"), with what
// the thread and the object standing for it share. The thread runs the function on a coroutine of
// its own, entering the state only under the state's lock, which it only ever tries (it never
// blocks on it) and lets go of every few milliseconds, so that the message thread's calls come in
// between. A holder of the lock that ends the thread (the collector destroying its object, the
// state closing) lends the lock while it waits, and the thread, finding its object gone, ends at its
// next instruction: neither waits for the other for ever.
// The function and the state under the state's lock; the flags any thread.
struct LHeldThreadFunction : public LStateAccess::WorkerFlags
{
    explicit LHeldThreadFunction (const juce::String& threadName) : name (threadName)     { finished.signal(); }

    // Holds the value as the function (under the state's lock); a function held before is released.
    void set (const luabind::object& value);

    // Takes the state's lock from the state the call comes from; false when it has none.
    bool attachTo (lua_State* L);

    // On the script thread: enters the state, runs the function, reports its error, lets go.
    void runOnThisThread();

    // By the object that stands for the thread, when it goes (any thread, holding the state's lock
    // as the collector does): asks the thread to end and waits for it, lending the lock. True when
    // the thread has ended; the function is released then.
    void stopForGood();

    // Waits for the event, letting go of the state's lock; a script thread whose object is gone
    // stops waiting. The time is bounded (LStateAccess::boundedWaitMs).
    static bool waitFor (juce::WaitableEvent& event, int milliseconds);

    const juce::String name;
    luabind::object function;                   // under the state's lock
    lua_State* state = nullptr;                 // the main state; under the state's lock
    VorelLuaStateLock* lock = nullptr;          // set before the thread starts
    std::atomic<bool> running { false };
    std::atomic<bool> exitRequested { false };
    std::atomic<int> threadId { 0 };            // the system's id of the running thread, 0 before
    std::atomic<bool> releaseWhenDone { false };    // the object went while the thread ran on
    juce::Thread* frameworkThread = nullptr;    // whose exit request stops the function, if any
    juce::WaitableEvent wakeUp;                 // the thread's own event (wait, notify)
    juce::WaitableEvent finished { true };      // signalled while the thread does not run

    static juce::String getStopText()           { return "the thread was stopped: its object was collected"; }

private:
    void callFunction();
    static void sliceHook (lua_State* L, lua_Debug*);

    JUCE_DECLARE_NON_COPYABLE (LHeldThreadFunction)
};
