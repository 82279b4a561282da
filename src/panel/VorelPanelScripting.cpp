/*
 * Finds a panel's modulators by name, property or pattern, and packs their values into bytes and
 * back. The array searches walk fetchModulator from 0 until it gives null and add one entry per
 * modulator, null for a mismatch, so a position in the array is also the modulator's index. The
 * single lookups by property take the first match or the owner's fallback modulator, which
 * setModulatorValuesFromData relies on to skip indices nobody has. Packing and unpacking both read
 * a property as the value's index and store the low byte first.
 */
#include "panel/VorelPanel.h"
#include "core/VorelLog.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiMessage.h"
#include "midi/VorelMidiHelpers.h"
#include "components/VorelComponent.h"
#include "components/VorelSlider.h"
#include "core/VorelIds.h"

// What scripts reach through the panel beyond the registry: lookups by property or wildcard and the
// conversion between modulator values and byte blocks used to build and parse SysEx dumps.
// Message thread.

void VorelPanel::sendMidiMessageNow (const VorelMidiMessage& message)
{
    juce::MidiBuffer buffer;
    // The parts share one buffer, so they go out in a single sendMidi call.
    addMidiMessagePartsToBuffer (buffer, message);
    sendMidi (buffer, 0.0);
}

// A name that finds no modulator gives null; the fallback modulator is not used here, so callers
// have to check.
VorelComponent* VorelPanel::getComponent (const juce::String& modulatorName) const
{
    if (auto* modulator = getModulatorByName (modulatorName))
        return modulator->getComponent();

    return nullptr;
}

VorelSlider* VorelPanel::getSliderComponent (const juce::String& modulatorName) const
{
    // The cast passes null through, so an unknown name and a component of another kind both give
    // null.
    return dynamic_cast<VorelSlider*> (getComponent (modulatorName));
}

VorelModulator* VorelPanel::getModulatorWithProperty (const juce::String& property, int value) const
{
    // Only a warning: the search still runs with the long name.
    if (property.length() > 512)
        VorelLog::log ("VorelPanel::getModulatorWithProperty looks like the propertyName is longer then 512 bytes, "
                       "that might indicate a bad call", VorelLogLevel::Warn);

    // An Identifier must not be made from empty text, so an empty property is searched for as "-".
    const auto found = getModulatorsWithProperty (juce::Identifier (property.isEmpty() ? "-" : property), value);
    // When several modulators carry the value, the first one found wins. The array is local, but
    // it holds only pointers, so the result outlives it.
    return found.isEmpty() ? &owner.getFallbackModulator() : found.getFirst();
}

VorelModulator* VorelPanel::getModulatorWithProperty (const juce::String& property, const juce::String& value) const
{
    if (property.length() > 512 || value.length() > 512)
        VorelLog::log ("VorelPanel::getModulatorWithProperty looks like the propertyName or the propertyValue are "
                       "longer then 512 bytes, that might indicate a bad call", VorelLogLevel::Warn);

    const auto found = getModulatorsWithProperty (juce::Identifier (property.isEmpty() ? "-" : property), value);
    return found.isEmpty() ? &owner.getFallbackModulator() : found.getFirst();
}

juce::Array<VorelModulator*> VorelPanel::getModulatorsWithPropertyText (const juce::String& property,
                                                                        const juce::String& value) const
{
    juce::Array<VorelModulator*> entries;

    // No property gives an array without entries, unlike a search without matches, which gives one
    // null per modulator.
    if (property.isEmpty())
        return entries;

    // Made once before the loop, since making an Identifier looks its text up in a shared pool.
    const juce::Identifier name (property);

    // Compared as text, exactly and with case, so a property holding the number 5 matches "5". A
    // property that reads as void has empty text and so matches an empty value.
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        entries.add (modulator->getProperty (name).toString() == value ? modulator : nullptr);

    return entries;
}

juce::Array<VorelModulator*> VorelPanel::getModulatorsWildcard (const juce::String& wildcard, const juce::String& property,
                                                                bool ignoreCase) const
{
    juce::Array<VorelModulator*> entries;

    if (property.isEmpty())
        return entries;

    const juce::Identifier name (property);

    // The pattern has to cover the whole text, with * for any run of characters and ? for one:
    // "osc*" matches "osc1-level" but not "my-osc1".
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        entries.add (modulator->getProperty (name).toString().matchesWildcard (wildcard, ignoreCase) ? modulator : nullptr);

    return entries;
}

juce::Array<VorelModulator*> VorelPanel::getModulatorsWildcard (const juce::String& wildcard, bool ignoreCase) const
{
    juce::Array<VorelModulator*> entries;

    // Matches the modulator's name, so there is no property to check and the array has an entry
    // for each modulator the loop reaches.
    for (int i = 0; auto* modulator = fetchModulator (i); ++i)
        entries.add (modulator->getName().matchesWildcard (wildcard, ignoreCase) ? modulator : nullptr);

    return entries;
}

namespace
{
    // The most bytes a value takes: values are 32-bit, so further bytes would only ever be zero.
    constexpr int maxBytesPerValue = 4;

