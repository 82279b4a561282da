#pragma once

#include "core/VorelFramework.h"
#include "lua/VorelLuaDebuggerView.h"
#include <map>
#include <set>
#include <vector>

class VorelLuaManager;
class VorelLuaMethod;

// The host object of the debugger script (the global vorelDebugger of a panel's main state): the
// script writes its output through write and asks for its next command through read. Output goes
// to the panel's method editor; a read with nothing queued holds the paused script in a wait of
// the editor's window until the user gives a command. It queues commands of its own: after a pause
// the stack trace and the variables, and the breakpoint changes made in the editor ("setb" and
// "delb"), which it hands the script at once when nothing is paused (through the script's
// debugger.takeCommands) and at the next read while a script is paused.
//
// The debugger stops only on the message thread: on any other thread (the audio block method, a
// script thread) its output is dropped and every read answers "run", so that no such thread ever
// waits for the user. While it waits for the user the state's lock tells every other entry that a
// script is paused (see VorelLuaStateLock::setScriptPaused). Message thread.
class VorelLuaDebugger : private juce::AsyncUpdater
{
public:
    explicit VorelLuaDebugger (VorelLuaManager& owner);
    ~VorelLuaDebugger() override;

    VorelLuaManager& getOwner() const                   { return owner; }

    //==============================================================================
    // The script's members.
    void write (const juce::String& text);
    juce::String dbgRead (const juce::String& prompt);
    juce::String read()                                 { return dbgRead ({}); }

    //==============================================================================
    // Breakpoints belong to a method (the object, whatever its name; lines counted from 1 in its
    // code as the editor shows it). The script knows them under the chunk name of the method's
    // running code, so they follow a rename (the script gets the new name when the method is
    // compiled under it) and go when the method goes. Nothing happens when a breakpoint is set
    // (removed) already.
    void setBreakpoint (VorelLuaMethod& method, int line, bool set);
    void toggleBreakpoint (VorelLuaMethod& method, int line);
    bool hasBreakpoint (const VorelLuaMethod& method, int line) const;
    std::set<int> getBreakpointLines (const VorelLuaMethod& method) const;

    // All the method's breakpoints at once (its lines moved by an edit above them).
    void setBreakpointLines (VorelLuaMethod& method, const std::set<int>& lines);

    // The same for the method of that name (none: nothing is set, and nothing is there).
    void setBreakpoint (const juce::String& methodName, int line, bool set);
    bool hasBreakpoint (const juce::String& methodName, int line) const;

    // The breakpoints as the script has them (or will at its next read), by chunk name.
    const std::map<juce::String, std::set<int>>& getScriptBreakpoints() const  { return scriptBreakpoints; }

    // Told by a method after it compiled, and by the method manager when a method goes.
    void methodCompiled (VorelLuaMethod& method);
    void methodGoingAway()                              { triggerAsyncUpdate(); }

    // Between a pause report and the command that lets the script go on.
    bool isPaused() const noexcept                      { return paused; }
    // While a paused script waits for the user's command.
    bool isWaitingForUser() const noexcept              { return waiting; }

    // Uses this view instead of asking the Lua manager's owner for one (null: ask again). The view
    // is held by weak reference.
    void setView (VorelLuaDebuggerView* fixedView);

    // Lets a paused script go on without the debugger ("exit" at its next read: it stops nowhere
    // any more), for a window or a panel that is going away.
    void detach();

    // A pause report of the debugger script: "Paused at file ..." at its start, or after a thread
    // name in square brackets.
    static bool isPauseReport (const juce::String& text);

    // The commands that let a paused script go on: run, step, over, out, exit (the first word).
    static bool isMovementCommand (const juce::String& command);

    // The queued commands, the next one last; the breakpoint changes not handed out yet.
    const juce::StringArray& getCommands() const        { return commands; }
    int getNumPendingBreakpoints() const                { return (int) pendingBreakpoints.size(); }

private:
    struct PendingBreakpoint
    {
        int line = 0;
        juce::String methodName;
        bool set = false;
    };

    struct MethodBreakpoints
    {
        juce::WeakReference<VorelLuaMethod> method;
        std::set<int> lines;
    };

    MethodBreakpoints* findEntry (const VorelLuaMethod& method) const;
    VorelLuaMethod* findMethod (const juce::String& name) const;
    void handleAsyncUpdate() override;
    void syncScriptBreakpoints();
    VorelLuaDebuggerView* findView();
    juce::String handOut (const juce::String& command);
    void applyPendingBreakpoints();
    void notifyBreakpointsChanged();

    VorelLuaManager& owner;
    juce::StringArray commands;
    std::vector<PendingBreakpoint> pendingBreakpoints;
    mutable std::vector<MethodBreakpoints> breakpoints;    // the editor's, by method
    std::map<juce::String, std::set<int>> scriptBreakpoints;   // as the script has them, or will
    juce::WeakReference<VorelLuaDebuggerView> view;
    juce::WeakReference<VorelLuaDebuggerView> fixedView;
    bool hasFixedView = false;
    bool applying = false;
    bool paused = false;
    bool waiting = false;
    bool detachRequested = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaDebugger)
};
