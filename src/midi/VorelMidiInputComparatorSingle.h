#pragma once

#include "midi/VorelMidiPatternKey.h"
#include "midi/VorelMidiMessage.h"
#include <array>
#include <map>

class VorelMidiInputOwner;
class VorelModulator;

// The half of the input matching for modulators whose message is one message: channel messages are
// looked up by type, number and the modulator's output channel, SysEx by its pattern. A
// most-recently-used cache of 32 entries per type sits in front of the tables.
// Owned by one comparator; every operation runs under its input thread's lock. Matching allocates
// nothing for channel messages.
class VorelMidiInputComparatorSingle
{
public:
    static constexpr int cacheSize = 32;

    explicit VorelMidiInputComparatorSingle (VorelMidiInputOwner& panel);

    void addModulator (VorelModulator* modulator);
    // Takes every registration of the modulator out of the tables (the caches follow them).
    void removeModulator (VorelModulator* modulator);
    void match (const juce::MidiMessage& message);
    void clear();
    juce::String dumpTables() const;

    // Which of the eight number tables a message type uses: CC, Aftertouch, PitchWheel,
    // ProgramChange, NoteOn, NoteOff, ChannelPressure, and 7 for every other type.
    static int getTableIndex (int type) noexcept;

private:
    // The modulators of one type and number: all of them in the order they came, and the same
    // per channel (0 for none, 1-16), so that a message meets only those of its own channel.
    struct NumberEntry
    {
        static constexpr int numChannels = 17;

        void add (VorelModulator* modulator, int channel);
        void removeAllInstancesOf (VorelModulator* modulator);

        VorelMidiMatchEntry all;
        std::array<juce::Array<VorelModulator*>, numChannels> byChannel;
    };

    struct NumberSlot
    {
        NumberEntry* entry = nullptr;
        int number = 0;
    };

    using SizeBucket = std::vector<std::pair<const VorelMidiPatternKey*, VorelMidiMatchEntry*>>;

    void mergeInto (VorelMidiMatchEntry& entry, const juce::MidiMessage& message, int channel, bool& prepared,
                    bool anyChannel, bool& mergedAny);
    void mergeInto (NumberEntry& entry, const juce::MidiMessage& message, int channel, bool& prepared, bool& mergedAny);
    void prepareScratch (const juce::MidiMessage& message);
    bool matchSysex (const juce::MidiMessage& message);
    void promote (std::array<NumberSlot, cacheSize>& cache, NumberEntry* entry, int number);

    VorelMidiInputOwner& panel;
    VorelMidiMessage scratch;
    std::map<VorelMidiPatternKey, VorelMidiMatchEntry> sysexTable;
    std::map<int, SizeBucket> sysexBySize;      // per pattern length, in key order
    std::array<VorelMidiPatternSlot, cacheSize> sysexCache;
    std::map<int, NumberEntry> numberTables[8];
    std::array<NumberSlot, cacheSize> numberCaches[8];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VorelMidiInputComparatorSingle)
};
