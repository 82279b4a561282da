#pragma once

#include "lua/framework/LHeldThreadFunction.h"
#include <memory>

// A thread that runs a script function ("Thread"). The object scripts hold stands for the thread;
// what the running thread needs lives in a part that the two share (LHeldThreadFunction), so that
// the object may be collected at any time, also by the thread itself: collecting it asks the
// thread to end and waits for it (see LHeldThreadFunction::stopForGood). The system thread is
// made by the framework for each start and goes when the function ends.
// Its members run on the thread that runs the script, under the state's lock.
class LThread
{
public:
    explicit LThread (const juce::String& threadName);
    ~LThread();

    void setThreadFunction (const luabind::object& function);
    void startThread (lua_State* L);
    void startThreadWithPriority (int priority, lua_State* L);
    bool isThreadRunning() const                { return held->running.load(); }
    void signalThreadShouldExit()               { held->exitRequested.store (true); }
    bool threadShouldExit() const               { return held->exitRequested.load(); }
    bool waitForThreadToExit (int milliseconds);
    void setPriority (int newPriority)          { priority = newPriority; }
    void setAffinityMask (juce::uint32 mask)    { affinityMask = mask; }
    bool wait (int milliseconds)                { return LHeldThreadFunction::waitFor (held->wakeUp, milliseconds); }
    void notify()                               { held->wakeUp.signal(); }
    int getThreadId() const                     { return held->threadId.load(); }
    juce::String getThreadName() const          { return held->name; }

private:
    std::shared_ptr<LHeldThreadFunction> held;
    int priority = 5;                   // the framework's old scale, 0 to 10; applied at the next start
    juce::uint32 affinityMask = 0;      // applied at the next start

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LThread)
};
