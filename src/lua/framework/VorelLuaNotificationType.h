#pragma once

#include "core/VorelFramework.h"

// Scripts pass the framework's notification types as numbers (0 none, 1 send, 2 synchronously,
// 3 asynchronously); a number outside them is taken as the nearest one rather than as a value the
// enumeration does not have.
namespace VorelLuaNotificationType
{
    inline juce::NotificationType from (int number) noexcept
    {
        return (juce::NotificationType) juce::jlimit (0, 3, number);
    }
}
