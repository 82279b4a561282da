#pragma once

#include "lua/VorelLuaBinding.h"

// One "Graphics" script object that an owner hands to call after call of its paint functions
// instead of making a fresh one each time (a new object per call, and its collection, is much of
// what such a call costs). During a call the object points at that call's context; between calls it
// points at none, so a script that kept it and uses it later gets the binding layer's
// "No matching overload found" error, as with a fresh object that was emptied. Only one call at a
// time can use it: a call made while another uses it (a nested paint) gets nothing here and passes
// a fresh object instead. Fields a script stores in it are dropped when the call ends, so that each
// call starts with an object as plain as a fresh one.
// The thread that runs the owner's calls, inside the state's lock.
class VorelLuaReusableGraphics
{
public:
    VorelLuaReusableGraphics() = default;
    ~VorelLuaReusableGraphics();

    // What a call holds while it uses the object: the holder inside the script object, which lives
    // as long as the script object does (so it may outlive the owner that made it).
    class Holder;

    // Points the object at the context and pushes it. Null, with nothing pushed, when the object is
    // in use, belongs to another state, or cannot be made (the state has no "Graphics" class).
    Holder* push (lua_State* L, juce::Graphics& context);

    // Ends a call's use of the object that push returned: the object points at no context again and
    // loses the fields the script stored in it. The object must be at the index (the caller keeps
    // it on the stack for the call, so that it lives even if the owner goes during the call).
    static void release (Holder& holder, lua_State* L, int index);

private:
    luabind::object object;             // the script object, for as long as the owner lives
    Holder* holder = nullptr;           // inside the object; cleared when the object is collected

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaReusableGraphics)
};
