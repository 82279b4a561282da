// The calls of script methods on component and canvas events: mouse hooks, custom component painting,
// layout, keys, drags and values, and the canvas background painter.
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/VorelLuaMethodCallsDetail.h"
#include "lua/VorelLuaMethodRun.h"
#include "lua/DragAndDropSourceDetails.h"
#include "lua/VorelLuaGraphicsArgument.h"
#include "lua/framework/LMouseEvent.h"
#include "components/VorelComponent.h"
#include "components/VorelPanelCanvas.h"
#include <cmath>

namespace
{
    using VorelLuaMethodCalls::pushReference;
    using VorelLuaMethodCalls::pushCopy;

    // The context of a paint is emptied for the script under the state's lock, as the call ran.
    void releaseGraphics (VorelLuaManager& manager, VorelLuaGraphicsArgument& graphics, bool onMessageThread)
    {
        // Held to the end of this function, so the context is emptied while the lock is still
        // owned.
        const VorelLuaMethodRun::CallLock lock (manager.getStateLock(), VorelLuaStateLock::currentThread(), onMessageThread);

        // Entering the lock can fail, and then the script's object must not be touched from here.
        if (lock.entered)
            graphics.release();
    }
}

// Shared by the component and canvas painters, which differ only in the type of the first argument
// the script gets.
template <typename Painted>
void VorelLuaMethodManager::callPaint (VorelLuaMethod* method, Painted* painted, juce::Graphics& g)
{
    // Wraps a context that is valid only during this paint, while a script can store the object in
    // a variable and use it later; hence the release below.
    VorelLuaGraphicsArgument graphics (g);

    // The lambda pushes the arguments in the order the script receives them and returns how many
    // it pushed. The two have to agree, or the script gets shifted or missing arguments.
    runMethod (method, [painted, &graphics] (lua_State* L)
    {
        pushReference (L, painted);
        graphics.push (L);
        return 2;
    });

    // Done whatever the outcome of the run, as a script that failed halfway may have stored the
    // object too.
    releaseGraphics (owner, graphics, isMessageThread (VorelLuaStateLock::currentThread()));
}

