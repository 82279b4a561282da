#pragma once

#include "core/VorelFramework.h"

// What the script debugger engine needs of the window in which the user debugs (the panel's
// method editor, which implements it): somewhere to show the debugger script's output, a wait for
// the user's command, and the command the user gave. The engine reaches it through its Lua
// manager's owner, and holds it only by weak reference. Message thread.
class VorelLuaDebuggerView
{
public:
    virtual ~VorelLuaDebuggerView()                     { masterReference.clear(); }

    // Shows one chunk of the debugger script's output (the debugger tab becomes the current one).
    virtual void showDebuggerOutput (const juce::String& text) = 0;

    // Waits, running the message loop, until the user gives a command (1), the engine wakes the
    // wait itself (wakeResult), or the window goes or its wait is ended another way (any other
    // result, 0 when the window was deleted).
    virtual int waitForDebuggerCommand() = 0;

    // Ends a wait of waitForDebuggerCommand with the result, when one runs.
    virtual void endDebuggerWait (int result) = 0;

    // Takes the last command the user gave out of the view's list; empty when there is none.
    virtual juce::String takeDebuggerCommand() = 0;

    // The engine's breakpoints changed (the view shows them).
    virtual void debuggerBreakpointsChanged() {}

    // The result with which the engine ends a wait to hand out breakpoint changes.
    static constexpr int wakeResult = 2;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (VorelLuaDebuggerView)
};
