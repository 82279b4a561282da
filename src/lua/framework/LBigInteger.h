#pragma once

#include "core/VorelFramework.h"

// The framework's arbitrary-precision integer for scripts ("BigInteger"). Results of its arithmetic
// operators are plain framework big integers, which scripts see under the framework's own name.
class LBigInteger : public juce::BigInteger
{
public:
    LBigInteger() = default;
    explicit LBigInteger (int value) : juce::BigInteger (value) {}
    LBigInteger (const juce::BigInteger& other) : juce::BigInteger (other) {}

private:
    JUCE_LEAK_DETECTOR (LBigInteger)
};
