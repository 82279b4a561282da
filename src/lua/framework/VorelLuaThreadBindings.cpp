// Script classes of threads and locks: "Thread" (LThread), the critical section with its scoped
// locks (LCriticalSection), and "ThreadWithProgressWindow" (LThreadWithProgressWindow) with its
// memberless bases "JThread" and "JThreadWithProgressWindow". Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LThread.h"
#include "lua/framework/LThreadWithProgressWindow.h"
#include "lua/framework/LCriticalSection.h"

namespace
{
    // luabind fills in the lua_State* parameter itself, so it takes no place among the script's
    // arguments: t:startThread() ends up here and t:startThread (5) in startAt. The two names give
    // each registration below a function pointer that is not ambiguous.
    void startAtDefault (LThread& t, lua_State* L)                  { t.startThread (L); }
    void startAt (LThread& t, int priority, lua_State* L)           { t.startThreadWithPriority (priority, L); }
    void setAffinity (LThread& t, double mask)
    {
        // Lua passes numbers as doubles, and casting one outside the range of a uint32 is
        // undefined, so the range is checked first. A mask of 5 stays 5 (bits 0 and 2), while -1,
        // 4294967296 and NaN, which fails both comparisons, become 0. A fraction is cut off.
        t.setAffinityMask (mask >= 0 && mask <= 4294967295.0 ? (juce::uint32) mask : 0u);
    }

    bool runThread (LThreadWithProgressWindow& t, int priority, lua_State* L)  { return t.runThreadAtPriority (priority, L); }
    void setProgress (LThreadWithProgressWindow& t, double progress)            { t.setProgress (progress); }
    void setStatusMessage (LThreadWithProgressWindow& t, const juce::String& m) { t.setStatusMessage (m); }
}

void VorelLuaManager::wrapThread (lua_State* L)
{
    using namespace luabind;
    using CS = LCriticalSection;

    // startThread is registered twice, and luabind picks the form by the number of arguments. The
    // scoped locks have no member that ends them: a script's lock object belongs to Lua, so its
    // destructor runs when the garbage collector takes it, not when the script's block ends.
    module (L)
    [
        class_<LThread> ("Thread")
            .def (constructor<const juce::String&>())
            .def ("setThreadFunction", &LThread::setThreadFunction)
            .def ("startThread", &startAtDefault)
            .def ("startThread", &startAt)
            .def ("isThreadRunning", &LThread::isThreadRunning)
            .def ("signalThreadShouldExit", &LThread::signalThreadShouldExit)
            .def ("threadShoudExit", &LThread::threadShouldExit)
            .def ("waitForThreadToExit", &LThread::waitForThreadToExit)
            .def ("setPriority", &LThread::setPriority)
            .def ("setAffinityMask", &setAffinity)
            .def ("wait", &LThread::wait)
            .def ("notify", &LThread::notify)
            .def ("getThreadId", &LThread::getThreadId)
            .def ("getThreadName", &LThread::getThreadName),

        class_<CS> ("CriticalSection")
            .def (constructor<>())
            .def ("enter", &CS::enter)
            .def ("tryEnter", &CS::tryEnter)
            .def ("exit", &CS::exit),

        class_<CS::ScopedLock> ("ScopedLock")
            .def (constructor<const CS&>()),

        class_<CS::ScopedUnlock> ("ScopedUnlock")
            .def (constructor<const CS&>()),

        class_<CS::ScopedTryLock> ("ScopedTryLock")
            .def (constructor<const CS&>())
            .def ("isLocked", &CS::ScopedTryLock::isLocked)
    ];
}

void VorelLuaManager::wrapThreadWithProgressWindow (lua_State* L)
{
    using namespace luabind;
    using T = LThreadWithProgressWindow;

    // Entries register in the order listed, and luabind looks up the bases while it registers the
    // derived class, so the two memberless classes must stay above "ThreadWithProgressWindow".
    module (L)
    [
        class_<juce::ThreadWithProgressWindow> ("JThreadWithProgressWindow"),
        class_<juce::Thread> ("JThread"),

        class_<T, bases<juce::Thread, juce::ThreadWithProgressWindow>> ("ThreadWithProgressWindow")
            .def (constructor<const juce::String&, bool, bool, int, const juce::String&>())
            .def ("runThread", &runThread)
            .def ("setThreadFunction", &T::setThreadFunction)
            .def ("wait", &T::waitOnEvent)
            .def ("setProgress", &setProgress)
            .def ("setStatusMessage", &setStatusMessage)
    ];
}
