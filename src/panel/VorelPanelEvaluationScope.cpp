/*
 * Looks the symbol up among the panel's modulators at each evaluation and yields the unmapped
 * value; an unknown name evaluates instead of raising an error.
 */
#include "panel/VorelPanelEvaluationScope.h"
#include "panel/VorelPanel.h"
#include "midi/VorelModulator.h"

juce::String VorelPanelEvaluationScope::getScopeUID() const
{
    return "panel";
}

juce::Expression VorelPanelEvaluationScope::getSymbolValue (const juce::String& symbol) const
{
    if (auto* modulator = owner.getModulatorByName (symbol))
        return juce::Expression ((double) modulator->getValueNonMapped());

    return juce::Expression (0.0);
}
