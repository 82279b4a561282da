/*
 * Recognises modulators whose message consists of several MIDI messages in a row. Incoming
 * messages are joined byte by byte until their total length equals a registered size, and are then
 * compared with the cached patterns and after that with the patterns of that size. A match is
 * delivered to the modulators sharing the pattern and the collection starts again. Without one it
 * goes on growing until it reaches the largest registered size or a pause ends it.
 */
#include "midi/VorelMidiInputComparatorMulti.h"
#include "midi/VorelMidiHelpers.h"
#include "midi/VorelModulator.h"
#include "midi/VorelMidiInputOwner.h"
#include <algorithm>

namespace
{
    double frameworkClock()
    {
        return juce::Time::getMillisecondCounterHiRes();
    }

    const juce::String ruleLine ("\n" + juce::String::repeatedString ("*", 77) + "\n");
    const juce::String frameLine ("\n*" + juce::String::repeatedString (" ", 75) + "*\n");
}

VorelMidiInputComparatorMulti::VorelMidiInputComparatorMulti (VorelMidiInputOwner& panelToUse)
    : panel (panelToUse), clock (frameworkClock)
{
    clear();
}

void VorelMidiInputComparatorMulti::clear()
{
    typeFlags.clearQuick();

    for (int i = 0; i < 15; ++i)
        typeFlags.add (false);

    // The cache slots and the size buckets hold pointers into patternTable, so all three must be
    // emptied together.
    patternCache.fill ({});
    patternTable.clear();
    patternsBySize.clear();
    emptyCollected();
    sizes.clearQuick();
}

void VorelMidiInputComparatorMulti::emptyCollected()
{
    collected.clear();
    collectedBytes.reset();
}

void VorelMidiInputComparatorMulti::addModulator (VorelModulator* modulator)
{
    if (modulator == nullptr)
        return;

    VorelMidiPatternKey key;
    int total = 0;

    {
        const VorelReadWriteLock::ScopedReadLock sl (modulator->getProcessor().getLock());
        const auto* message = modulator->getMidiMessagePtr();

        for (const auto& part : message->getMidiMessageArray())
        {
            const int type = (int) getMidiMessageTypeFromMidi (part.getMidiMessage());

            // Type numbers above the 15 prepared flags extend the list instead of being lost.
            while (typeFlags.size() <= type)
                typeFlags.add (false);

            typeFlags.set (type, true);
        }

        total = message->getSize();
        key = VorelMidiPatternKey (message->getMidiPattern());
    }

    // The list stays sorted so that reset can take its last item as the largest size.
    sizes.addUsingDefaultSort (total);

    // Going backwards keeps the indexes still to visit valid after a removal: 6, 6, 9 becomes 6,
    // 9.
    for (int i = sizes.size(); --i > 0;)
        if (sizes.getUnchecked (i) == sizes.getUnchecked (i - 1))
            sizes.remove (i);

    // Modulators with an equal pattern share one entry, and a single match then reaches them all.
    auto [position, isNew] = patternTable.try_emplace (key);

    if (isNew)
    {
        auto& bucket = patternsBySize[position->first.size()];
        const auto at = std::lower_bound (bucket.begin(), bucket.end(), position->first,
                                          [] (const auto& item, const VorelMidiPatternKey& k) { return *item.first < k; });
        // The bucket stores addresses of the table's key and entry, so the table must not move its
        // elements while they are in use.
        bucket.insert (at, { &position->first, &position->second });
    }

    position->second.add (modulator, 0);
}

void VorelMidiInputComparatorMulti::removeModulator (VorelModulator* modulator)
{
    // Only the modulator leaves its entries. Keys, sizes and type flags stay until clear, which
    // keeps the pointers in the cache and the buckets valid.
    for (auto& item : patternTable)
        item.second.removeAllInstancesOf (modulator);
}

void VorelMidiInputComparatorMulti::reset (bool matched)
{
    // With sizes 6 and 9, an unmatched 6 bytes are kept because they may still grow to 9. At 9
    // bytes or more nothing longer can match, so they are dropped.
    if (matched || sizes.isEmpty() || (int) collectedBytes.getSize() >= sizes.getLast())
        emptyCollected();
}

void VorelMidiInputComparatorMulti::deliver (VorelMidiMatchEntry& entry)
{
    for (int i = 0; i < entry.modulators.size(); ++i)
    {
        entry.modulators.getUnchecked (i)->getProcessor().mergeMidiData (collected, changedByMidiIn);
        // The panel gets the collected message once per modulator, not once per match.
        panel.queueMatchedMultiMessage (collected);
    }
}

void VorelMidiInputComparatorMulti::match (const juce::MidiMessage& message)
{
    if (sizes.isEmpty())
    {
        if (collectedBytes.getSize() > 0)
            emptyCollected();

        return;
    }

    // What a 200 ms timer after the previous message would have done.
    const double now = clock();

    // The limit applies to the gap between two messages, so a long sequence may take more than 200
    // ms in total.
    if (collectedBytes.getSize() > 0 && now - lastMessageTime > collectMilliseconds)
        emptyCollected();

    // Set before the type check, so a message that is then ignored also restarts the wait.
    lastMessageTime = now;

    const int type = (int) getMidiMessageTypeFromMidi (message);

    if (! juce::isPositiveAndBelow (type, typeFlags.size()) || ! typeFlags.getUnchecked (type))
    {
        // The message is left out, but a shorter collection survives: a clock tick between two CC
        // parts does not break them up when no modulator uses clocks.
        reset (false);
        return;
    }

    collected.addMidiMessage (message);
    collectedBytes.append (message.getRawData(), (size_t) message.getRawDataSize());
    const int n = (int) collectedBytes.getSize();

    // With 6 as the only size, a first 3-byte CC waits here for the second.
    if (! sizes.contains (n))
    {
        reset (false);
        return;
    }

    const auto* data = static_cast<const juce::uint8*> (collectedBytes.getData());

    // Patterns that matched before are tried first, which can spare the search through the bucket.
    // A null key marks an unused slot.
    for (auto& slot : patternCache)
    {
        if (slot.key != nullptr && slot.key->matches (data, n))
        {
            deliver (*slot.entry);
            reset (true);
            return;
        }
    }

    const auto bucket = patternsBySize.find (n);

    if (bucket != patternsBySize.end())
    {
        // The first matching key in sorted order wins, and other patterns that would fit the same
        // bytes are not delivered.
        for (const auto& [key, entry] : bucket->second)
        {
            if (key->matches (data, n))
            {
                deliver (*entry);
                promotePatternSlot (patternCache, entry, key);
                reset (true);
                return;
            }
        }
    }

    reset (false);
}

juce::String VorelMidiInputComparatorMulti::dumpTables() const
{
    juce::String text;
    text << ruleLine << "\t\tMAP Multi " << "size=" << (int) patternTable.size() << ruleLine << frameLine;

    for (const auto& [key, entry] : patternTable)
    {
        text << "\n*\t" << key.toString();

        for (auto* modulator : entry.modulators)
            text << "\n*\t\t" << modulator->getName();
    }

    text << frameLine << ruleLine << "\n";
    return text;
}
