#pragma once

// The binding layer cannot take the type of a noexcept function: these give the same function as
// a pointer of the plain type, which it takes (a noexcept function converts to it implicitly).
namespace VorelLuaPlain
{
    template <typename R, typename C, typename... A>
    constexpr auto member (R (C::*f) (A...) const noexcept) -> R (C::*) (A...) const    { return f; }

    template <typename R, typename C, typename... A>
    constexpr auto member (R (C::*f) (A...) noexcept) -> R (C::*) (A...)                { return f; }

    template <typename R, typename... A>
    constexpr auto function (R (*f) (A...) noexcept) -> R (*) (A...)                   { return f; }
}
