// The global functions of every script state: console output, text conversions, arithmetic helpers,
// the C library's mathematics, sleeping, and the classes "juce" and "VorelNative".
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LGlobalFunctions.h"
#include "core/VorelLog.h"
#include "core/VorelTextHelpers.h"
#include "native/VorelNative.h"
#include "lua/VorelLuaManagerOwner.h"
#include "lua/VorelLuaRunawayGuard.h"
#include <cmath>
#include <cstring>

namespace
{
    // Builds a list with one "code: name" line per key, by asking the framework to describe each
    // code without modifiers.
    juce::String getNativeKeyMapping()
    {
        juce::String result;

        // Code 0 is left out, as it stands for no key, and 1023 is the last code tried.
        for (int code = 1; code < 1024; ++code)
        {
            const auto description = juce::KeyPress (code, juce::ModifierKeys(), 0).getTextDescription();

            // For a code without a name the framework gives "#" and the code in hexadecimal; such
            // entries say nothing new and are skipped.
            if (description.isNotEmpty() && ! description.startsWith ("#"))
                result << code << ": " << description << "\n";
        }

        return result;
    }

    // Unlike printDebug, this passes the text through textToSafeString before logging it, and does
    // nothing while there is no log.
    void console (const juce::String& text)
    {
        if (VorelLog::instance.load() != nullptr)
            VorelLog::log (textToSafeString (text, true), VorelLogLevel::Lua);
    }

    void printDebug (const juce::String& text)
    {
        VorelLog::log (text, VorelLogLevel::Lua);
    }

    // A framework string of a Lua string's bytes (up to the first zero byte), read as UTF-8.
    juce::String toJuceString (const char* text)
    {
        // The null test has to come before strlen, which must not be given a null pointer. The
        // result is then an empty string.
        if (text == nullptr)
            return {};

        // The length is measured by strlen, so of the five bytes "ab", zero, "cd" only the first
        // two are converted.
        return LuaStringConverter::fromBytes (text, std::strlen (text));
    }

    // The result holds UTF-8 bytes, so Lua's length operator counts bytes, not characters: "é" has
    // length 2.
    std::string toLuaString (const juce::String& text)
    {
        return text.toStdString();
    }

    // Sleeps no longer than the runaway limit, and counts towards it (sleeping burns no processor time).
    void sleepFor (lua_State* L, int milliseconds)
    {
        // The binding layer fills in the state, so a script passes the milliseconds alone.
        VorelLuaRunawayGuard::sleep (L, milliseconds);
    }

    // Lua numbers are doubles, so these helpers work on doubles throughout. Each argument count
    // from two to four needs its own function, as templates cannot be bound as they are.
    double max2 (double a, double b)                        { return juce::jmax (a, b); }
    double max3 (double a, double b, double c)              { return juce::jmax (a, b, c); }
    double max4 (double a, double b, double c, double d)    { return juce::jmax (a, b, c, d); }
    double min2 (double a, double b)                        { return juce::jmin (a, b); }
    double min3 (double a, double b, double c)              { return juce::jmin (a, b, c); }
    double min4 (double a, double b, double c, double d)    { return juce::jmin (a, b, c, d); }

    // The bounds come before the value: limit (0, 10, 12) is 10 and limit (0, 10, -3) is 0. A NaN
    // value fails both comparisons and is returned unchanged.
    double limit (double lower, double upper, double value)
    {
        return value < lower ? lower : (upper < value ? upper : value);
    }

    // The upper bound is excluded here and included in the next function: for value 5 and upper 5
    // this is false and the next is true. NaN gives false in both.
    bool isPositiveAndBelow (double value, double upper)            { return value >= 0 && value < upper; }
    bool isPositiveAndNotGreaterThan (double value, double upper)   { return value >= 0 && value <= upper; }

