#pragma once

#include "lua/VorelLuaBinding.h"
#include <stdexcept>

// Small helpers shared by the files that register the framework's graphics classes. They run on the
// thread that runs the script; a script error is thrown as an exception, which the binding layer
// turns into a Lua error in the calling script.
namespace VorelGraphicsBinding
{
    // The binding layer deduces member signatures without noexcept, which most of the framework's
    // geometry members carry: these hand the same function on as a plain pointer.
    template <typename R, typename C, typename... A>
    auto plain (R (C::*f) (A...) const noexcept)   { return static_cast<R (C::*) (A...) const> (f); }

    template <typename R, typename C, typename... A>
    auto plain (R (C::*f) (A...) noexcept)         { return static_cast<R (C::*) (A...)> (f); }

    template <typename R, typename C, typename... A>
    auto plain (R (C::*f) (A...) const)            { return f; }

    template <typename R, typename C, typename... A>
    auto plain (R (C::*f) (A...))                  { return f; }

    template <typename R, typename... A>
    auto plain (R (*f) (A...) noexcept)            { return static_cast<R (*) (A...)> (f); }

    template <typename R, typename... A>
    auto plain (R (*f) (A...))                     { return f; }

    [[noreturn]] inline void scriptError (const juce::String& text)
    {
        throw std::runtime_error (text.toStdString());
    }

    // The number of entries 1, 2, ... of a Lua table up to its first nil (0 for anything but a table).
    int sequenceLength (const luabind::object& table);

    // Lengths for the dashed lines and strokes: the first count numbers of the table, each finite and
    // not negative, at least one above zero, and few enough dashes over the given length that drawing
    // them ends in reasonable time. Raises a script error naming the operation otherwise.
    juce::Array<float> dashLengthsFromTable (const luabind::object& table, int count, double lengthToCover,
                                             const char* operation);

    // Points 1 to count of a Lua table of "Point" objects; a script error when the table holds fewer.
    juce::Array<juce::Point<float>> pointsFromTable (const luabind::object& table, int count, const char* operation);
}