    // Modulator values placed at bytesPerValue times their index, least significant byte first;
    // the block then loses one byte per modulator left out, keeping its first bytes.
    juce::MemoryBlock valuesAsData (const VorelPanel& panel, const juce::String& property, int bytesPerValue,
                                    bool useValueMap, int startIndex, int endIndex, bool useRange)
    {
        // A width below 1 has to stop here, before it is turned into an unsigned block size.
        if (bytesPerValue < 1 || property.isEmpty())
            return {};

        // The limit also keeps the shift below at 24 bits or less; shifting a 32-bit value by 32
        // or more is undefined.
        bytesPerValue = juce::jmin (bytesPerValue, maxBytesPerValue);
        const juce::Identifier name (property);
        const int count = panel.getNumModulators();
        // Zero-filled, so an index that no modulator has reads as 0. The size follows the number
        // of modulators, not the highest index.
        juce::MemoryBlock block ((size_t) count * (size_t) bytesPerValue, true);
        int leftOut = 0;

        for (int i = 0; i < count; ++i)
        {
            auto* modulator = panel.getModulatorByIndex (i);
            const int index = (int) modulator->getProperty (name);

            // With a range, startIndex is included and endIndex is not; without one, only negative
            // indices are left out.
            if (useRange ? (index < startIndex || index >= endIndex) : index < 0)
            {
                ++leftOut;
                continue;
            }

            auto& processor = modulator->getProcessor();
            int value = processor.getValue();

            // The mapped value replaces the raw one before it is split into bytes;
            // setModulatorValuesFromData goes the other way with getIndexForMappedValue.
            if (useValueMap)
                value = processor.getMappedValue (value);

            // Computed in 64 bits, as a large index times the width can overflow an int.
            const auto offset = (juce::int64) index * bytesPerValue;

            // Value 300 (0x12C) at index 3 with two bytes puts 0x2C at byte 6 and 0x01 at byte 7.
            // Bytes past the end are dropped: ten modulators make 20 bytes, so index 10 would
            // start at 20 and is not written. The unsigned cast makes negative values shift as
            // plain bit patterns.
            for (int b = 0; b < bytesPerValue; ++b)
                if (offset + b < (juce::int64) block.getSize())
                    block[(size_t) (offset + b)] = (char) ((juce::uint32) value >> (8 * b));
        }

        block.setSize ((size_t) juce::jmax (0, (int) block.getSize() - leftOut));
        return block;
    }
}

juce::MemoryBlock VorelPanel::getModulatorValuesAsData (const juce::String& property, VorelByteEncoding,
                                                        int bytesPerValue, bool useValueMap) const
{
    // The two zeros are not read, because the last argument turns the range off.
    return valuesAsData (*this, property, bytesPerValue, useValueMap, 0, 0, false);
}

juce::MemoryBlock VorelPanel::getModulatorValuesAsData (const juce::ValueTree&, const juce::String& property,
                                                        VorelByteEncoding encoding, int bytesPerValue, bool useValueMap) const
{
    return getModulatorValuesAsData (property, encoding, bytesPerValue, useValueMap);
}

juce::MemoryBlock VorelPanel::getModulatorValuesAsData (const juce::String& property, VorelByteEncoding, int startIndex,
                                                        int endIndex, int bytesPerValue, bool useValueMap) const
{
    return valuesAsData (*this, property, bytesPerValue, useValueMap, startIndex, endIndex, true);
}

// Here startIndex is the index that the first bytes of data belong to, not an offset into data.
void VorelPanel::setModulatorValuesFromData (const juce::MemoryBlock& data, const juce::String& property, VorelByteEncoding,
                                             int startIndex, int bytesPerValue, bool useValueMap)
{
    if (bytesPerValue < 1 || property.isEmpty())
        return;

    // The same limit as in valuesAsData, so both directions step by the same number of bytes.
    bytesPerValue = juce::jmin (bytesPerValue, maxBytesPerValue);
    // Bytes at the end that don't fill a whole value are ignored: 7 bytes at width 2 give 3
    // values. An empty block gives 0, so its pointer is never read.
    const auto count = (int) (data.getSize() / (size_t) bytesPerValue);
    auto* bytes = static_cast<const juce::uint8*> (data.getData());

    for (int i = 0; i < count; ++i)
    {
        // With startIndex 10 and width 2, bytes 4 and 5 go to the modulator whose property is 12.
        // If several share an index, only the first found is set. Every value costs a new search
        // of the modulators.
        auto* modulator = getModulatorWithProperty (property, startIndex + i);

        // The fallback modulator means no modulator has this index; its bytes are passed over and
        // the following ones keep their places.
        if (modulator->isStatic() || modulator == &owner.getFallbackModulator())
            continue;

        juce::uint32 v = 0;

        // Reverses the packing: 0x2C, 0x01 gives 300. Each byte is widened to unsigned first, as a
        // shift by 24 could otherwise reach the sign bit of an int.
        for (int b = 0; b < bytesPerValue; ++b)
            v |= (juce::uint32) bytes[(size_t) i * (size_t) bytesPerValue + (size_t) b] << (8 * b);

        auto& processor = modulator->getProcessor();
        int value = (int) v;

        // Has to come before the comparison below, which is made against the processor's unmapped
        // value.
        if (useValueMap)
            value = processor.getIndexForMappedValue (value);

        // Muted: a dump sets the values the device already has, so nothing goes back out.
        if (value != processor.getValue())
            processor.setValue (value, changedByLua, false, true);
    }
}
