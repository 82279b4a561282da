/*
 * Each placeholder gets its own pass over the whole text, name first, then the component's texts,
 * then the processor's readings and the group.
 */
#include "midi/VorelModulatorNameFormat.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"

juce::String formatModulatorName (VorelModulator* modulator, const juce::String& pattern)
{
    if (modulator == nullptr)
        return {};

    auto text = pattern.replace ("%n", modulator->getName());

    // Without a component, %N and %s stay in the result as typed.
    if (auto* component = modulator->getModulatorComponent())
    {
        text = text.replace ("%N", component->getModulatorComponentProperty (Ids::componentVisibleName).toString());
        text = text.replace ("%s", component->getModulatorComponentText());
    }

    auto& processor = modulator->getProcessor();
    text = text.replace ("%v", juce::String (processor.getValue()));
    // Widening through uint32 keeps a negative value at eight digits: -1 gives ffffffff, 10 gives
    // a.
    text = text.replace ("%h", juce::String::toHexString ((juce::int64) (juce::uint32) processor.getValue()));
    text = text.replace ("%x", processor.getMidiMessageText());
    text = text.replace ("%g", modulator->getProperty (Ids::modulatorCustomNameGroup).toString());

    return text;
}
