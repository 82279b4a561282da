#pragma once

#include "lua/VorelLuaReusableGraphics.h"

// The "Graphics" that a paint callback receives. The context lives only for the paint, so the script
// gets a fresh object for each call, and after the call the object is emptied: a script that kept it
// (in a global, for a timer) gets the binding layer's "No matching overload found" error when it uses
// it later, never a context that is gone. States the script left open on the context are closed.
// An owner that paints often may lend its own object for the call instead (VorelLuaReusableGraphics).
// Message thread (paint); push and release run inside the state's lock.
class VorelLuaGraphicsArgument
{
public:
    explicit VorelLuaGraphicsArgument (juce::Graphics& contextToPass) : context (contextToPass) {}
    ~VorelLuaGraphicsArgument();

    // Pushes the script object of the context (nil when the state has no "Graphics" class). With an
    // anchor (an index of the stack that the caller keeps until release), the object is also held
    // there instead of by a registry reference, which spares making and freeing one on every call.
    // With an object to reuse that is free (see VorelLuaReusableGraphics::push) and an anchor, that
    // object is passed instead of a fresh one.
    void push (lua_State* L, int anchor = 0, VorelLuaReusableGraphics* reusable = nullptr);

    // Empties the script object and closes what the script left open. Call under the state's lock.
    void release();

private:
    juce::Graphics& context;
    luabind::object pushed;
    lua_State* anchoredIn = nullptr;    // where the object is held at the anchor, if it is
    int anchor = 0;
    VorelLuaReusableGraphics::Holder* reused = nullptr;     // the lent object's, while pushed
    bool ended = false;                 // released, and nothing pushed since

    JUCE_DECLARE_NON_COPYABLE (VorelLuaGraphicsArgument)
};
