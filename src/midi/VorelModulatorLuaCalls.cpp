// The calls of script methods on modulator and MIDI message events: value changes, the values a
// modulator sends as MIDI and takes from it, and received messages. The generic part (locking,
// the protected call, error reports) is the Lua folder's runMethod.
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaMethodCallsDetail.h"
#include "lua/VorelLuaMethodRun.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"

namespace
{
    using VorelLuaMethodCalls::pushReference;
    using VorelLuaMethodCalls::pushCopy;
    using VorelLuaMethodCalls::truncateToInt;

    // Reads the script's result as a number, truncated toward zero; anything else is an error.
    auto readNumber (int& result)
    {
        return [&result] (lua_State* L)
        {
            if (lua_type (L, -1) != LUA_TNUMBER)
                return false;

            result = truncateToInt (lua_tonumber (L, -1));
            return true;
        };
    }
}

// What a value-for-MIDI call gives: the script's number, the value unchanged when no script ran,
// 1 with scripting off and 0 after an error.
int VorelLuaMethodManager::valueForMidiOutcome (CallOutcome outcome, int result, int value)
{
    switch (outcome)
    {
        case CallOutcome::luaDisabled:  return 1;
        case CallOutcome::notValid:
        case CallOutcome::skipped:      return value;
        case CallOutcome::failed:       return 0;
        case CallOutcome::succeeded:    break;
    }

    return result;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const VorelMidiMessage& message)
{
    runMethod (method, [&message] (lua_State* L) { pushCopy (L, message); return 1; });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelModulator* modulator, int value)
{
    runMethod (method, [modulator, value] (lua_State* L)
    {
        pushReference (L, modulator);
        lua_pushnumber (L, value);
        return 2;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelModulator* modulator, int value, juce::uint8 source)
{
    runMethod (method, [modulator, value, source] (lua_State* L)
    {
        pushReference (L, modulator);
        lua_pushnumber (L, value);
        lua_pushnumber (L, source);
        return 3;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelModulator* modulator, const juce::File& file)
{
    runMethod (method, [modulator, &file] (lua_State* L)
    {
        pushReference (L, modulator);
        pushCopy (L, file);
        return 2;
    });
    return true;
}

int VorelLuaMethodManager::callForValueForMidi (VorelLuaMethod* method, VorelModulator* modulator, int value)
{
    int result = 0;

    const auto outcome = runMethod (method,
                                    [modulator, value] (lua_State* L)
                                    {
                                        pushReference (L, modulator);
                                        lua_pushnumber (L, value);
                                        return 2;
                                    },
                                    readNumber (result));

    return valueForMidiOutcome (outcome, result, value);
}

int VorelLuaMethodManager::call (VorelLuaMethod* method, VorelModulator* modulator, const VorelMidiMessage& message, int value)
{
    int result = 0;

    const auto outcome = runMethod (method,
                                    [modulator, &message, value] (lua_State* L)
                                    {
                                        pushReference (L, modulator);
                                        pushCopy (L, message);
                                        lua_pushnumber (L, value);
                                        return 3;
                                    },
                                    readNumber (result));

    return valueForMidiOutcome (outcome, result, value);
}
