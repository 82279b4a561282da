/*
 * Matches received one-part MIDI messages against the registered modulators and merges each match
 * into the modulator's processor. Registration reads a modulator's message once and files it by
 * type and number or, for SysEx, by pattern. A received message takes the same split: SysEx tries
 * the cache and then the patterns of its length, other messages try the cache of their type and
 * then the number table. Caches and length buckets hold bare pointers into the maps, so removal
 * empties a map entry but leaves it in place, and clear drops everything together.
 */
#include "midi/VorelMidiInputComparatorSingle.h"
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiBytes.h"
#include <algorithm>

namespace
{
    // The channel (1-16) of a message's first part, from its status byte; 0 for one without.
    int channelOfParts (const juce::Array<VorelMidiMessagePart>& parts)
    {
        if (parts.isEmpty())
            return 0;

        const int status = parts.getReference (0).getStatus();
        // Status 0xb2 gives 2 + 1 = channel 3. A SysEx or clock part gives 0, the same list that
        // match uses for messages without a channel.
        return VorelMidiBytes::isChannelStatus (status) ? (status & 0x0f) + 1 : 0;
    }

    const juce::String ruleLine ("\n" + juce::String::repeatedString ("*", 77) + "\n");
}

VorelMidiInputComparatorSingle::VorelMidiInputComparatorSingle (VorelMidiInputOwner& panelToUse)
    : panel (panelToUse)
{
    juce::ignoreUnused (panel);
    // Needed before the first match: clear gives scratch the one part that prepareScratch writes
    // to.
    clear();
}

void VorelMidiInputComparatorSingle::NumberEntry::add (VorelModulator* modulator, int channel)
{
    all.add (modulator, channel);

    // A channel outside 0 to 16 still enters the full list but no channel list, so no message
    // could reach it.
    if (juce::isPositiveAndBelow (channel, numChannels))
        byChannel[(size_t) channel].add (modulator);
}

// The channel is not known here, so each of the 17 lists is searched. A modulator that was added
// twice is taken out in both places.
void VorelMidiInputComparatorSingle::NumberEntry::removeAllInstancesOf (VorelModulator* modulator)
{
    all.removeAllInstancesOf (modulator);

    for (auto& list : byChannel)
        list.removeAllInstancesOf (modulator);
}

// The result indexes both numberTables and numberCaches, so it must stay within 0 to 7.
int VorelMidiInputComparatorSingle::getTableIndex (int type) noexcept
{
    switch (type)
    {
        case (int) VorelMidiMessageType::CC:              return 0;
        case (int) VorelMidiMessageType::Aftertouch:      return 1;
        case (int) VorelMidiMessageType::PitchWheel:      return 2;
        case (int) VorelMidiMessageType::ProgramChange:   return 3;
        case (int) VorelMidiMessageType::NoteOn:          return 4;
        case (int) VorelMidiMessageType::NoteOff:         return 5;
        case (int) VorelMidiMessageType::ChannelPressure: return 6;
        default:                                          return 7;
    }
}

void VorelMidiInputComparatorSingle::clear()
{
    // Table, buckets and cache are emptied together: buckets and cache point into the table's
    // nodes, and a pointer left behind would dangle. The same holds for the number tables and
    // their caches.
    sysexTable.clear();
    sysexBySize.clear();
    sysexCache.fill ({});

    for (auto& table : numberTables)
        table.clear();

    for (auto& cache : numberCaches)
        cache.fill ({});

    // The scratch message holds one part, into which each received message is copied.
    auto& parts = scratch.getMidiMessageArray();
    parts.clearQuick();
    parts.add (VorelMidiMessagePart (juce::MidiMessage (0xf0, 0xf7, 0.0)));
}

