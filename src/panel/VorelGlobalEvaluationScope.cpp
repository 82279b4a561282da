/*
 * Looks up a global variable for an expression, under the variables' own lock because other
 * threads may change them meanwhile.
 */
#include "panel/VorelGlobalEvaluationScope.h"
#include "panel/VorelPanel.h"

juce::String VorelGlobalEvaluationScope::getScopeUID() const
{
    return "global";
}

juce::Expression VorelGlobalEvaluationScope::getSymbolValue (const juce::String& symbol) const
{
    if (symbol.length() < 2)
        return juce::Expression (0.0);

    const auto first = symbol[0];

    if (first != 'k' && first != 'l' && first != 'm' && first != 'n')
        return juce::Expression (0.0);

    // Unsigned, so one test covers both ends: k10 gives 16, while kffffffff gives 4294967295,
    // which is past the end.
    const auto index = (juce::uint32) symbol.substring (1).getHexValue32();
    auto& variables = owner.getGlobalVariables();
    const juce::ScopedLock sl (variables.getLock());

    if (index < (juce::uint32) variables.size())
        return juce::Expression ((double) variables.getUnchecked ((int) index));

    return juce::Expression (0.0);
}
