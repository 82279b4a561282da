#pragma once

#include "core/VorelFramework.h"

// What the canvas and its components need of the panel they show.
class VorelCanvasOwner
{
public:
    virtual ~VorelCanvasOwner() = default;
};
