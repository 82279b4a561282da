#pragma once

// The binding layer deduces a bound function's signature from its pointer type and cannot read one
// declared noexcept (C++17 made it part of the type). plain gives the same member or function as a
// pointer of the type without noexcept, for .def (..., plain (&T::member)); others pass unchanged.
namespace VorelLua
{
    template <typename R, typename C, typename... A>
    constexpr auto plain (R (C::*member) (A...) const noexcept) -> R (C::*) (A...) const { return member; }

    template <typename R, typename C, typename... A>
    constexpr auto plain (R (C::*member) (A...) noexcept) -> R (C::*) (A...) { return member; }

    template <typename R, typename C, typename... A>
    constexpr auto plain (R (C::*member) (A...) const) -> R (C::*) (A...) const { return member; }

    template <typename R, typename C, typename... A>
    constexpr auto plain (R (C::*member) (A...)) -> R (C::*) (A...) { return member; }

    template <typename R, typename... A>
    constexpr auto plain (R (*function) (A...) noexcept) -> R (*) (A...) { return function; }

    template <typename R, typename... A>
    constexpr auto plain (R (*function) (A...)) -> R (*) (A...) { return function; }
}
