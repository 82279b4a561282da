#pragma once

#include "core/VorelFramework.h"

class VorelPanel;

// The expression scope "panel": panel.name reads the value of the panel's modulator of that name
// (0 when there is none). Holds no state of its own; any thread.
class VorelPanelEvaluationScope : public juce::Expression::Scope
{
public:
    explicit VorelPanelEvaluationScope (VorelPanel& owner) : owner (owner) {}

    juce::String getScopeUID() const override;
    juce::Expression getSymbolValue (const juce::String& symbol) const override;

private:
    VorelPanel& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPanelEvaluationScope)
};
