/*
 * Loads the overrides file into memory and decodes it to a tree, with each failed check giving an
 * invalid tree.
 */
#include "application/VorelOverridesFile.h"
#include "core/VorelPanelFileFormat.h"

juce::ValueTree VorelOverridesFile::read (const juce::File& file)
{
    if (! file.existsAsFile() || file.getSize() > maxFileBytes)
        return {};

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return {};

    return parse (data.getData(), data.getSize());
}

juce::ValueTree VorelOverridesFile::parse (const void* data, size_t size)
{
    // Repeated for direct callers; exactly 1048576 bytes still passes.
    if (data == nullptr || size == 0 || size > (size_t) maxFileBytes)
        return {};

    return VorelPanelFileFormat::decodeXml (data, size, false);
}
