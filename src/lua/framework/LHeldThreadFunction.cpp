#include "lua/framework/LHeldThreadFunction.h"
#include "core/VorelLog.h"
#include <chrono>
#include <thread>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
    using Clock = std::chrono::steady_clock;

    // How long a script thread holds the state at a stretch before it lets the others in, how often
    // (in instructions) it looks, and how long it stays out.
    constexpr auto sliceLength = std::chrono::milliseconds (2);
    constexpr int instructionsBetweenLooks = 1000;
    constexpr auto pauseBetweenSlices = std::chrono::microseconds (200);

    // The waits of a script thread go in slices, so that it notices its object going.
    constexpr int waitSliceMs = 20;

    thread_local Clock::time_point sliceStart;
}

void LHeldThreadFunction::set (const luabind::object& value)
{
    function = value;
}

bool LHeldThreadFunction::attachTo (lua_State* L)
{
    lock = LStateAccess::find (L);
    state = luabind::get_main_thread (L);
    return lock != nullptr && state != nullptr;
}

void LHeldThreadFunction::runOnThisThread()
{
    threadId.store ((int) ::syscall (SYS_gettid));
    const LStateAccess::ScopedWorker worker (*this);

    if (lock != nullptr && LStateAccess::enterAsWorker (*lock, *this, true))
    {
        callFunction();

        if (releaseWhenDone.load())
            function = luabind::object();

        lock->exit();
    }

    running.store (false);
    finished.signal();
}

void LHeldThreadFunction::callFunction()
{
    // No function was ever set: the thread ends at once.
    if (! function.is_valid() || state == nullptr)
        return;

    // The main state's stack may belong to a call that waits (it let go of the lock): room of our
    // own above it, and everything taken off again.
    lua_checkstack (state, 4);
    lua_State* co = lua_newthread (state);
    const int coRef = luaL_ref (state, LUA_REGISTRYINDEX);
    lua_sethook (co, &sliceHook, LUA_MASKCOUNT, instructionsBetweenLooks);

    const bool hasHandler = VorelLuaBinding::pushErrorHandler (co);
    function.push (co);
    sliceStart = Clock::now();

    if (lua_pcall (co, 0, 0, hasHandler ? 1 : 0) != 0 && ! abandoned.load())
        VorelLog::log ("Thread \"" + name + "\" error: " + VorelLuaBinding::valueToErrorText (co, -1),
                       VorelLogLevel::LuaError);

    lua_settop (co, 0);
    lua_checkstack (state, 4);
    luaL_unref (state, LUA_REGISTRYINDEX, coRef);
}

void LHeldThreadFunction::sliceHook (lua_State* L, lua_Debug*)
{
    auto* self = static_cast<LHeldThreadFunction*> (LStateAccess::currentWorker());

    // A coroutine made on this thread and resumed by another inherits the hook: nothing to do there.
    if (self == nullptr)
        return;

    if (self->frameworkThread != nullptr && self->frameworkThread->threadShouldExit())
        self->abandoned.store (true);

    if (! self->abandoned.load() && Clock::now() - sliceStart >= sliceLength)
    {
        {
            const LStateAccess::ScopedRelease letOthersIn;
            std::this_thread::sleep_for (pauseBetweenSlices);
        }

        sliceStart = Clock::now();
    }

    if (self->abandoned.load())
    {
        // From now on every instruction fails, so that a pcall in the script cannot carry on.
        lua_sethook (L, &sliceHook, LUA_MASKCOUNT, 1);
        luaL_error (L, "%s", getStopText().toRawUTF8());
    }
}

void LHeldThreadFunction::stopForGood()
{
    abandoned.store (true);
    exitRequested.store (true);
    wakeUp.signal();

    if (! running.load())
    {
        function = luabind::object();
        return;
    }

    // Collected by its own thread (its function dropped the last reference): the thread ends at its
    // next instruction and lets go of the function itself.
    if (LStateAccess::currentWorker() == this)
    {
        releaseWhenDone.store (true);
        return;
    }

    bool ended = false;

    {
        // Long enough for a thread in a call that the runaway limit ends (a sleep included).
        const LStateAccess::ScopedRelease lend;
        ended = finished.wait (4 * LStateAccess::longestWaitMs() + 5000);
    }

    if (ended)
        function = luabind::object();
    else
        stateGone.store (true);     // it never enters again; its function stays held until the state closes
}

bool LHeldThreadFunction::waitFor (juce::WaitableEvent& event, int milliseconds)
{
    auto remaining = LStateAccess::boundedWaitMs (milliseconds);
    const LStateAccess::ScopedRelease release;
    auto* worker = LStateAccess::currentWorker();

    if (worker == nullptr)
        return event.wait (remaining);

    for (;;)
    {
        if (worker->abandoned.load())
            return false;

        const int slice = juce::jmin (remaining, waitSliceMs);

        if (event.wait (slice))
            return true;

        remaining -= slice;

        if (remaining <= 0)
            return false;
    }
}
