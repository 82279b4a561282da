#pragma once

#include <juce_core/juce_core.h>
#include <map>

// Numbered data slots carried by an executable or shared library: the payloads one after another,
// then an index and a fixed trailer, all appended past the end of what the loader maps, so the
// module runs unchanged. A file read here is outside input: every offset and size is checked against
// the file, the trailer, the index and each payload carry a checksum, and a trailer or index that
// does not add up reads as a module without slots.
//
// Layout (little-endian), at the end of the file:
//   payloads | index: count x { id u32, checksum u32, offset u64, size u64, reserved u64 }
//            | trailer: { "VORSLOTS", version u32, count u32, module size u64,
//                         index checksum u32, trailer checksum u32 }
// Offsets count from the end of the module bytes (module size).
//
// Used by the native layer and by the build tool that embeds a panel into a built module; only
// needs the framework's core module. Any thread: each call opens the files itself.
class VorelModuleSlots
{
public:
    enum class ReadStatus
    {
        found,              // the block holds the payload
        moduleUnreadable,   // the file does not exist or cannot be opened
        absent,             // the module carries no such slot (or no valid slot table)
        corrupt             // the slot is listed but its bytes fail their checksum or cannot be read
    };

    static constexpr int maxSlots = 16;
    static constexpr juce::int64 maxSlotSize = (juce::int64) 1 << 30;
    static constexpr int trailerSize = 32;
    static constexpr int indexEntrySize = 32;

    // Reads one slot into the block (emptied first, and left empty unless found).
    static ReadStatus readSlot (const juce::File& module, int slotId, juce::MemoryBlock& data);

    // The identifiers of the slots the module carries, ascending; empty when it carries none.
    static juce::Array<int> getSlotIds (const juce::File& module);

    // The number of bytes before the slots: the whole file when it carries none; -1 when unreadable.
    static juce::int64 getModuleSize (const juce::File& module);

    // Makes target the module bytes of source with source's slots, each given slot added or
    // replacing the one of the same id. The new file is written beside the target and moved over it
    // at the end, so the target is either the complete new file or left as it was; it takes the
    // source's permission bits (an executable stays executable). Source and target may be the same
    // file. Slot ids must be positive, at most maxSlots slots of at most maxSlotSize bytes each.
    static juce::Result writeSlots (const juce::File& source, const juce::File& target,
                                    const std::map<int, juce::MemoryBlock>& slots);

    // CRC-32 (the zlib polynomial), continued from previous.
    static juce::uint32 checksum (const void* data, size_t size, juce::uint32 previous = 0) noexcept;
};
