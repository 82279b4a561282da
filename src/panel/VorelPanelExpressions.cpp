/*
 * Expression functions enter through evaluateExpressionFunction, which checks name and parameter
 * count against one table and then computes the result by name. The helpers turn doubles into
 * saturated integers or 32-bit patterns before any integer or bit work. An unknown name or a wrong
 * count gives 1. The two scope getters share one creation step, so whichever is called first makes
 * both scopes.
 */
#include "panel/VorelPanel.h"
#include "panel/VorelPanelEvaluationScope.h"
#include "panel/VorelGlobalEvaluationScope.h"
#include "midi/VorelModulator.h"
#include "core/VorelLog.h"
#include "core/VorelIds.h"
#include <cmath>

// The functions and scopes that modulator expressions reach through their panel. Every function is
// defined for every input: NaN, huge numbers, a zero divisor and bit indexes far outside 32 bits give
// a result, never a fault.

namespace
{
    // Truncation toward zero that saturates instead of overflowing; NaN gives 0.
    juce::int64 toInt64 (double x) noexcept
    {
        if (std::isnan (x))
            return 0;

        // As a double this constant is 2 to the power 63, one above the largest int64. The test
        // therefore has to be >=, because casting that value would be undefined.
        if (x >= 9223372036854775807.0)
            return std::numeric_limits<juce::int64>::max();

        if (x <= -9223372036854775808.0)
            return std::numeric_limits<juce::int64>::min();

        return (juce::int64) x;
    }

    // 3000000000 becomes 2147483647, and -2.7 becomes -2.
    int toInt (double x) noexcept
    {
        return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                                   (juce::int64) std::numeric_limits<int>::max(), toInt64 (x));
    }

    // The low 32 bits of the number, unsigned: -1 has all 32 bits set.
    juce::uint32 toBits (double x) noexcept
    {
        // Higher bits are cut off rather than saturated: 4294967297 gives 1.
        return (juce::uint32) (juce::uint64) toInt64 (x);
    }

    bool isBitIndex (juce::int64 index) noexcept
    {
        return index >= 0 && index < 32;
    }

    juce::uint32 withBit (juce::uint32 bits, juce::int64 index, bool on) noexcept
    {
        // Tested before the shift, since shifting a 32-bit value by 32 or more, or by a negative
        // count, is undefined.
        if (! isBitIndex (index))
            return bits;

        const auto mask = (juce::uint32) 1 << index;
        return on ? (bits | mask) : (bits & ~mask);
    }

    struct FunctionArity
    {
        const char* name;
        int parameters;
    };

    // The branches below read p without further checks, so these counts must cover each index they
    // use. A name listed here without its own branch would fall through to the modulator lookup at
    // the end.
    const FunctionArity functions[] =
    {
        { "ceil", 1 }, { "abs", 1 }, { "floor", 1 }, { "mod", 2 }, { "fmod", 2 }, { "pow", 2 },
        { "gte", 4 }, { "gt", 4 }, { "lte", 4 }, { "lt", 4 }, { "eq", 4 }, { "max", 2 }, { "min", 2 },
        { "setBit", 3 }, { "isBitSet", 2 }, { "clearBit", 2 }, { "setBitRangeAsInt", 4 },
        { "getBitRangeAsInt", 3 }, { "setGlobal", 2 }, { "getModulatorByVstIndex", 1 },
        { "getModulatorByCustomIndex", 1 }
    };
}

