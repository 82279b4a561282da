#pragma once

#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaBinding.h"
#include <cmath>
#include <limits>

// How the arguments of an event reach a method, for every file of call forms.
namespace VorelLuaMethodCalls
{
    // A host object the script may use but does not own; nil for none or for a class the state lacks.
    template <typename T>
    void pushReference (lua_State* L, T* object)
    {
        VorelLuaBinding::pushHostPointer (L, object);
    }

    // A copy the script owns; nil for a class the state lacks.
    template <typename T>
    void pushCopy (lua_State* L, const T& value)
    {
        if (VorelLuaBinding::isClassRegistered<T> (L))
            luabind::detail::convert_to_lua (L, value);
        else
            lua_pushnil (L);
    }

    // A script's number toward zero, kept inside the range of int.
    inline int truncateToInt (lua_Number number)
    {
        if (std::isnan (number))
            return 0;

        const double truncated = std::trunc (number);
        return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                                   (double) std::numeric_limits<int>::max(), truncated);
    }
}

// Error texts for the output listener, handed from other threads to the message thread.
struct VorelLuaMethodManager::EditorOutput : public juce::AsyncUpdater
{
    explicit EditorOutput (VorelLuaMethodManager& ownerToUse) : owner (ownerToUse) {}
    ~EditorOutput() override { cancelPendingUpdate(); }

    void add (const juce::String& text)
    {
        {
            const juce::ScopedLock sl (pendingLock);
            pending.add (text);
        }

        triggerAsyncUpdate();
    }

    void handleAsyncUpdate() override
    {
        juce::StringArray texts;

        {
            const juce::ScopedLock sl (pendingLock);
            texts.swapWith (pending);
        }

        for (const auto& text : texts)
            write (owner, text);
    }

    static void write (VorelLuaMethodManager& manager, const juce::String& text)
    {
        if (auto* listener = manager.getOutputListener())
            listener->methodCallFailed (text);
    }

    VorelLuaMethodManager& owner;
    juce::CriticalSection pendingLock;
    juce::StringArray pending;
};

