#include "panel/VorelPanel.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"

// The panel's global variables: an integer array shared by scripts, expressions and SysEx formulas,
// saved as the colon-separated property panelGlobalVariables.

// Numbers beyond the 32-bit range saturate instead of wrapping, so no text can overflow.
int VorelPanel::parseLeadingInt (const juce::String& token)
{
    auto p = token.getCharPointer();

    while (p.isWhitespace())
        ++p;

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    juce::int64 magnitude = 0;
    const juce::int64 limit = (juce::int64) std::numeric_limits<int>::max() + 1;

    while (p.isDigit())
    {
        magnitude = juce::jmin (limit, magnitude * 10 + (juce::int64) (*p - '0'));
        ++p;
    }

    const auto value = negative ? -magnitude : magnitude;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(), value);
}

juce::Array<int> VorelPanel::globalVariablesFromString (const juce::String& text)
{
    juce::StringArray tokens;
    tokens.addTokens (text, ":", "'\"");

    juce::Array<int> values;
    values.ensureStorageAllocated (tokens.size());

    for (const auto& token : tokens)
        values.add (parseLeadingInt (token));

    return values;
}

juce::String VorelPanel::globalVariablesToString (const juce::Array<int>& values)
{
    juce::StringArray texts;

    for (const auto value : values)
        texts.add (juce::String (value));

    return texts.joinIntoString (":");
}

void VorelPanel::setGlobalVariable (int index, int value)
{
    juce::Array<int> values;

    {
        const juce::ScopedLock sl (globalVariables.getLock());

        if (index < 0 || index >= globalVariables.size())
            return;

        globalVariables.set (index, value);
        values.addArray (globalVariables);
    }

    // The property carries the whole list, however long, so that storing it back keeps every element.
    setProperty (Ids::panelGlobalVariables, globalVariablesToString (values), true);

    if (auto* method = getBoundMethod (Ids::luaPanelGlobalChanged))
        getMethodManager()->call (method, index, value);
}

int VorelPanel::getGlobalVariable (int index) const
{
    const juce::ScopedLock sl (globalVariables.getLock());
    return index >= 0 && index < globalVariables.size() ? globalVariables.getUnchecked (index) : 0;
}

int VorelPanel::getNumGlobalVariables() const
{
    const juce::ScopedLock sl (globalVariables.getLock());
    return globalVariables.size();
}
