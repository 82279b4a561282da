/*
 * Connects a debugger script running in Lua with a view that shows its output and asks the user
 * for commands. The script reports through write and fetches its next command from dbgRead, which
 * answers from the queued breakpoint changes and commands or blocks in the view. A pause starts
 * with a report in write and ends when handOut gives out a movement command. Breakpoints are kept
 * per method; syncScriptBreakpoints queues the differences from what the script was told, to be
 * taken at its next read or, outside a pause, through applyPendingBreakpoints.
 */
#include "lua/VorelLuaDebugger.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethod.h"
#include "lua/VorelLuaMethodManager.h"
#include "lua/VorelLuaBinding.h"
#include "core/VorelDialogs.h"
#include "core/VorelLog.h"
#include <algorithm>

namespace
{
    // Also false when there is no message manager, and asking does not create one.
    bool onMessageThread()
    {
        return juce::MessageManager::existsAndIsCurrentThread();
    }

    // Cuts at the first space or tab: "step 3" gives "step".
    juce::String firstWord (const juce::String& command)
    {
        return command.trim().upToFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf ("\t", false, false);
    }
}

VorelLuaDebugger::VorelLuaDebugger (VorelLuaManager& ownerToUse)
    : owner (ownerToUse)
{
    if (VorelLog::instance.load() != nullptr)
        VorelLog::log ("VorelLuaManager::ctor create debugger", VorelLogLevel::Info);

    if (lua_State* L = owner.getLuaState())
    {
        // Held while the class and the global go in, so no other holder of the lock works on the
        // state meanwhile.
        const VorelLuaStateLock::ScopedLockType sl (owner.getStateLock());
        VorelLuaManager::wrapLuaDebugger (L);
        VorelLuaBinding::setGlobalPointer (L, "vorelDebugger", this);
    }
}

VorelLuaDebugger::~VorelLuaDebugger()
{
    // An update still queued would otherwise call handleAsyncUpdate on a destroyed object.
    cancelPendingUpdate();
}

void VorelLuaManager::wrapLuaDebugger (lua_State* L)
{
    using namespace luabind;
    using D = VorelLuaDebugger;

    module (L)
    [
        class_<D> ("VorelLuaDebugger")
            .def ("write", &D::write)
            .def ("read", &D::dbgRead)
            .def ("read", &D::read)
    ];
}

//==============================================================================
bool VorelLuaDebugger::isPauseReport (const juce::String& text)
{
    // "Paused at file a.lua" and "[worker] Paused at file a.lua" both count; the same words
    // further on in a text do not.
    auto rest = text.trimStart();

    // A thread's name in square brackets may come first.
    if (rest.startsWithChar ('[') && rest.containsChar (']'))
        rest = rest.fromFirstOccurrenceOf ("]", false, false).trimStart();

    return rest.startsWith ("Paused at file ");
}

bool VorelLuaDebugger::isMovementCommand (const juce::String& command)
{
    // Only the first word counts, and its case matters: "step 3" is a movement, "Step" is not.
    const auto word = firstWord (command);
    return word == "run" || word == "step" || word == "over" || word == "out" || word == "exit";
}

void VorelLuaDebugger::setView (VorelLuaDebuggerView* viewToUse)
{
    fixedView = viewToUse;
    // Kept beside the pointer so that a fixed view whose pointer has become null is not replaced
    // by the owner's view.
    hasFixedView = viewToUse != nullptr;
}

VorelLuaDebuggerView* VorelLuaDebugger::findView()
{
    auto* found = hasFixedView ? fixedView.get() : owner.getOwner().getDebuggerView();
    // Remembered for detach, for waking a wait and for breakpoint notices, which use this pointer
    // and do not look a view up again.
    view = found;
    return found;
}

//==============================================================================
void VorelLuaDebugger::write (const juce::String& text)
{
    // Text from another thread is dropped and does not mark a pause.
    if (! onMessageThread())
        return;

    auto* target = findView();

    // The stack trace and the variables of every pause, asked for before anything else.
    if (isPauseReport (text))
    {
        paused = true;
        // The list is read from its end, so "vars" goes out first and "trace" after it.
        commands.add ("trace");
        commands.add ("vars");
    }

    if (target != nullptr)
        target->showDebuggerOutput (text);
}

juce::String VorelLuaDebugger::handOut (const juce::String& command)
{
    if (isMovementCommand (command))
    {
        paused = false;

        // The script forgets every breakpoint when it stops debugging.
        if (firstWord (command) == "exit" && ! (breakpoints.empty() && scriptBreakpoints.empty()))
        {
            // Both go together: if scriptBreakpoints stayed, setting the same line again would
            // look like no difference and would not be sent.
            breakpoints.clear();
            scriptBreakpoints.clear();
            notifyBreakpointsChanged();
        }
    }

    return command;
}

