#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// The expression scope "global": global.k10 (also l, m or n) reads panel global variable 0x10;
// other names and indexes outside the variables give 0. Any thread.
class VorelGlobalEvaluationScope : public juce::Expression::Scope
{
public:
    explicit VorelGlobalEvaluationScope (VorelPanel& owner) : owner (owner) {}

    juce::String getScopeUID() const override;
    juce::Expression getSymbolValue (const juce::String& symbol) const override;

private:
    VorelPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelGlobalEvaluationScope)
};