    // Round to nearest, ties to even: adding 1.5 * 2^52 leaves the integer in the low bits.
    int roundToInt (double value)
    {
        // The addition itself does the rounding, under the default rounding mode: 2.5 becomes 2,
        // 3.5 becomes 4. Results outside the range of int are not clamped but wrap, so 4294967296
        // gives 0.
        const double shifted = value + 6755399441055744.0;
        juce::uint64 bits = 0;
        // Copying the bytes is the permitted way to look at the bits of a double; reading it
        // through a cast pointer would break the aliasing rules.
        std::memcpy (&bits, &shifted, sizeof (bits));
        // The low 32 bits are the two's complement form of the result: for -1 they are all ones,
        // which becomes -1 again.
        return (int) (juce::uint32) (bits & 0xffffffffu);
    }

    // The small offset pushes exact halves upwards: 2.5 gives 3 here but 2 in roundToInt, and -2.5
    // gives -2.
    int roundToIntAccurate (double value)   { return roundToInt (value + 1.5e-8); }
    int roundFloatToInt (float value)       { return roundToInt ((double) value); }

    // Clearing the lowest set bit leaves zero if there was just one: 8 & 7 is 0, 6 & 5 is 4. Zero
    // also yields true.
    bool isPowerOfTwo (int n)               { return (n & (n - 1)) == 0; }

    int nextPowerOfTwo (int n)
    {
        // Subtracting one first lets an exact power map to itself: 64 becomes 63 and ends as 64
        // again. Unsigned arithmetic makes the wrap for 0 well defined.
        auto v = (juce::uint32) n - 1u;
        // Each shift doubles the run of ones below the highest set bit, so five steps fill all 32
        // bits. For 100, v starts as 99 and ends as 127.
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        // Adding one to the run of ones gives the power: 127 becomes 128. For an input of 0 the
        // run is all 32 bits, and the sum wraps to 0.
        return (int) (v + 1u);
    }

    // Keeps the low 32 bits without clamping: 4294967297 gives 1, and -1 stays -1.
    int int64ToInt (juce::int64 value)          { return (int) (juce::uint32) ((juce::uint64) value & 0xffffffffu); }
    // Exact up to 2^53 in size; beyond that, neighbouring integers can give the same double.
    double int64ToDouble (juce::int64 value)    { return (double) value; }

    // The C library's own, except that a missing out-argument (nil) is not written to.
    double frexpChecked (double value, int* exponent)
    {
        // The C function always writes its exponent, so a local variable takes it when the caller
        // gave no place for it. For 8 the return value is 0.5 and the exponent 4.
        int ignored = 0;
        return std::frexp (value, exponent != nullptr ? exponent : &ignored);
    }

    double modfChecked (double value, double* integralPart)
    {
        // Serves the same purpose for the whole part. Both parts keep the sign: -3.25 splits into
        // -3 and -0.25.
        double ignored = 0;
        return std::modf (value, integralPart != nullptr ? integralPart : &ignored);
    }

    // A new native object for the owner of a panel's script engine, which the script then owns.
    // No script class stands for that owner, so scripts use the global "native" instead.
    VorelNative* getNativeObjectForScripts (VorelLuaManagerOwner& owner)
    {
        // Giving up ownership here belongs together with adopt (result) in the registration, which
        // makes Lua delete the object. Without the adoption it would leak; without the release it
        // would be deleted on return and the script would hold a dangling pointer.
        return owner.createNativeObject().release();
    }

    // Two functions stand for the two forms of sendKeyPressEvent, with and without a window title.
    // Both return the framework's Result, so a failure reaches the script as a value.
    juce::Result sendKeyPressToWindow (VorelNative& native, const juce::KeyPress& key, const juce::String& title)
    {
        return native.sendKeyPressEvent (key, title);
    }

    juce::Result sendKeyPress (VorelNative& native, const juce::KeyPress& key)
    {
        return native.sendKeyPressEvent (key);
    }

    using Unary = double (*) (double);
    using UnaryF = float (*) (float);
    using Binary = double (*) (double, double);
    using BinaryF = float (*) (float, float);
}

