#pragma once

#include "core/VorelFramework.h"

// The object behind the script global "converter": conversions between audio data and memory
// blocks for scripts. It holds no data.
class VorelLuaAudioConverter
{
public:
    VorelLuaAudioConverter() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelLuaAudioConverter)
};
