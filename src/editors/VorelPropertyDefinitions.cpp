#include "editors/VorelPropertyDefinitions.h"
#include "resources/VorelBuiltInData.h"

static juce::ValueTree parseBuiltInTree (const char* entryName)
{
    int size = 0;
    const char* data = getBuiltInData (entryName, size);

    if (data == nullptr || size <= 0)
        return {};

    if (auto xml = juce::parseXML (juce::String::fromUTF8 (data, size)))
        return juce::ValueTree::fromXml (*xml);

    return {};
}

VorelPropertyDefinitions::VorelPropertyDefinitions()
    : identifierDefinitions (parseBuiltInTree ("VorelIDs_xml")),
      midiVendors (parseBuiltInTree ("VorelMIDIVendors_xml"))
{
}

VorelPropertyDefinitions::~VorelPropertyDefinitions() = default;
