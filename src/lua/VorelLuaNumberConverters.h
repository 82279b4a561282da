#pragma once

// Script numbers into C++ numbers and enumerations. A Lua number is a double: luabind's own
// converters cast it plainly, which is undefined for NaN and for values the target type cannot hold
// (1e38 into an int or an enumeration). These take their place: NaN gives 0 for an integer or an
// enumeration, a value beyond the target's range the nearest value it holds. Integers within the
// range of a 64-bit integer convert as Lua's own conversion does (truncated, and narrowed bit for
// bit), so scripts that pass 0xff000000 or -1 to a 32-bit parameter see what they always saw.
// Included by VorelLuaBinding.h after luabind, which every binding unit includes: the
// specialisations must be seen by all of them.

#include <cfloat>
#include <limits>
#include <type_traits>
#include <utility>

namespace VorelLuaNumbers
{
    template <typename T>
    T toInteger (lua_Number value) noexcept
    {
        static_assert (std::is_integral<T>::value && sizeof (T) <= 8, "an integer type of at most 64 bits");
        constexpr double twoTo63 = 9223372036854775808.0;
        constexpr double twoTo64 = 18446744073709551616.0;

        if (value != value)
            return T (0);

        if constexpr (std::is_unsigned<T>::value && sizeof (T) == 8)
            if (value >= twoTo63)
                return value < twoTo64 ? static_cast<T> (value) : std::numeric_limits<T>::max();

        if (value >= twoTo63)
            return std::numeric_limits<T>::max();

        if (value < -twoTo63)
            return std::numeric_limits<T>::min();

        return static_cast<T> (static_cast<long long> (value));
    }

    // A finite value beyond float's range gives its largest value of that sign; NaN and the
    // infinities stay what they are (float holds them, and the members that must refuse them look).
    inline float toFloat (lua_Number value) noexcept
    {
        if (value > (double) FLT_MAX)
            return value == std::numeric_limits<double>::infinity() ? std::numeric_limits<float>::infinity() : FLT_MAX;

        if (value < -(double) FLT_MAX)
            return value == -std::numeric_limits<double>::infinity() ? -std::numeric_limits<float>::infinity() : -FLT_MAX;

        return static_cast<float> (value);
    }

    template <typename T>
    T fromNumber (lua_Number value) noexcept
    {
        if constexpr (std::is_same<T, float>::value)
            return toFloat (value);
        else if constexpr (std::is_floating_point<T>::value)
            return static_cast<T> (value);
        else
            return toInteger<T> (value);
    }

    // An enumeration declared with a fixed underlying type holds every value of that type; one
    // without holds only the values of the smallest bit-field that holds all its enumerators, and
    // any other value in it is undefined (and reported by the sanitizer wherever it is read). The
    // language gives no way to find that field's width, so such an enumeration that scripts pass
    // must say which enumerators are its lowest and highest (VOREL_LUA_ENUM_VALUES); one that does
    // not fails to compile where it is bound.
    template <typename E, typename = void>
    struct HasFixedUnderlyingType : std::false_type {};

    template <typename E>
    struct HasFixedUnderlyingType<E, std::void_t<decltype (E { std::declval<std::underlying_type_t<E>>() })>> : std::true_type {};

    template <typename E, typename = void>
    struct EnumValues;

    template <typename E>
    struct EnumValues<E, std::enable_if_t<HasFixedUnderlyingType<E>::value>>
    {
        using Underlying = std::underlying_type_t<E>;
        static constexpr long long lowest = sizeof (Underlying) < 8 || std::is_signed<Underlying>::value
                                              ? (long long) std::numeric_limits<Underlying>::min() : 0;
        static constexpr long long highest = sizeof (Underlying) < 8 || std::is_signed<Underlying>::value
                                               ? (long long) std::numeric_limits<Underlying>::max()
                                               : std::numeric_limits<long long>::max();
    };

    // The values of the smallest bit-field holding enumerators from lowest to highest.
    constexpr long long bitFieldTop (long long lowest, long long highest)
    {
        const long long reach = lowest < 0 ? (-(lowest + 1) > highest ? -(lowest + 1) : highest) : highest;
        long long top = 1;

        while (top < reach)
            top = top * 2 + 1;

        return top;
    }