void VorelLuaManager::wrapGlobalFunctions (lua_State* L)
{
    using namespace luabind;

    // The module has no name, so the functions become globals. Several names share one function,
    // such as "J" and "toJuceString", so a change to it affects each of them. The casts on the
    // mathematics functions are needed because the C++ library overloads them for several number
    // types, and the address alone would be ambiguous. Repeated names such as "jmax" form overload
    // sets chosen by argument count.
    module (L)
    [
        def ("getNativeKeyMapping", &getNativeKeyMapping),
        def ("console", &console),
        def ("J", &toJuceString),
        def ("toJuceString", &toJuceString),
        def ("L", &toLuaString),
        def ("toLuaString", &toLuaString),
        def ("print_debug", &printDebug),
        def ("print_d", &printDebug),
        def ("_DBG", &printDebug),
        def ("_debug", &printDebug),
        def ("sleep", &sleepFor),

        class_<LGlobalFunctions> ("juce")
            .def (constructor<>())
            .scope
            [
                def ("double_Pi", &LGlobalFunctions::double_Pi),
                def ("float_Pi", &LGlobalFunctions::float_Pi)
            ],

        class_<VorelNative> ("VorelNative")
            .scope
            [
                def ("getNativeObject", &getNativeObjectForScripts, adopt (result))
            ]
            .def ("sendKeyPressEvent", &sendKeyPressToWindow)
            .def ("sendKeyPressEvent", &sendKeyPress),

        def ("jmax", &max2),
        def ("jmax", &max3),
        def ("jmax", &max4),
        def ("jmin", &min2),
        def ("jmin", &min3),
        def ("jmin", &min4),
        def ("jlimit", &limit),
        def ("isPositiveAndBelow", &isPositiveAndBelow),
        def ("isPositiveAndNotGreaterThan", &isPositiveAndNotGreaterThan),
        def ("roundToInt", &roundToInt),
        def ("roundDoubleToInt", &roundToInt),
        def ("roundToIntAccurate", &roundToIntAccurate),
        def ("roundFloatToInt", &roundFloatToInt),
        def ("isPowerOfTwo", &isPowerOfTwo),
        def ("nextPowerOfTwo", &nextPowerOfTwo),

        def ("cos", static_cast<Unary> (&std::cos)),
        def ("cosf", static_cast<UnaryF> (&::cosf)),
        def ("sin", static_cast<Unary> (&std::sin)),
        def ("sinf", static_cast<UnaryF> (&::sinf)),
        def ("tan", static_cast<Unary> (&std::tan)),
        def ("acos", static_cast<Unary> (&std::acos)),
        def ("asin", static_cast<Unary> (&std::asin)),
        def ("atan", static_cast<Unary> (&std::atan)),
        def ("atan2", static_cast<Binary> (&std::atan2)),
        def ("cosh", static_cast<Unary> (&std::cosh)),
        def ("sinh", static_cast<Unary> (&std::sinh)),
        def ("tanh", static_cast<Unary> (&std::tanh)),
        def ("exp", static_cast<Unary> (&std::exp)),
        def ("frexp", &frexpChecked),
        def ("ldexp", static_cast<double (*) (double, int)> (&std::ldexp)),
        def ("log", static_cast<Unary> (&std::log)),
        def ("log10", static_cast<Unary> (&std::log10)),
        def ("modf", &modfChecked),
        def ("pow", static_cast<Binary> (&std::pow)),
        def ("powf", static_cast<BinaryF> (&::powf)),
        def ("sqrt", static_cast<Unary> (&std::sqrt)),
        def ("ceil", static_cast<Unary> (&std::ceil)),
        def ("ceilf", static_cast<UnaryF> (&::ceilf)),
        def ("fabs", static_cast<Unary> (&std::fabs)),
        def ("fabsf", static_cast<UnaryF> (&::fabsf)),
        def ("floor", static_cast<Unary> (&std::floor)),
        def ("floorf", static_cast<UnaryF> (&::floorf)),
        def ("fmod", static_cast<Binary> (&std::fmod)),
        def ("fmodf", static_cast<BinaryF> (&::fmodf)),

        def ("int64ToInt", &int64ToInt),
        def ("int64ToDouble", &int64ToDouble)
    ];
}