void VorelMidiInputComparatorSingle::addModulator (VorelModulator* modulator)
{
    if (modulator == nullptr)
        return;

    const bool isStatic = modulator->isStatic();
    int type = (int) VorelMidiMessageType::None;
    int number = -1, channel = 0;
    VorelMidiPatternKey key;

    {
        // The processor's lock covers the reading of the message. Type, number, channel and key
        // are taken out as values, so the tables can be filled after the lock is released.
        const VorelReadWriteLock::ScopedReadLock sl (modulator->getProcessor().getLock());
        const auto* message = modulator->getMidiMessagePtr();

        // A static modulator keeps the type None and so lands in table 7, whatever its message is.
        if (! isStatic)
            type = (int) message->getType();

        // A message with no part, or with several, keeps the number -1.
        if (type == (int) VorelMidiMessageType::SysEx)
            key = VorelMidiPatternKey (message->getMidiPattern());
        else if (message->getMidiMessageArray().size() == 1)
            number = getMidiNumberFromMidi (message->getPart (0).getMidiMessage());

        channel = channelOfParts (message->getMidiMessageArray());
    }

    if (type == (int) VorelMidiMessageType::SysEx)
    {
        // Modulators with the same pattern share one entry; only a new key also needs a place in
        // the bucket of its length.
        auto [position, isNew] = sysexTable.try_emplace (key);

        if (isNew)
        {
            auto& bucket = sysexBySize[position->first.size()];
            // The lower bound keeps the bucket sorted by key, which decides the pattern that the
            // bucket search in matchSysex finds first. The stored addresses stay valid because
            // std::map does not move its nodes on later insertions.
            const auto at = std::lower_bound (bucket.begin(), bucket.end(), position->first,
                                              [] (const auto& item, const VorelMidiPatternKey& k) { return *item.first < k; });
            bucket.insert (at, { &position->first, &position->second });
        }

        position->second.add (modulator, channel);
        return;
    }

    // The first modulator of a number creates its entry here.
    numberTables[getTableIndex (type)][number].add (modulator, channel);
}

void VorelMidiInputComparatorSingle::removeModulator (VorelModulator* modulator)
{
    // Emptied entries stay in the maps, since erasing one would leave the buckets and caches
    // pointing at a destroyed node.
    for (auto& item : sysexTable)
        item.second.removeAllInstancesOf (modulator);

    for (auto& table : numberTables)
        for (auto& item : table)
            item.second.removeAllInstancesOf (modulator);
}

void VorelMidiInputComparatorSingle::prepareScratch (const juce::MidiMessage& message)
{
    scratch.getMidiMessageArray().getReference (0).setMidiMessage (message);
}

void VorelMidiInputComparatorSingle::mergeInto (VorelMidiMatchEntry& entry, const juce::MidiMessage& message,
                                                int channel, bool& prepared, bool anyChannel, bool& mergedAny)
{
    for (int i = 0; i < entry.modulators.size(); ++i)
    {
        auto* modulator = entry.modulators.getUnchecked (i);

        // The channels run parallel to the modulators, index by index. With anyChannel set, as
        // matchSysex calls it, they are not looked at.
        if (! anyChannel && entry.channels.getUnchecked (i) != channel)
            continue;

        // The copy waits for the first modulator that takes the message and is made once per
        // received message, because the caller carries the flag from one call to the next.
        if (! prepared)
        {
            prepareScratch (message);
            prepared = true;
        }

        modulator->getProcessor().mergeMidiData (scratch, changedByMidiIn);
        mergedAny = true;
    }
}

void VorelMidiInputComparatorSingle::mergeInto (NumberEntry& entry, const juce::MidiMessage& message, int channel,
                                                bool& prepared, bool& mergedAny)
{
    if (! juce::isPositiveAndBelow (channel, NumberEntry::numChannels))
        return;

    const auto& list = entry.byChannel[(size_t) channel];

    for (int i = 0; i < list.size(); ++i)
    {
        if (! prepared)
        {
            prepareScratch (message);
            prepared = true;
        }

        list.getUnchecked (i)->getProcessor().mergeMidiData (scratch, changedByMidiIn);
        mergedAny = true;
    }
}

