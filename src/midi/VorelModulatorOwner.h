#pragma once

#include "core/VorelFramework.h"

// What a modulator and its value processing need of the panel that owns them.
class VorelModulatorOwner
{
public:
    virtual ~VorelModulatorOwner() = default;
};
