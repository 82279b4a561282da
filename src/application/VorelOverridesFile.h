#pragma once

#include "core/VorelFramework.h"

// The overrides file beside the module: a small XML settings document that a user or an installer
// puts there. It is outside input and is read with the checked reader of panel files (well-formed
// UTF-8, bounded nesting, no DTD, no instructions inside elements, binary attributes whose count the
// text holds), within a size cap. Stateless; any thread.
class VorelOverridesFile
{
public:
    // A settings document, not a panel: anything larger is not one.
    static constexpr juce::int64 maxFileBytes = 1024 * 1024;

    // The tree of the file's document element; invalid when the file is missing, too large or refused.
    static juce::ValueTree read (const juce::File& file);

    // The same from the bytes of a file.
    static juce::ValueTree parse (const void* data, size_t size);
};