double VorelPanel::evaluateExpressionFunction (const juce::String& name, const double* p, int count)
{
    const FunctionArity* known = nullptr;

    for (const auto& f : functions)
        if (name == f.name)
            known = &f;

    if (known == nullptr)
        return 1.0;

    if (count != known->parameters || (count > 0 && p == nullptr))
    {
        VorelLog::log ("VOREL::expr: " + name + " incorrent number of parameters " + juce::String (count),
                       VorelLogLevel::Warn);
        return 1.0;
    }

    if (name == "ceil")   return std::ceil (p[0]);
    if (name == "abs")    return std::abs (p[0]);
    if (name == "floor")  return std::floor (p[0]);

    // Both arguments are truncated first and the remainder takes the sign of the first: mod (7.9,
    // 3) is 1 and mod (-7, 3) is -1.
    if (name == "mod")
    {
        const auto a = (juce::int64) toInt (p[0]);
        const auto b = (juce::int64) toInt (p[1]);

        // No remainder by zero; in 64 bits the most negative int modulo -1 is simply 0.
        return b == 0 ? 0.0 : (double) (a % b);
    }

    if (name == "fmod")   return std::fmod (p[0], p[1]);
    if (name == "pow")    return std::pow (p[0], p[1]);
    // Comparisons with NaN are false, so these five then choose the fourth argument.
    if (name == "gte")    return p[0] >= p[1] ? p[2] : p[3];
    if (name == "gt")     return p[0] >  p[1] ? p[2] : p[3];
    if (name == "lte")    return p[0] <= p[1] ? p[2] : p[3];
    if (name == "lt")     return p[0] <  p[1] ? p[2] : p[3];
    if (name == "eq")     return p[0] == p[1] ? p[2] : p[3];
    if (name == "max")    return p[1] > p[0] ? p[1] : p[0];
    if (name == "min")    return p[1] < p[0] ? p[1] : p[0];

    // setBit (5, 1, 1) gives 7; an index outside 0 to 31 returns the 32-bit value unchanged.
    if (name == "setBit")
        return (double) withBit (toBits (p[0]), toInt (p[1]), p[2] != 0.0);

    if (name == "isBitSet")
    {
        const auto index = (juce::int64) toInt (p[1]);
        return isBitIndex (index) && ((toBits (p[0]) >> index) & 1u) != 0 ? 1.0 : 0.0;
    }

    if (name == "clearBit")
        return (double) withBit (toBits (p[0]), toInt (p[1]), false);

    // Copies the low bits of the fourth argument into the range: setBitRangeAsInt (0, 4, 4, 10)
    // sets bits 5 and 7, giving 160. The 64-bit start keeps start + i from overflowing, and
    // positions outside 32 bits are skipped. A negative or zero length changes nothing.
    if (name == "setBitRangeAsInt")
    {
        auto bits = toBits (p[0]);
        const auto start = (juce::int64) toInt (p[1]);
        const int numBits = juce::jmin (32, toInt (p[2]));
        auto source = toBits (p[3]);

        for (int i = 0; i < numBits; ++i, source >>= 1)
            bits = withBit (bits, start + i, (source & 1u) != 0);

        return (double) bits;
    }

    // The inverse of setBitRangeAsInt: getBitRangeAsInt (160, 4, 4) gives 10. Positions outside 32
    // bits read as 0, and the cap of 32 keeps the shift by i valid.
    if (name == "getBitRangeAsInt")
    {
        const auto bits = toBits (p[0]);
        const auto start = (juce::int64) toInt (p[1]);
        const int numBits = juce::jmin (32, toInt (p[2]));
        juce::uint32 result = 0;

        for (int i = 0; i < numBits; ++i)
            if (isBitIndex (start + i) && ((bits >> (start + i)) & 1u) != 0)
                result |= (juce::uint32) 1 << i;

        return (double) result;
    }

    // Evaluating this changes the panel: setGlobal (3, 7.9) passes on index 3 and value 7, and the
    // result is the truncated 7.
    if (name == "setGlobal")
    {
        const int v = toInt (p[1]);
        setGlobalVariable (toInt (p[0]), v);
        return (double) v;
    }

    // The two lookups take the modulator list's lock only while one element is fetched.
    const bool byVstIndex = name == "getModulatorByVstIndex";
    const int wanted = toInt (p[0]);

    for (int i = 0; auto* modulator = getModulatorIfPresent (i); ++i)
    {
        const int index = byVstIndex ? modulator->getVstIndex()
                                     : (int) modulator->getProperty (Ids::modulatorCustomIndex);

        // With duplicate indexes the first modulator in list order wins. The -1 returned when none
        // matches can also be a modulator's real value.
        if (index == wanted)
            return (double) modulator->getValue();
    }

    return -1.0;
}

// call_once lets threads evaluate at the same time: one makes the scopes while the others wait.
// The panel keeps ownership, so the reference must not outlive it.
const juce::Expression::Scope& VorelPanel::getPanelEvaluationScope()
{
    std::call_once (evaluationScopesMade, [this]
    {
        panelEvaluationScope = std::make_shared<VorelPanelEvaluationScope> (*this);
        globalEvaluationScope = std::make_shared<VorelGlobalEvaluationScope> (*this);
    });

    return *panelEvaluationScope;
}

const juce::Expression::Scope& VorelPanel::getGlobalEvaluationScope()
{
    // Called for its effect: it ensures that the global scope exists before it is dereferenced.
    getPanelEvaluationScope();
    return *globalEvaluationScope;
}