// Puts an entry at the front of its type's cache. A number that is already cached swaps places
// with the front slot; a new one shifts the slots back by one, and the last of the 32 drops out.
void VorelMidiInputComparatorSingle::promote (std::array<NumberSlot, cacheSize>& cache, NumberEntry* entry,
                                              int number)
{
    for (int i = 0; i < cacheSize; ++i)
    {
        // Unused slots carry number 0 with a null entry, so the null test keeps them from passing
        // for a cached number 0.
        if (cache[(size_t) i].entry != nullptr && cache[(size_t) i].number == number)
        {
            if (i > 0)
                std::swap (cache[0], cache[(size_t) i]);

            return;
        }
    }

    // The two ranges overlap, so the move runs from the end; going forwards would overwrite slots
    // before they had been moved.
    std::move_backward (cache.begin(), cache.end() - 1, cache.end());
    cache[0] = { entry, number };
}

bool VorelMidiInputComparatorSingle::matchSysex (const juce::MidiMessage& message)
{
    const auto* data = message.getRawData();
    const int size = message.getRawDataSize();
    bool prepared = false, merged = false;

    for (auto& slot : sysexCache)
    {
        if (slot.key != nullptr && slot.key->matches (data, size))
        {
            // SysEx goes to the modulators of the matching pattern without a channel test, hence
            // the 0 and the true.
            mergeInto (*slot.entry, message, 0, prepared, true, merged);
            return true;
        }
    }

    // Only patterns of the message's length can match; within a length, the first in key order wins.
    const auto bucket = sysexBySize.find (size);

    if (bucket == sysexBySize.end())
        return false;

    for (const auto& [key, entry] : bucket->second)
    {
        if (key->matches (data, size))
        {
            mergeInto (*entry, message, 0, prepared, true, merged);
            promotePatternSlot (sysexCache, entry, key);
            return true;
        }
    }

    return false;
}

void VorelMidiInputComparatorSingle::match (const juce::MidiMessage& message)
{
    const int type = (int) getMidiMessageTypeFromMidi (message);

    if (type == (int) VorelMidiMessageType::SysEx)
    {
        matchSysex (message);
        return;
    }

    const int status = VorelMidiBytes::statusOf (message);
    // A message without a channel gets 0 and meets the modulators whose first part has none
    // either.
    const int channel = VorelMidiBytes::isChannelStatus (status) ? (status & 0x0f) + 1 : 0;
    const int number = getMidiNumberFromMidi (message);
    const int tableIndex = getTableIndex (type);
    auto& cache = numberCaches[tableIndex];
    bool prepared = false, merged = false;

    for (auto& slot : cache)
    {
        if (slot.number != number)
            break;

        // Passes over unused slots, which also carry number 0, and over entries whose modulators
        // have all been removed.
        if (slot.entry == nullptr || slot.entry->all.modulators.isEmpty())
            continue;

        mergeInto (*slot.entry, message, channel, prepared, merged);

        if (merged)
            return;

        break;
    }

    auto& table = numberTables[tableIndex];
    const auto found = table.find (number);

    if (found == table.end())
        return;

    mergeInto (found->second, message, channel, prepared, merged);

    // Only an entry with a modulator on this channel earns the front slot. Its address can be kept
    // because map nodes stay where they are.
    if (merged)
        promote (cache, &found->second, number);
}

juce::String VorelMidiInputComparatorSingle::dumpTables() const
{
    juce::String text;

    // Types without a table of their own share table 7, so its content is printed once for each of
    // them.
    for (int type = 0; type <= 14; ++type)
    {
        const auto& table = numberTables[getTableIndex (type)];

        if (table.empty())
            continue;

        text << ruleLine << "\t\tMAP type: " << midiMessageTypeToString (type) << ", size=" << (int) table.size() << ruleLine;

        for (const auto& [number, entry] : table)
        {
            text << "\n\tindex=" << number << " targets=" << entry.all.modulators.size();

            for (auto* modulator : entry.all.modulators)
                text << "\n\t\ttarget=" << modulator->getName();
        }

        text << ruleLine << "\n";
    }

    text << ruleLine << "\t\tMAP SysEx " << "size=" << (int) sysexTable.size() << ruleLine;

    for (const auto& [key, entry] : sysexTable)
    {
        text << "\n\tindex=" << key.toString() << " targets=" << entry.modulators.size();

        for (auto* modulator : entry.modulators)
            text << "\n\t\ttarget=" << modulator->getName();
    }

    text << ruleLine << "\n";
    return text;
}
