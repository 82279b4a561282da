#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaStateLock.h"
#include <atomic>
#include <mutex>

struct lua_State;
struct lua_Debug;

// Stops a script that runs too long. It watches the holdings of a state's lock (every entry into the
// state holds it): when one holding has lasted longer than the limit, a count hook is set on the
// state from the guard's own thread, and on the script's next instructions the hook raises a script
// error, which the caller reports like any other (and which ends every enclosing script call of the
// same holding, so that a runaway caught by a script's own pcall still ends). The hook goes away
// again when the holding ends. Until a holding outlasts the limit nothing is added to a call but two
// a few relaxed counter reads and writes: no hook, no clock reading, no lock. While a question
// asked within the holding waits for the user (through the dialog service) the clock starts again.
// Threads: holdingStarted and holdingEnded on the thread that holds the lock; the watching thread of
// its own; the hook on the script's thread.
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

    // How long one holding may last before it is stopped: 10 s. Tests shorten it.
    static constexpr int defaultLimitMs = 10000;
    static void setLimitMs (int milliseconds) noexcept  { limitMs.store (milliseconds); }
    static int getLimitMs() noexcept                    { return limitMs.load(); }

private:
    void holdingStarted() noexcept override;
    void holdingEnded() noexcept override;
    void run() override;

    // Sets the hook when the holding seen is still the current one (the watching thread).
    void arm (juce::uint32 holding);
    // Puts back the hook the state had before (under armLock).
    void disarmLocked();

    static void stopHook (lua_State* L, lua_Debug* ar);
    // Whether the holder waits for an answer to a question asked within its holding (the holder's thread).
    bool isWaitingForUser() const noexcept;

    VorelLuaStateLock& lock;
    lua_State* const state;

    std::atomic<juce::uint32> holdings { 0 };   // counts holdings: odd while one lasts
    std::atomic<bool> armed { false };
    std::atomic<bool> stopped { false };        // the current holding was stopped
    std::atomic<bool> restartClock { false };   // set by the hook while a modal window runs
    std::mutex armLock;                         // arming and disarming never cross
    std::atomic<juce::uint32> armedHolding { 0 };   // the holding the hook was set for
    int waitingAtStart = 0;                     // questions waiting when the holding started; the holder only

    // The hook the state had when the guard set its own (the debugger's line hook, say).
    void (*previousHook) (lua_State*, lua_Debug*) = nullptr;    // guarded by armLock
    int previousMask = 0, previousCount = 0;                    // guarded by armLock

    static std::atomic<int> limitMs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaRunawayGuard)
};
