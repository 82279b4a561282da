#pragma once

#include "core/VorelFramework.h"

// Colours each log line by the level tag it begins with ("[ERROR   ]"): token types 0 to 9 are the
// log levels, 10 a bracketed tag that names no level. A whole line is one token. Message thread.
class VorelLogViewerTokeniser : public juce::CodeTokeniser
{
public:
    enum { unknownTag = 10 };

    int readNextToken (juce::CodeDocument::Iterator& source) override;
    juce::CodeEditorComponent::ColourScheme getDefaultColourScheme() override;
};
