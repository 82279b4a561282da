#pragma once

#include "midi/VorelMidiPatternKey.h"
#include "midi/VorelMidiMessage.h"
#include <array>
#include <map>

class VorelMidiInputOwner;
class VorelModulator;

// The half of the input matching for modulators of the type Multi, whose message is a list of
// messages received one after the other (an NRPN, say). Consecutive messages of the types that the
// registered lists use are collected; when the collection has the byte count of a registered list,
// it is compared with the lists' patterns. A collection is dropped 200 ms after its last message,
// measured on the clock at the next message, so no timer is shared with the message thread.
// Owned by one comparator; every operation runs under its input thread's lock.
class VorelMidiInputComparatorMulti
{
public:
    static constexpr int cacheSize = 32;
    static constexpr double collectMilliseconds = 200.0;

    explicit VorelMidiInputComparatorMulti (VorelMidiInputOwner& panel);

    void addModulator (VorelModulator* modulator);
    void removeModulator (VorelModulator* modulator);
    void match (const juce::MidiMessage& message);
    void clear();
    juce::String dumpTables() const;

    // The clock (milliseconds) that measures the pause between messages.
    using Clock = double (*)();
    void setClock (Clock newClock)                      { clock = newClock; }

    // The byte count of what has been collected so far.
    int getCollectedSize() const                        { return (int) collectedBytes.getSize(); }

private:
    void reset (bool matched);
    void emptyCollected();
    void deliver (VorelMidiMatchEntry& entry);

    VorelMidiInputOwner& panel;
    std::map<VorelMidiPatternKey, VorelMidiMatchEntry> patternTable;
    std::map<int, std::vector<std::pair<const VorelMidiPatternKey*, VorelMidiMatchEntry*>>> patternsBySize;
    VorelMidiMessage collected;
    juce::MemoryBlock collectedBytes;
    juce::Array<bool> typeFlags;
    juce::Array<int> sizes;                             // ascending, distinct
    std::array<VorelMidiPatternSlot, cacheSize> patternCache;
    Clock clock;
    double lastMessageTime = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMidiInputComparatorMulti)
};
