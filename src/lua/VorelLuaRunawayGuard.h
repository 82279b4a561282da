#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaStateLock.h"
#include <atomic>
#include <mutex>

struct lua_State;
struct lua_Debug;

// Stops a script that runs too long. It watches the holdings of a state's lock (every entry into the
// state holds it): when one holding has used more than the limit of processor time on its thread
// (a loop burns it; a stall, swapping or a blocked system call do not, so a busy machine stops no
// call that is not looping), or has slept that long through sleep(), a count hook is set from the
// guard's own thread on the state and on the coroutine that runs in it at that moment, and on the
// script's next instructions the hook raises a script error, which the caller reports like any other
// (and which ends every enclosing script call of the same holding, so that a runaway caught by a
// script's own pcall, or by the coroutine's resume, still ends). The hook goes away again when the
// holding ends. Until a holding outlasts the limit the lock adds to a call only two counter stores
// and one load (see VorelLuaStateLock::HoldingObserver): no call, no hook, no clock reading, no lock.
// While a question asked within the holding waits for the user (through the dialog service) the clock
// starts again. coroutine.resume and coroutine.wrap of the state are replaced by forms that tell the
// guard which coroutine runs, and xpcall by a form that leaves the script's message handler out once
// the call is stopped (Lua runs a handler with hooks off when the error comes from a hook, so a
// handler that never returns could not be stopped).
// Threads: holdingEnded and the coroutine calls on the thread that holds the lock; the watching
// thread of its own; the hook on the script's thread.
class VorelLuaRunawayGuard : private VorelLuaStateLock::HoldingObserver,
                             private juce::Thread
{
public:
    // Watches the lock of the given state; the state must outlive the guard.
    VorelLuaRunawayGuard (VorelLuaStateLock& lock, lua_State* state);
    ~VorelLuaRunawayGuard() override;

    // The text of the error that stops a call ("the script was stopped: it ran longer than 10 seconds").
    static juce::String getStopText();
    // The limit as the texts give it ("10 seconds").
    static juce::String getLimitText();

    // Whether the current holding of the lock was stopped (the holder's thread).
    bool wasStopped() const noexcept                    { return stopped.load(); }

    // Sleeps on the script's thread for the given time: in slices that count towards the limit,
    // ending once the call is to be stopped (its next instruction then stops it). The script
    // function sleep().
    static void sleep (lua_State* L, int milliseconds);

    // How much processor (or sleeping) time one holding may use before it is stopped: 10 s. Tests shorten it.
    static constexpr int defaultLimitMs = 10000;
    static void setLimitMs (int milliseconds) noexcept  { limitMs.store (milliseconds); }
    static int getLimitMs() noexcept                    { return limitMs.load(); }

private:
    void holdingEnded() noexcept override;
    void run() override;

    // Sets the hook when the holding seen is still the current one (the watching thread).
    void arm (juce::uint32 holding);
    // Puts back the hook the state had before (under armLock).
    void disarmLocked();
    // The stopping hook on one more thread of the state (under armLock, while armed).
    void hookLocked (lua_State* thread);

    // The coroutine that runs from now on, as resume enters or leaves one (the holder's thread).
    void setRunningThread (lua_State* thread);

    void replaceCoroutineFunctions();
    static int guardedResume (lua_State* L);
    static int guardedWrap (lua_State* L);
    static int guardedWrappedCall (lua_State* L);
    static int guardedXpcall (lua_State* L);
    static int guardedMessageHandler (lua_State* L);
    static VorelLuaRunawayGuard* find (lua_State* L);
    // Resumes the coroutine at index 1 with the arguments above it, through the library's resume
    // (which is the upvalue at resumeIndex), telling the guard; returns its results' count.
    static int resumeTelling (lua_State* L, VorelLuaRunawayGuard& guard, int resumeIndex);

    static void stopHook (lua_State* L, lua_Debug* ar);
    // Whether the holder waits for an answer to a question asked within its holding (the holder's thread).
    bool isWaitingForUser() const noexcept;

    VorelLuaStateLock& lock;
    lua_State* const state;

    std::atomic<bool> armed { false };
    std::atomic<bool> stopped { false };        // the current holding was stopped
    std::atomic<bool> restartClock { false };   // set by the hook while a modal window runs
    std::atomic<juce::int64> sleptMs { 0 };     // time slept through sleep(), ever; the holder adds
    std::mutex armLock;                         // arming, disarming and the running coroutine never cross
    std::atomic<juce::uint32> armedHolding { 0 };   // the holding the hook was set for
    lua_State* runningThread = nullptr;         // the coroutine that runs, null for the state itself; under armLock

    // The hook the state had when the guard set its own (the debugger's line hook, say).
    void (*previousHook) (lua_State*, lua_Debug*) = nullptr;    // guarded by armLock
    int previousMask = 0, previousCount = 0;                    // guarded by armLock

    static std::atomic<int> limitMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaRunawayGuard)
};
