#pragma once

#include "core/VorelFramework.h"
#include <stdexcept>

namespace VorelGraphicsBinding
{
    // A script error raised from a bound operation: the binding layer turns the exception into a Lua
    // error in the calling script. For files that need no more of the binding layer than this.
    [[noreturn]] inline void scriptError (const juce::String& text)
    {
        throw std::runtime_error (text.toStdString());
    }
}