    template <long long lowestEnumerator, long long highestEnumerator>
    struct BitFieldValues
    {
        static constexpr long long highest = bitFieldTop (lowestEnumerator, highestEnumerator);
        static constexpr long long lowest = lowestEnumerator < 0 ? -highest - 1 : 0;
    };

    template <typename E>
    E toEnum (lua_Number value) noexcept
    {
        using Values = EnumValues<E>;
        const auto n = toInteger<long long> (value);
        return static_cast<E> (static_cast<std::underlying_type_t<E>> (n < Values::lowest ? Values::lowest
                                                                       : n > Values::highest ? Values::highest : n));
    }
}

// Declares the lowest and highest enumerators of an enumeration without a fixed underlying type
// that scripts pass (at namespace scope, before any binding unit's code).
#define VOREL_LUA_ENUM_VALUES(EnumType, lowestEnumerator, highestEnumerator) \
    template <> struct VorelLuaNumbers::EnumValues<EnumType> \
        : VorelLuaNumbers::BitFieldValues<(long long) (lowestEnumerator), (long long) (highestEnumerator)> {};

namespace luabind
{
    template <typename T>
    struct VorelNumberConverter
    {
        typedef boost::mpl::true_ is_native;

        int consumed_args() const   { return 1; }

        template <class U>
        static int match (lua_State* L, U, int index)       { return lua_type (L, index) == LUA_TNUMBER ? 0 : -1; }

        template <class U>
        T apply (lua_State* L, U, int index)                { return VorelLuaNumbers::fromNumber<T> (lua_tonumber (L, index)); }

        void apply (lua_State* L, T value)                  { lua_pushnumber (L, static_cast<lua_Number> (value)); }

        template <class U>
        void converter_postcall (lua_State*, U, int)        {}
    };

   #define VOREL_LUA_NUMBER_CONVERTER(Type) \
    template <> struct default_converter<Type> : VorelNumberConverter<Type> {}; \
    template <> struct default_converter<const Type> : VorelNumberConverter<Type> {}; \
    template <> struct default_converter<const Type&> : VorelNumberConverter<Type> {};

    VOREL_LUA_NUMBER_CONVERTER (char)
    VOREL_LUA_NUMBER_CONVERTER (signed char)
    VOREL_LUA_NUMBER_CONVERTER (unsigned char)
    VOREL_LUA_NUMBER_CONVERTER (wchar_t)
    VOREL_LUA_NUMBER_CONVERTER (char16_t)
    VOREL_LUA_NUMBER_CONVERTER (char32_t)
    VOREL_LUA_NUMBER_CONVERTER (short)
    VOREL_LUA_NUMBER_CONVERTER (unsigned short)
    VOREL_LUA_NUMBER_CONVERTER (int)
    VOREL_LUA_NUMBER_CONVERTER (unsigned int)
    VOREL_LUA_NUMBER_CONVERTER (long)
    VOREL_LUA_NUMBER_CONVERTER (unsigned long)
    VOREL_LUA_NUMBER_CONVERTER (long long)
    VOREL_LUA_NUMBER_CONVERTER (unsigned long long)
    VOREL_LUA_NUMBER_CONVERTER (float)
   #undef VOREL_LUA_NUMBER_CONVERTER

    // Script numbers into enumerations, held to the values the enumeration holds.
    template <typename E>
    struct VorelEnumConverter
    {
        typedef boost::mpl::true_ is_native;

        int consumed_args() const   { return 1; }

        template <class U>
        static int match (lua_State* L, U, int index)       { return lua_isnumber (L, index) ? 0 : -1; }

        template <class U>
        E apply (lua_State* L, U, int index)                { return VorelLuaNumbers::toEnum<E> (lua_tonumber (L, index)); }

        void apply (lua_State* L, E value)                  { lua_pushnumber (L, (lua_Number) static_cast<std::underlying_type_t<E>> (value)); }

        template <class U>
        void converter_postcall (lua_State*, U, int)        {}
    };

    template <typename T>
    struct default_converter<T, typename std::enable_if<std::is_enum<typename std::remove_cv<typename std::remove_reference<T>::type>::type>::value>::type>
        : VorelEnumConverter<typename std::remove_cv<typename std::remove_reference<T>::type>::type> {};
}

#include "lua/VorelLuaEnumValues.h"