// The pattern of the event calls below: the component goes first, then the event's data. The
// lambda captures the event by reference, so it has to run before this function returns.
bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, const juce::MouseEvent& e)
{
    runMethod (method, [component, &e] (lua_State* L)
    {
        pushReference (L, component);
        // The LMouseEvent is a temporary that ends with this statement, so Lua needs a copy of its
        // own.
        pushCopy (L, LMouseEvent (e));
        return 2;
    });
    // The outcome of the run is not looked at: true comes back even when the script failed or did
    // not run.
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, const juce::MouseEvent& e,
                                  float wheelDeltaX, float wheelDeltaY)
{
    runMethod (method, [component, &e, wheelDeltaX, wheelDeltaY] (lua_State* L)
    {
        pushReference (L, component);
        pushCopy (L, LMouseEvent (e));
        lua_pushnumber (L, wheelDeltaX);
        lua_pushnumber (L, wheelDeltaY);
        // Component, event and the two wheel deltas; an argument added above has to raise this
        // count.
        return 4;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, const juce::String& text)
{
    runMethod (method, [component, &text] (lua_State* L)
    {
        pushReference (L, component);
        LuaStringConverter::toLua (L, text);
        return 2;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, juce::Graphics& g)
{
    callPaint (method, component, g);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component)
{
    // The script gets the component alone, so it has to ask it for anything else it needs.
    runMethod (method, [component] (lua_State* L) { pushReference (L, component); return 1; });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, const juce::KeyPress& key,
                                  juce::Component* originator)
{
    runMethod (method, [component, &key, originator] (lua_State* L)
    {
        pushReference (L, component);
        pushCopy (L, key);
        // The originator goes by reference, like the component, so the script deals with the live
        // object and not with a snapshot of it.
        pushReference (L, originator);
        return 3;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, bool isKeyDown,
                                  juce::Component* originator)
{
    runMethod (method, [component, isKeyDown, originator] (lua_State* L)
    {
        pushReference (L, component);
        // Pushed as a boolean and not as a number, because Lua treats 0 as true and a test of the
        // argument would then always pass.
        lua_pushboolean (L, isKeyDown ? 1 : 0);
        pushReference (L, originator);
        return 3;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, const DragAndDropSourceDetails& details)
{
    runMethod (method, [component, &details] (lua_State* L)
    {
        pushReference (L, component);
        pushCopy (L, details);
        return 2;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelComponent* component, double value, bool sendChangeMessage)
{
    runMethod (method, [component, value, sendChangeMessage] (lua_State* L)
    {
        pushReference (L, component);
        lua_pushnumber (L, value);
        // Same reason as for the key state: as the number 0, the flag would count as true in the
        // script.
        lua_pushboolean (L, sendChangeMessage ? 1 : 0);
        return 3;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelPanelCanvas* canvas, juce::Graphics& g)
{
    // The canvas background takes the same path as a component's paint, including the release of
    // the context afterwards.
    callPaint (method, canvas, g);
    return true;
}

DragAndDropSourceDetails VorelLuaMethodManager::callForDragDetails (VorelLuaMethod* method, VorelComponent* component,
                                                                    const juce::MouseEvent& e)
{
    // Stays default-constructed unless the script hands back details, so it also serves as the
    // answer for nil.
    DragAndDropSourceDetails result;

    const auto outcome = runMethod (method,
                                    [component, &e] (lua_State* L)
                                    {
                                        pushReference (L, component);
                                        pushCopy (L, LMouseEvent (e));
                                        return 2;
                                    },
                                    [&result] (lua_State* L)
                                    {
                                        // Nil is a valid way to say there is nothing to drag: the
                                        // call counts as accepted and the result stays empty. The
                                        // returned value is at the top of the stack, index -1.
                                        if (lua_isnil (L, -1))
                                            return true;

                                        luabind::object value (luabind::from_stack (L, -1));

                                        try
                                        {
                                            // The cast throws when the value is of another type.
                                            // It is caught here and turned into false, so the
                                            // exception does not travel out through runMethod, and
                                            // result keeps its default.
                                            result = luabind::object_cast<DragAndDropSourceDetails> (value);
                                            return true;
                                        }
                                        catch (const luabind::cast_failed&)
                                        {
                                            return false;
                                        }
                                    });

    // Callers see one empty answer for nil, a wrong type, a failed script and a call that did not
    // run.
    return outcome == CallOutcome::succeeded ? result : DragAndDropSourceDetails();
}

int VorelLuaMethodManager::callForInterest (VorelLuaMethod* method, VorelComponent* component,
                                            const DragAndDropSourceDetails& details)
{
    int result = 0;

    const auto outcome = runMethod (method,
                                    [component, &details] (lua_State* L)
                                    {
                                        pushReference (L, component);
                                        pushCopy (L, details);
                                        return 2;
                                    },
                                    [&result] (lua_State* L)
                                    {
                                        // Compares the type itself, because lua_isnumber would
                                        // also accept a text such as "5". Unlike in the other
                                        // calls that read a result, nil is refused too.
                                        if (lua_type (L, -1) != LUA_TNUMBER)
                                            return false;

                                        result = VorelLuaMethodCalls::truncateToInt (lua_tonumber (L, -1));
                                        return true;
                                    });

    // The caller tells "scripting is off" and "the method cannot run" from a script's own answer.
    switch (outcome)
    {
        // The negative codes are for a method that could not be run at all; a failed or skipped
        // run gives 0, the same as a script that answers 0.
        case CallOutcome::luaDisabled:  return -2;
        case CallOutcome::notValid:     return -1;
        case CallOutcome::failed:
        case CallOutcome::skipped:      return 0;
        case CallOutcome::succeeded:    break;
    }

    return result;
}

juce::String VorelLuaMethodManager::callForText (VorelLuaMethod* method, VorelComponent* component)
{
    juce::String result;

    const auto outcome = runMethod (method,
                                    [component] (lua_State* L) { pushReference (L, component); return 1; },
                                    [&result] (lua_State* L)
                                    {
                                        // Nil stands for an empty text and is not treated as an
                                        // error.
                                        if (lua_isnil (L, -1))
                                            return true;

                                        // A negative score means the converter does not take the
                                        // value as a string. Numbers are let through separately,
                                        // so a script may return 12 where a text is expected.
                                        if (LuaStringConverter::computeScore (L, -1) < 0 && lua_type (L, -1) != LUA_TNUMBER)
                                            return false;

                                        result = LuaStringConverter::fromLua (L, -1);
                                        return true;
                                    });

    // An empty text can thus mean nil, an empty string from the script or a run that did not
    // succeed; the caller cannot tell them apart.
    return outcome == CallOutcome::succeeded ? result : juce::String();
}

double VorelLuaMethodManager::callForValue (VorelLuaMethod* method, VorelComponent* component)
{
    double result = 0.0;

    const auto outcome = runMethod (method,
                                    [component] (lua_State* L) { pushReference (L, component); return 1; },
                                    [&result] (lua_State* L)
                                    {
                                        if (lua_isnil (L, -1))
                                            return true;

                                        // Strict as in callForInterest, so the text "0.5" is
                                        // refused and the caller gets 0.0.
                                        if (lua_type (L, -1) != LUA_TNUMBER)
                                            return false;

                                        const double number = lua_tonumber (L, -1);
                                        // A script can produce NaN or infinity, as with 0/0 or
                                        // 1/0. Such a result becomes 0.0 and still counts as
                                        // accepted, so the caller receives a finite number.
                                        result = std::isfinite (number) ? number : 0.0;
                                        return true;
                                    });

    return outcome == CallOutcome::succeeded ? result : 0.0;
}
