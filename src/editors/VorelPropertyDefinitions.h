#pragma once

#include "core/VorelFramework.h"

// The property metadata of the editors: the property identifiers with their types and choices, and
// the MIDI vendor list, parsed once from the built-in data. Message thread.
class VorelPropertyDefinitions
{
public:
    VorelPropertyDefinitions();
    ~VorelPropertyDefinitions();

    // The parsed metadata; invalid trees when the built-in entries are missing or do not parse.
    juce::ValueTree getIdentifierDefinitions() const    { return identifierDefinitions; }
    juce::ValueTree getMidiVendors() const              { return midiVendors; }

private:
    juce::ValueTree identifierDefinitions;
    juce::ValueTree midiVendors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelPropertyDefinitions)
};
