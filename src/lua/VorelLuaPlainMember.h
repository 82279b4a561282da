#pragma once

// The binding layer deduces a bound member's signature from its pointer type and cannot read one
// declared noexcept (C++17 made it part of the type). plainMember gives the same member as a pointer
// of the type without noexcept, for .def (..., plainMember (&T::member)).
namespace VorelLua
{
    template <typename R, typename C, typename... A>
    constexpr auto plainMember (R (C::*member) (A...) const noexcept) -> R (C::*) (A...) const { return member; }

    template <typename R, typename C, typename... A>
    constexpr auto plainMember (R (C::*member) (A...) noexcept) -> R (C::*) (A...) { return member; }

    template <typename R, typename C, typename... A>
    constexpr auto plainMember (R (C::*member) (A...) const) -> R (C::*) (A...) const { return member; }

    template <typename R, typename C, typename... A>
    constexpr auto plainMember (R (C::*member) (A...)) -> R (C::*) (A...) { return member; }
}
