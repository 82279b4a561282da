#pragma once

#include "core/VorelFramework.h"

// What a panel's script engine needs of the panel that owns it.
class VorelLuaManagerOwner
{
public:
    virtual ~VorelLuaManagerOwner() = default;
};
