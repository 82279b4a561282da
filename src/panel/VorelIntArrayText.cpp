/*
 * Both directions delegate the text format to the panel's own conversion functions.
 */
#include "panel/VorelIntArrayText.h"
#include "panel/VorelPanel.h"

VorelGlobalVariables stringToIntArray (const juce::String& text)
{
    VorelGlobalVariables result;
    result.addArray (VorelPanel::globalVariablesFromString (text));
    return result;
}

juce::String intArrayToString (const VorelGlobalVariables& values)
{
    // Copied so that the lock is not held while the text is built.
    juce::Array<int> copy;

    {
        const juce::ScopedLock sl (values.getLock());
        copy.addArray (values);
    }

    return VorelPanel::globalVariablesToString (copy);
}
