// The calls of script methods on events: one protected call of the method's function per event,
// under the state lock, with the script's result converted strictly.
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodCallsDetail.h"
#include "lua/VorelLuaMethodRun.h"
#include "lua/VorelLuaErrorBox.h"
#include "lua/VorelLuaManagerOwner.h"
#include "core/VorelLog.h"

namespace
{
    using VorelLuaMethodCalls::pushReference;
    using VorelLuaMethodCalls::pushCopy;
}

bool VorelLuaMethodManager::isOnMessageThread() const
{
    return isMessageThread (juce::Thread::getCurrentThreadId());
}


// Marks the method invalid, keeps the text for getLastCallError, shows and logs it, and passes it
// to the output listener. The name comes as its own argument because the method can be gone by
// now, in which case the pointer is null and there is no flag to clear.
void VorelLuaMethodManager::reportCallError (VorelLuaMethod* method, const juce::String& methodName,
                                             const juce::String& errorText)
{
    const bool onMessageThread = isOnMessageThread();

    if (method != nullptr)
    {
        if (onMessageThread)
            method->setValid (false);
        else
            method->setValidLater (false);
    }

    // No lock is taken here, while getLastCallError reads this text under the state lock, so the
    // caller has to hold that lock.
    lastCallError = errorText;

    VorelLuaErrorBox::show ("Callback error: " + methodName, errorText + "\n\nMethod disabled");
    VorelLog::log ("Callback error: [" + methodName + "] " + errorText + " " + lastCallError + ".\nMethod disabled",
                   VorelLogLevel::LuaError);

    // On the message thread the listener hears of the error before this returns. From another
    // thread the text waits in EditorOutput until its asynchronous update runs.
    if (onMessageThread)
    {
        EditorOutput::write (*this, lastCallError);
    }
    else
    {
        // The manager's destructor drops this object before it deletes the methods.
        if (editorOutput == nullptr)
            return;

        editorOutput->add (lastCallError);
    }
}

//==============================================================================
bool VorelLuaMethodManager::call (VorelLuaMethod* method)
{
    // No pushing function means a call without arguments. The true returned here, as in the other
    // forms below, says nothing about whether the script ran or failed.
    runMethod (method, nullptr);
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int a)
{
    // The lambda returns how many values it pushed, and that number has to match the pushes.
    runMethod (method, [a] (lua_State* L) { lua_pushnumber (L, a); return 1; });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int a, int b)
{
    // Arguments reach the script in the order they are pushed: call (method, 3, 7) pushes 3, then
    // 7, and returns 2.
    runMethod (method, [a, b] (lua_State* L)
    {
        lua_pushnumber (L, a);
        lua_pushnumber (L, b);
        return 2;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int a, int b, int c)
{
    runMethod (method, [a, b, c] (lua_State* L)
    {
        lua_pushnumber (L, a);
        lua_pushnumber (L, b);
        lua_pushnumber (L, c);
        return 3;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const juce::String& text, int a)
{
    // The text is captured by reference, so the lambda may run only while this call lasts.
    runMethod (method, [&text, a] (lua_State* L)
    {
        LuaStringConverter::toLua (L, text);
        lua_pushnumber (L, a);
        return 2;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, int a, const juce::File& file)
{
    runMethod (method, [a, &file] (lua_State* L)
    {
        lua_pushnumber (L, a);
        // The script owns this copy and may keep it after the event.
        pushCopy (L, file);
        return 2;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, juce::ValueTree tree)
{
    // A tree handle: the script fills the caller's tree.
    runMethod (method, [&tree] (lua_State* L) { pushCopy (L, tree); return 1; });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, juce::MidiBuffer* buffer)
{
    // The script works on the caller's own buffer, so its changes reach the caller, and it must
    // not use the buffer once that is gone.
    runMethod (method, [buffer] (lua_State* L) { pushReference (L, buffer); return 1; });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, VorelLuaManagerOwner* panel)
{
    runMethod (method, [panel] (lua_State* L)
    {
        // A missing panel is passed as nil, so the argument count stays 1 either way.
        if (panel != nullptr)
            panel->pushScriptObject (L);
        else
            lua_pushnil (L);

        return 1;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const juce::StringArray& files)
{
    runMethod (method, [&files] (lua_State* L) { pushCopy (L, files); return 1; });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const juce::StringArray& files, int x, int y)
{
    runMethod (method, [&files, x, y] (lua_State* L)
    {
        pushCopy (L, files);
        lua_pushnumber (L, x);
        lua_pushnumber (L, y);
        return 3;
    });
    return true;
}

bool VorelLuaMethodManager::call (VorelLuaMethod* method, const juce::MidiBuffer& buffer,
                                  const juce::AudioPlayHead::CurrentPositionInfo& position)
{
    // Both values are copied, so unlike the form that takes a buffer pointer, nothing the script
    // does to them reaches the caller.
    runMethod (method, [&buffer, &position] (lua_State* L)
    {
        pushCopy (L, buffer);
        pushCopy (L, position);
        return 2;
    });
    return true;
}
