#pragma once

// The one way a script method is run, shared by the files of call forms (message thread, script
// threads and the audio thread; see runMethod in the manager's header).
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaStateLock.h"
#include "lua/VorelLuaRunawayGuard.h"
#include "core/VorelLog.h"
#include <cstdint>
#include <optional>
#include <type_traits>

namespace VorelLuaMethodRun
{
    // The lock of the call: waited for on the message thread, only tried elsewhere.
    struct CallLock
    {
        CallLock (const VorelLuaStateLock& lockToUse, juce::Thread::ThreadID self, bool onMessageThread)
            : lock (lockToUse),
              entered (onMessageThread ? (lock.enter (self), true) : lock.tryEnter (self))
        {
        }

        ~CallLock()
        {
            if (entered)
                lock.exit();
        }

        const VorelLuaStateLock& lock;
        const bool entered;

        JUCE_DECLARE_NON_COPYABLE (CallLock)
    };
}

inline bool VorelLuaMethodManager::isMessageThread (juce::Thread::ThreadID thread) const
{
    if (messageThreadId != nullptr)
        return thread == messageThreadId;

    // Without a known message thread the framework is asked; it can only answer for the caller.
    jassert (thread == juce::Thread::getCurrentThreadId());
    return juce::MessageManager::existsAndIsCurrentThread();
}

inline bool VorelLuaMethodManager::isKnownMethod (const VorelLuaMethod* method) const
{
    // A search whose steps depend on the number of methods only, not on the comparisons.
    auto size = methodIndex.size();

    if (size == 0)
        return false;

    const auto key = reinterpret_cast<std::uintptr_t> (method);
    const auto* first = methodIndex.data();

    while (size > 1)
    {
        const auto half = size / 2;
        first = reinterpret_cast<std::uintptr_t> (first[half]) <= key ? first + half : first;
        size -= half;
    }

    return *first == method;
}

template <typename PushArguments, typename ReadResult>
inline VorelLuaMethodManager::CallOutcome VorelLuaMethodManager::runMethod (VorelLuaMethod* method,
                                                                             PushArguments&& pushArguments,
                                                                             ReadResult&& readResult)
{
    constexpr bool hasArguments = ! std::is_same_v<std::decay_t<PushArguments>, std::nullptr_t>;
    constexpr bool hasResult = ! std::is_same_v<std::decay_t<ReadResult>, std::nullptr_t>;

    const auto self = VorelLuaStateLock::currentThread();
    const VorelLuaMethodRun::CallLock callLock (owner.getStateLock(), self, isMessageThread (self));

    if (! callLock.entered)
        return CallOutcome::skipped;

    // A script paused by the debugger holds the state: events that arrive meanwhile run no script.
    if (owner.getStateLock().isScriptPaused())
        return CallOutcome::skipped;

    // Only a method of this manager that still exists is touched.
    if (method == nullptr || ! isKnownMethod (method))
        return CallOutcome::notValid;

    if (debug)
        VorelLog::log ("VorelLuaMethodManager::call " + method->getNameForCalls(), VorelLogLevel::Info);

    if (owner.isLuaDisabled())
        return CallOutcome::luaDisabled;

    if (! method->isValid())
        return CallOutcome::notValid;

    lua_State* L = owner.getLuaState();

    if (L == nullptr)
        return CallOutcome::luaDisabled;

    // The method may be removed, renamed or recompiled by its own script (in a modal loop): the
    // record of the running call learns of it, and a method gone is not touched after the call. Its
    // function stays on the stack for the call itself.
    const RunningCall running (*this, method);
    const int top = lua_gettop (L);
    std::optional<juce::String> errorText;      // set when the call failed

    try
    {
        // The error handler goes below the function, so that nothing is moved around the call.
        const int handler = VorelLuaBinding::pushErrorHandler (L) ? top + 1 : 0;
        method->getFunction().push (L);

        int numArguments = 0;

        if constexpr (hasArguments)
            numArguments = pushArguments (L);

        const int numResults = hasResult ? 1 : 0;
        const int status = handler != 0 ? lua_pcall (L, numArguments, numResults, handler)
                                        : luabind::detail::pcall (L, numArguments, numResults);

        if (status != 0)
        {
            errorText = VorelLuaBinding::valueToErrorText (L, -1);
        }
        else if constexpr (hasResult)
        {
            if (! readResult (L))
                errorText = VorelLuaBinding::valueToErrorText (L, -1);
        }
    }
    catch (const std::exception& e)
    {
        errorText = juce::String (e.what());
    }

    lua_settop (L, top);

    if (! errorText.has_value())
        return CallOutcome::succeeded;

    // A copy: reporting may run other code that changes the method.
    const juce::String name (running.keptName.has_value() ? *running.keptName : method->getNameForCalls());

    if (const auto* guard = owner.getRunawayGuard(); guard != nullptr && guard->wasStopped())
        errorText = "Method " + name + " was stopped: it ran longer than " + VorelLuaRunawayGuard::getLimitText()
                  + "\n" + *errorText;

    reportCallError (running.methodGone ? nullptr : method, name, *errorText);
    return CallOutcome::failed;
}
