#pragma once

#include "lua/VorelLuaBinding.h"

// Holds one Lua value (a reference in its state's registry), so that host operations can take a
// Lua table or any other Lua value as an argument. A default-made wrapper holds nothing, which a
// script sees as nil. Used on the thread that runs the script.
class VorelLuaObjectWrapper
{
public:
    VorelLuaObjectWrapper() = default;
    explicit VorelLuaObjectWrapper (const luabind::object& objectToHold) : object (objectToHold) {}

    const luabind::object& getObject() const    { return object; }

private:
    luabind::object object;

    JUCE_LEAK_DETECTOR (VorelLuaObjectWrapper)
};
