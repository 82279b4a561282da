/*
 * Reads the state the program left in its settings file under the home folder, as a value tree,
 * and looks up panels and modulator values in it by name.
 */
#include "support/StoredProgramState.h"

namespace VorelTest
{
    juce::ValueTree storedProgramState (const juce::File& home)
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsBinary;
        juce::PropertiesFile settings (home.getChildFile (".config/Vorel/Vorel.settings"), options);

        // A missing file or key gives empty text, which does not parse, so the result is an
        // invalid tree; the lookups below find nothing in it.
        if (auto xml = juce::parseXML (settings.getValue ("VOREL_FILTER_STATE")))
            return juce::ValueTree::fromXml (*xml);

        return {};
    }

    juce::ValueTree findStoredPanel (const juce::ValueTree& state, const juce::String& name)
    {
        if (state.hasType ("panel") && state.getProperty ("name").toString() == name)
            return state;

        // Depth first, so the first match in tree order wins.
        for (const auto& child : state)
            if (auto found = findStoredPanel (child, name); found.isValid())
                return found;

        return {};
    }

    int storedModulatorValue (const juce::ValueTree& panel, const juce::String& name)
    {
        // Looks at direct children only; one without a modulatorValue gives 0, not -1.
        for (const auto& child : panel)
            if (child.getProperty ("name").toString() == name)
                return (int) child.getProperty ("modulatorValue");

        return -1;
    }
}
