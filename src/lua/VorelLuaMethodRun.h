#pragma once

// The one way a script method is run, shared by the files of call forms (message thread, script
// threads and the audio thread; see runMethod in the manager's header).
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMethod.h"
#include "application/VorelLog.h"
#include <type_traits>

namespace VorelLuaMethodRun
{
    // The lock of the call: waited for on the message thread, only tried elsewhere.
    struct CallLock
    {
        CallLock (juce::CriticalSection& lockToUse, bool onMessageThread)
            : lock (lockToUse),
              entered (onMessageThread ? (lock.enter(), true) : lock.tryEnter())
        {
        }

        ~CallLock()
        {
            if (entered)
                lock.exit();
        }

        juce::CriticalSection& lock;
        const bool entered;
    };
}

template <typename PushArguments, typename ReadResult>
inline VorelLuaMethodManager::CallOutcome VorelLuaMethodManager::runMethod (VorelLuaMethod* method,
                                                                             PushArguments&& pushArguments,
                                                                             ReadResult&& readResult)
{
    constexpr bool hasArguments = ! std::is_same_v<std::decay_t<PushArguments>, std::nullptr_t>;
    constexpr bool hasResult = ! std::is_same_v<std::decay_t<ReadResult>, std::nullptr_t>;

    const VorelLuaMethodRun::CallLock callLock (getLock(), isOnMessageThread());

    if (! callLock.entered)
        return CallOutcome::skipped;

    // Only a method of this manager that still exists is touched.
    if (method == nullptr || ! methods.contains (method))
        return CallOutcome::notValid;

    const juce::String name (method->getNameForCalls());

    if (debug)
        VorelLog::log ("VorelLuaMethodManager::call " + name, VorelLogLevel::Info);

    if (isLuaDisabled())
        return CallOutcome::luaDisabled;

    if (! method->isValid())
        return CallOutcome::notValid;

    lua_State* L = owner.getLuaState();

    if (L == nullptr)
        return CallOutcome::luaDisabled;

    // The method may be removed or recompiled by its own script (in a modal loop): after the call it
    // is touched only when it is still in the list as the same method. Its function stays on the
    // stack for the call itself.
    const auto serial = method->getSerial();
    const int top = lua_gettop (L);
    bool failed = false;
    juce::String errorText;

    try
    {
        // The error handler goes below the function, so that nothing is moved around the call.
        const int handler = VorelLuaBinding::pushErrorHandler (L);
        method->getFunction().push (L);

        int numArguments = 0;

        if constexpr (hasArguments)
            numArguments = pushArguments (L);

        const int numResults = hasResult ? 1 : 0;
        const int status = handler != 0 ? lua_pcall (L, numArguments, numResults, handler)
                                        : luabind::detail::pcall (L, numArguments, numResults);

        if (status != 0)
        {
            failed = true;
            errorText = VorelLuaBinding::valueToErrorText (L, -1);
        }
        else if constexpr (hasResult)
        {
            if (! readResult (L))
            {
                failed = true;
                errorText = VorelLuaBinding::valueToErrorText (L, -1);
            }
        }
    }
    catch (const std::exception& e)
    {
        failed = true;
        errorText = e.what();
    }

    lua_settop (L, top);

    if (! failed)
        return CallOutcome::succeeded;

    const bool stillThere = methods.contains (method) && method->getSerial() == serial;
    reportCallError (stillThere ? method : nullptr, name, errorText);
    return CallOutcome::failed;
}
