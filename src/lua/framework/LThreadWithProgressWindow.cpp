#include "lua/framework/LThreadWithProgressWindow.h"
#include <stdexcept>

LThreadWithProgressWindow::LThreadWithProgressWindow (const juce::String& windowTitle, bool hasProgressBar,
                                                      bool hasCancelButton, int cancellingTimeOutMs,
                                                      const juce::String& cancelButtonText)
    // A negative time-out would make a cancel wait for ever.
    : juce::ThreadWithProgressWindow (windowTitle, hasProgressBar, hasCancelButton,
                                      LStateAccess::boundedWaitMs (cancellingTimeOutMs), cancelButtonText)
{
    // A cancel asks the framework's thread to stop: the script then stops at its next instruction.
    held.frameworkThread = this;
}

LThreadWithProgressWindow::~LThreadWithProgressWindow()
{
    held.stopForGood();
}

bool LThreadWithProgressWindow::runThreadAtPriority (int priority, lua_State* L)
{
    if (! held.attachTo (L))
        throw std::runtime_error ("ThreadWithProgressWindow:runThread: this script state cannot run threads");

    held.abandoned.store (false);
    held.running.store (true);
    held.finished.reset();

    const auto p = priority <= 3 ? Priority::low : priority <= 6 ? Priority::normal : Priority::high;
    const LStateAccess::ScopedRelease letTheThreadIn;
    const bool completed = runThread (p);

    // The framework ends the thread before runThread returns (a thread it could not start never
    // signals its end).
    if (! held.finished.wait (LStateAccess::longestWaitMs()))
    {
        held.running.store (false);
        held.finished.signal();
    }

    return completed;
}

bool LThreadWithProgressWindow::waitOnEvent (int milliseconds)
{
    // The framework thread's own event, which notify and the cancel button signal.
    const LStateAccess::ScopedRelease release;
    return wait (LStateAccess::boundedWaitMs (milliseconds));
}

void LThreadWithProgressWindow::run()
{
    held.runOnThisThread();
}