juce::String VorelLuaDebugger::dbgRead (const juce::String&)
{
    // Nothing but the message thread ever waits for the user.
    if (! onMessageThread())
        return "run";

    // Each turn looks at a detach, then breakpoint changes, then queued commands, and only then at
    // the view. Branches that need another look go round again, which keeps this order.
    for (;;)
    {
        if (detachRequested)
        {
            detachRequested = false;
            // Commands queued before the detach no longer matter to a script that is leaving the
            // debugger.
            commands.clear();
            return handOut ("exit");
        }

        if (! pendingBreakpoints.empty())
        {
            const auto entry = pendingBreakpoints.front();
            pendingBreakpoints.erase (pendingBreakpoints.begin());

            // Handed out outside a pause, the changes end with "run"; a paused script waits on.
            if (pendingBreakpoints.empty() && applying)
                commands.add ("run");

            // Goes out as "setb 12 name", for example, and not through handOut, because a change
            // does not end a pause.
            return (entry.set ? "setb " : "delb ") + juce::String (entry.line) + " " + entry.methodName;
        }

        if (! commands.isEmpty())
        {
            const auto command = commands[commands.size() - 1];
            commands.remove (commands.size() - 1);
            return handOut (command);
        }

        // The script was called only to take changes, so it must not be left waiting for the user.
        if (applying)
            return "run";

        auto* target = findView();

        if (target == nullptr)
        {
            if (VorelLog::instance.load() != nullptr)
                VorelLog::log ("VorelLuaDebugger::dbgRead debugger window is invalid, continuing", VorelLogLevel::Warn);

            return handOut ("run");
        }

        int result = 0;

        {
            // The script holds the state all the while: other entries skip their scripts, and the
            // clock of a script running too long starts again.
            const VorelDialogs::ScopedWaitingForUser waitingForUser;
            auto& lock = owner.getStateLock();
            // Put back after the wait, so a state that was already marked as paused stays marked.
            const bool wasPaused = lock.isScriptPaused();
            lock.setScriptPaused (true);
            // Tells detach and syncScriptBreakpoints that there is a wait in the view for them to
            // end.
            waiting = true;
            result = target->waitForDebuggerCommand();
            waiting = false;
            lock.setScriptPaused (wasPaused);
        }

        // Tested before the result: detach ends the wait with 0, which would otherwise count as no
        // answer and give "run" in place of "exit".
        if (detachRequested)
            continue;

        // Woken for breakpoint changes: the next turns hand them out, and then the wait goes on.
        if (result == VorelLuaDebuggerView::wakeResult)
            continue;

        if (result == 1)
        {
            // The window may have gone while it waited.
            auto* after = view.get();
            const auto command = after != nullptr ? after->takeDebuggerCommand() : juce::String();

            // A statement or a command of the script's own may change what the views show.
            if (! isMovementCommand (command))
            {
                commands.add ("trace");
                commands.add ("vars");
            }

            // Added last so that it goes out first: for "print x" the script reads "print x",
            // "vars" and "trace", in that order.
            commands.add (command);
            continue;
        }

        if (VorelLog::instance.load() != nullptr)
            VorelLog::log ("VorelLuaDebugger::dbgRead debugger UI didn't return any commands, continuing", VorelLogLevel::Warn);

        return handOut ("run");
    }
}

void VorelLuaDebugger::detach()
{
    // With neither a pause nor a wait, the flag would stay set and turn some later read into
    // "exit".
    if (! paused && ! waiting)
        return;

    detachRequested = true;

    // A paused script that is not waiting in the view finds the flag at its next read.
    if (waiting)
        if (auto* target = view.get())
            target->endDebuggerWait (0);
}

//==============================================================================
VorelLuaDebugger::MethodBreakpoints* VorelLuaDebugger::findEntry (const VorelLuaMethod& method) const
{
    // An entry whose method pointer has become null matches nothing here; syncScriptBreakpoints
    // removes it.
    for (auto& entry : breakpoints)
        if (entry.method.get() == &method)
            return &entry;

    return nullptr;
}

VorelLuaMethod* VorelLuaDebugger::findMethod (const juce::String& name) const
{
    return owner.getMethodManager().getMethodByName (name);
}

bool VorelLuaDebugger::hasBreakpoint (const VorelLuaMethod& method, int line) const
{
    const auto* entry = findEntry (method);
    return entry != nullptr && entry->lines.count (line) > 0;
}

bool VorelLuaDebugger::hasBreakpoint (const juce::String& methodName, int line) const
{
    const auto* method = findMethod (methodName);
    return method != nullptr && hasBreakpoint (*method, line);
}

std::set<int> VorelLuaDebugger::getBreakpointLines (const VorelLuaMethod& method) const
{
    const auto* entry = findEntry (method);
    return entry != nullptr ? entry->lines : std::set<int>();
}

void VorelLuaDebugger::toggleBreakpoint (VorelLuaMethod& method, int line)
{
    setBreakpoint (method, line, ! hasBreakpoint (method, line));
}

void VorelLuaDebugger::setBreakpoint (const juce::String& methodName, int line, bool set)
{
    if (auto* method = findMethod (methodName))
        setBreakpoint (*method, line, set);
}

void VorelLuaDebugger::setBreakpoint (VorelLuaMethod& method, int line, bool set)
{
    if (line < 1 || hasBreakpoint (method, line) == set)
        return;

    // A copy, so that setBreakpointLines can still compare the old lines with the new ones.
    auto lines = getBreakpointLines (method);

    if (set)
        lines.insert (line);
    else
        lines.erase (line);

    setBreakpointLines (method, lines);
}

