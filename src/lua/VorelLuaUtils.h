#pragma once

#include "core/VorelFramework.h"

// The object behind the script global "utils": helper operations for scripts. It holds no data.
class VorelLuaUtils
{
public:
    VorelLuaUtils() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaUtils)
};
