#pragma once

#include "lua/framework/LHeldThreadFunction.h"

// A script function run on the framework's thread behind a modal progress window
// ("ThreadWithProgressWindow"). It runs only inside runThread, which holds the object (it is the
// call's own argument), so no collection meets it running; runThread lets go of the state's lock
// while the window's loop runs, so that the thread can enter the state.
// Message thread, except run (the framework's thread).
class LThreadWithProgressWindow : public juce::ThreadWithProgressWindow
{
public:
    LThreadWithProgressWindow (const juce::String& windowTitle, bool hasProgressBar, bool hasCancelButton,
                               int cancellingTimeOutMs, const juce::String& cancelButtonText);
    ~LThreadWithProgressWindow() override;

    void setThreadFunction (const luabind::object& function)    { held.set (function); }
    bool runThreadAtPriority (int priority, lua_State* L);
    bool waitOnEvent (int milliseconds);

    void run() override;

private:
    LHeldThreadFunction held { "ThreadWithProgressWindow" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LThreadWithProgressWindow)
};