void VorelLuaDebugger::setBreakpointLines (VorelLuaMethod& method, const std::set<int>& wanted)
{
    JUCE_ASSERT_MESSAGE_THREAD

    std::set<int> lines;

    for (const int line : wanted)
        if (line >= 1)
            lines.insert (line);

    auto* entry = findEntry (method);

    // Asking for {0, 5} when {5} is set ends here, as 0 was dropped above.
    if ((entry != nullptr ? entry->lines : std::set<int>()) == lines)
        return;

    if (entry == nullptr)
        entry = &breakpoints.emplace_back();

    entry->method = &method;
    // An empty set stays in its entry until syncScriptBreakpoints erases it, so the entry pointer
    // must not be used after that call.
    entry->lines = lines;

    notifyBreakpointsChanged();
    syncScriptBreakpoints();
}

void VorelLuaDebugger::methodCompiled (VorelLuaMethod& method)
{
    // If compiling changed the chunk name, the sync takes the lines away under the old name and
    // sets them under the new one.
    if (findEntry (method) != nullptr)
        syncScriptBreakpoints();
}

void VorelLuaDebugger::handleAsyncUpdate()
{
    syncScriptBreakpoints();
}

void VorelLuaDebugger::syncScriptBreakpoints()
{
    // What the script should have: the lines of every method still there, under its running code's
    // chunk name (two methods may share one, so the lines are joined).
    breakpoints.erase (std::remove_if (breakpoints.begin(), breakpoints.end(),
                                       [] (const MethodBreakpoints& entry) { return entry.method == nullptr || entry.lines.empty(); }),
                       breakpoints.end());

    std::map<juce::String, std::set<int>> wanted;

    for (const auto& entry : breakpoints)
    {
        // An empty name sends nothing, but the breakpoints stay listed and methodCompiled tries
        // again.
        const auto& name = entry.method->getCompiledName();

        // The script reads "setb <line> <file>": a name with white space would not reach it whole.
        if (name.isNotEmpty() && ! name.containsAnyOf (" \t\r\n"))
            wanted[name].insert (entry.lines.begin(), entry.lines.end());
    }

    const auto before = pendingBreakpoints.size();

    for (const auto& [name, lines] : scriptBreakpoints)
    {
        const auto found = wanted.find (name);

        for (const int line : lines)
            if (found == wanted.end() || found->second.count (line) == 0)
                pendingBreakpoints.push_back ({ line, name, false });
    }

    for (const auto& [name, lines] : wanted)
    {
        const auto found = scriptBreakpoints.find (name);

        for (const int line : lines)
            if (found == scriptBreakpoints.end() || found->second.count (line) == 0)
                pendingBreakpoints.push_back ({ line, name, true });
    }

    // Recorded before the script has taken the changes: the queue goes out in order, so the next
    // comparison must start from what the script will have by then.
    scriptBreakpoints = std::move (wanted);

    if (pendingBreakpoints.size() == before)
        return;

    // A paused script takes them at its next read: a waiting one is woken for them.
    if (waiting)
    {
        if (auto* target = view.get())
            target->endDebuggerWait (VorelLuaDebuggerView::wakeResult);

        return;
    }

    // Outside a pause the script is not reading, so it has to be called to take the changes.
    if (! paused)
        applyPendingBreakpoints();
}

void VorelLuaDebugger::notifyBreakpointsChanged()
{
    if (auto* target = view.get())
        target->debuggerBreakpointsChanged();
}

void VorelLuaDebugger::applyPendingBreakpoints()
{
    lua_State* L = owner.getLuaState();

    // The test of applying keeps a sync that happens during the call below from starting a second
    // one.
    if (L == nullptr || pendingBreakpoints.empty() || applying)
        return;

    const VorelLuaStateLock::ScopedLockType sl (owner.getStateLock());
    const int top = lua_gettop (L);
    // While this is true, dbgRead ends the changes with "run" and does not open a wait; the old
    // value returns on every way out.
    const juce::ScopedValueSetter<bool> applyingNow (applying, true);

    lua_getglobal (L, "debugger");

    if (lua_istable (L, -1))
    {
        lua_getfield (L, -1, "takeCommands");

        if (lua_isfunction (L, -1))
        {
            // Counts on takeCommands to fetch the changes through dbgRead, which removes each one
            // from the queue as it hands it out.
            if (lua_pcall (L, 0, 0, 0) != 0)
                VorelLog::log ("VorelLuaDebugger: the debugger script failed: " + VorelLuaBinding::valueToErrorText (L, -1),
                               VorelLogLevel::LuaError);
        }
    }

    // Drops whatever is left, be it the global, the field or an error message.
    lua_settop (L, top);

    // Without the debugger script nothing takes them; they wait for it.
    if (! pendingBreakpoints.empty())
        VorelLog::log ("VorelLuaDebugger: the debugger script (the utility method debugger.lua) is not loaded; "
                       "breakpoints wait for it", VorelLogLevel::Warn);
}
