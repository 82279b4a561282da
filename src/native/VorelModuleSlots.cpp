/*
 * Reads and rebuilds the slot table at the end of a module file. Reading starts in readLayout,
 * which works backwards from the trailer to the index and gives either a fully checked layout or
 * the plain module; readPayload then fetches one slot's bytes. writeSlots uses the same two steps
 * to collect the slots it keeps, then writes module bytes, payloads, index and trailer to a
 * temporary file and renames that over the target. The functions share no state but the constant
 * checksum table.
 */
#include "native/VorelModuleSlots.h"

#include <sys/stat.h>
#include <array>
#include <limits>
#include <cstdio>
#include <cerrno>
#include <cstring>

namespace
{
    const char slotMagic[8] = { 'V', 'O', 'R', 'S', 'L', 'O', 'T', 'S' };
    // A trailer with another version number reads as a module without slots, so a change of layout
    // needs a new number here.
    constexpr juce::uint32 slotVersion = 1;

    struct Entry
    {
        juce::uint32 id = 0;
        juce::uint32 checksum = 0;
        juce::int64 offset = 0;     // from the end of the module bytes
        juce::int64 size = 0;
    };

    // What a file's trailer says, after every check; no entries when the file carries no valid table.
    struct Layout
    {
        juce::int64 moduleSize = 0;
        std::vector<Entry> entries;

        // The pointer goes into entries, so it holds only while the layout lives and its entries
        // are not added to. readLayout also uses this to detect duplicate ids.
        const Entry* find (int id) const
        {
            for (auto& e : entries)
                if ((int) e.id == id)
                    return &e;
            return nullptr;
        }
    };

    juce::uint32 readU32 (const juce::uint8* p) noexcept { return juce::ByteOrder::littleEndianInt (p); }
    juce::uint64 readU64 (const juce::uint8* p) noexcept { return juce::ByteOrder::littleEndianInt64 (p); }

    void writeU32 (juce::uint8* p, juce::uint32 v) noexcept
    {
        // The lowest byte goes first whatever the byte order of the machine: 0x0102 becomes 02 01
        // 00 00.
        for (int i = 0; i < 4; ++i)
            p[i] = (juce::uint8) (v >> (8 * i));
    }

    void writeU64 (juce::uint8* p, juce::uint64 v) noexcept
    {
        for (int i = 0; i < 8; ++i)
            p[i] = (juce::uint8) (v >> (8 * i));
    }

    bool readExactly (juce::FileInputStream& in, juce::int64 position, void* dest, size_t size)
    {
        if (! in.setPosition (position))
            return false;

        size_t done = 0;
        while (done < size)
        {
            // The stream's read takes an int count and may return fewer bytes than asked, so the
            // loop goes on from what arrived. 2.5 MiB takes at least three reads: 1, 1 and 0.5
            // MiB. An early end of file counts as failure.
            const auto chunk = (int) juce::jmin ((size_t) (1 << 20), size - done);
            const auto got = in.read (static_cast<char*> (dest) + done, chunk);
            if (got <= 0)
                return false;
            done += (size_t) got;
        }
        return true;
    }

    // Reads the slot table of an open file. Anything inconsistent gives the plain module layout.
    Layout readLayout (juce::FileInputStream& in)
    {
        // Returned by each check that fails: the whole file counts as module bytes and there are
        // no entries.
        Layout plain;
        plain.moduleSize = juce::jmax ((juce::int64) 0, in.getTotalLength());
        const auto fileSize = plain.moduleSize;

        if (fileSize < VorelModuleSlots::trailerSize)
            return plain;

        juce::uint8 trailer[VorelModuleSlots::trailerSize];
        if (! readExactly (in, fileSize - VorelModuleSlots::trailerSize, trailer, sizeof (trailer)))
            return plain;

        // The trailer's own checksum covers its first 28 bytes, so count and module size are used
        // only after it matches.
        if (std::memcmp (trailer, slotMagic, sizeof (slotMagic)) != 0
            || readU32 (trailer + 8) != slotVersion
            || readU32 (trailer + 28) != VorelModuleSlots::checksum (trailer, 28))
            return plain;

        const auto count = readU32 (trailer + 12);
        const auto moduleSize = readU64 (trailer + 16);
        if (count > (juce::uint32) VorelModuleSlots::maxSlots)
            return plain;

        const auto indexSize = (juce::int64) count * VorelModuleSlots::indexEntrySize;
        // With a 1000-byte module and slots of 10 and 20 bytes the file has 1000 + 30 + 64 + 32 =
        // 1126 bytes. The index then starts at 1126 - 32 - 64 = 1030, which leaves a payload area
        // of 30 bytes.
        const auto indexStart = fileSize - VorelModuleSlots::trailerSize - indexSize;
        // Compared as unsigned, so a module size beyond the signed range is refused here and the
        // casts below keep their value.
        if (indexStart < 0 || moduleSize > (juce::uint64) indexStart)
            return plain;

        const auto payloadArea = indexStart - (juce::int64) moduleSize;
        std::vector<juce::uint8> index ((size_t) indexSize);
        if (indexSize > 0 && ! readExactly (in, indexStart, index.data(), index.size()))
            return plain;

        // An index without entries passes with checksum 0, the value for no bytes.
        if (VorelModuleSlots::checksum (index.data(), index.size()) != readU32 (trailer + 24))
            return plain;

        Layout layout;
        layout.moduleSize = (juce::int64) moduleSize;

        for (juce::uint32 i = 0; i < count; ++i)
        {
            const auto* p = index.data() + (size_t) i * VorelModuleSlots::indexEntrySize;
            Entry e;
            e.id = readU32 (p);
            e.checksum = readU32 (p + 4);
            const auto offset = readU64 (p + 8);
            const auto size = readU64 (p + 16);

            // The size is compared with what remains after the offset instead of adding the two,
            // as the sum could wrap around; the offset test before it keeps the subtraction from
            // going below zero. In a 30-byte area, offset 10 allows at most 20 bytes. One bad
            // entry rejects the whole table, since the entries already collected are dropped with
            // the layout.
            if (e.id == 0 || e.id > (juce::uint32) std::numeric_limits<int>::max()
                || layout.find ((int) e.id) != nullptr
                || offset > (juce::uint64) payloadArea
                || size > (juce::uint64) payloadArea - offset
                || size > (juce::uint64) VorelModuleSlots::maxSlotSize)
                return plain;

            e.offset = (juce::int64) offset;
            e.size = (juce::int64) size;
            layout.entries.push_back (e);
        }

        return layout;
    }

    VorelModuleSlots::ReadStatus readPayload (juce::FileInputStream& in, const Layout& layout, const Entry& e,
                                              juce::MemoryBlock& data)
    {
        data.reset();

        // Read into a block of its own and swapped in only after the checksum matches, so the
        // caller's block stays empty on failure.
        juce::MemoryBlock bytes;
        if (e.size > 0)
        {
            bytes.setSize ((size_t) e.size, false);   // never more than the file holds
            if (! readExactly (in, layout.moduleSize + e.offset, bytes.getData(), bytes.getSize()))
                return VorelModuleSlots::ReadStatus::corrupt;
        }

        if (VorelModuleSlots::checksum (bytes.getData(), bytes.getSize()) != e.checksum)
            return VorelModuleSlots::ReadStatus::corrupt;

        data.swapWith (bytes);
        return VorelModuleSlots::ReadStatus::found;
    }

    juce::String describeError (int error)
    {
        return juce::String (std::strerror (error));
    }
}

juce::uint32 VorelModuleSlots::checksum (const void* data, size_t size, juce::uint32 previous) noexcept
{
    // Built by the first call; the language makes the initialisation of a local static
    // thread-safe, which callers on several threads rely on.
    static const auto table = []
    {
        std::array<juce::uint32, 256> t {};
        for (juce::uint32 n = 0; n < 256; ++n)
        {
            auto c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();

    // Inverting at both ends makes calls chain: the inversion here undoes the one at the end of
    // the previous call, so checksum (b, n, checksum (a, m)) equals the checksum of a followed by
    // b. With size 0 the data pointer is not touched and previous comes back unchanged.
    auto crc = previous ^ 0xffffffffu;
    const auto* p = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

VorelModuleSlots::ReadStatus VorelModuleSlots::readSlot (const juce::File& module, int slotId, juce::MemoryBlock& data)
{
    data.reset();

    if (! module.existsAsFile())
        return ReadStatus::moduleUnreadable;

    juce::FileInputStream in (module);
    if (! in.openedOk())
        return ReadStatus::moduleUnreadable;

    const auto layout = readLayout (in);
    const auto* entry = layout.find (slotId);
    if (entry == nullptr)
        return ReadStatus::absent;

    return readPayload (in, layout, *entry, data);
}

juce::Array<int> VorelModuleSlots::getSlotIds (const juce::File& module)
{
    juce::Array<int> ids;
    juce::FileInputStream in (module);
    // Payloads are not read here, so a listed id can still give corrupt in readSlot.
    if (module.existsAsFile() && in.openedOk())
        for (auto& e : readLayout (in).entries)
            ids.addUsingDefaultSort ((int) e.id);
    return ids;
}

juce::int64 VorelModuleSlots::getModuleSize (const juce::File& module)
{
    juce::FileInputStream in (module);
    if (! module.existsAsFile() || ! in.openedOk())
        return -1;
    return readLayout (in).moduleSize;
}

juce::Result VorelModuleSlots::writeSlots (const juce::File& source, const juce::File& target,
                                          const std::map<int, juce::MemoryBlock>& slots)
{
    // These limits mirror the checks in readLayout: a single entry outside them would make the
    // whole written table read as absent.
    for (auto& [id, block] : slots)
    {
        if (id <= 0)
            return juce::Result::fail ("slot id " + juce::String (id) + " is not positive");
        if ((juce::int64) block.getSize() > maxSlotSize)
            return juce::Result::fail ("slot " + juce::String (id) + " is larger than "
                                       + juce::String (maxSlotSize) + " bytes");
    }

    struct stat sourceStat {};
    if (! source.existsAsFile() || ::stat (source.getFullPathName().toRawUTF8(), &sourceStat) != 0)
        return juce::Result::fail ("can't read " + source.getFullPathName().quoted());

    // Everything that goes after the module bytes, in id order: the source's slots, overridden by the new ones.
    std::map<int, juce::MemoryBlock> merged;
    juce::int64 moduleSize = 0;
    {
        juce::FileInputStream in (source);
        if (! in.openedOk())
            return juce::Result::fail ("can't read " + source.getFullPathName().quoted());

        const auto layout = readLayout (in);
        moduleSize = layout.moduleSize;

        for (auto& e : layout.entries)
        {
            // A slot about to be replaced is not read, so damage to its old bytes does not matter.
            if (slots.count ((int) e.id) != 0)
                continue;

            juce::MemoryBlock kept;
            if (readPayload (in, layout, e, kept) == ReadStatus::found)   // a damaged slot is dropped
                merged[(int) e.id] = std::move (kept);
        }
    }

    // An empty block does not remove a slot: it is stored with size 0 and later reads as found.
    for (auto& [id, block] : slots)
        merged[id] = block;

    if ((int) merged.size() > maxSlots)
        return juce::Result::fail ("more than " + juce::String (maxSlots) + " slots");

    // Lies in the target's folder, so the rename stays within one file system. Its destructor
    // deletes the file on each early return.
    juce::TemporaryFile temp (target, juce::TemporaryFile::useHiddenFile);
    {
        juce::FileInputStream in (source);
        if (! in.openedOk())
            return juce::Result::fail ("can't read " + source.getFullPathName().quoted());

        juce::FileOutputStream out (temp.getFile());
        if (! out.openedOk())
            return juce::Result::fail ("can't write " + temp.getFile().getFullPathName().quoted() + ": "
                                       + out.getStatus().getErrorMessage());

        // Only the module bytes are copied, not the source's old payloads, index and trailer, so
        // repeated exports do not pile up tables.
        if (out.writeFromInputStream (in, moduleSize) != moduleSize)
            return juce::Result::fail ("can't copy " + source.getFullPathName().quoted());

        std::vector<juce::uint8> index;
        juce::int64 offset = 0;
        // Offsets are the running sum of the sizes before: blocks of 10 and 20 bytes get offsets 0
        // and 10. The bytes after the size in each entry stay zero as the reserved field.
        for (auto& [id, block] : merged)
        {
            if (block.getSize() > 0 && ! out.write (block.getData(), block.getSize()))
                return juce::Result::fail ("can't write " + temp.getFile().getFullPathName().quoted());

            juce::uint8 entry[indexEntrySize] {};
            writeU32 (entry, (juce::uint32) id);
            writeU32 (entry + 4, checksum (block.getData(), block.getSize()));
            writeU64 (entry + 8, (juce::uint64) offset);
            writeU64 (entry + 16, (juce::uint64) block.getSize());
            index.insert (index.end(), entry, entry + indexEntrySize);
            offset += (juce::int64) block.getSize();
        }

        juce::uint8 trailer[trailerSize] {};
        std::memcpy (trailer, slotMagic, sizeof (slotMagic));
        writeU32 (trailer + 8, slotVersion);
        writeU32 (trailer + 12, (juce::uint32) merged.size());
        writeU64 (trailer + 16, (juce::uint64) moduleSize);
        writeU32 (trailer + 24, checksum (index.data(), index.size()));
        // Has to come last, since it covers the 28 bytes before it, the index checksum included.
        writeU32 (trailer + 28, checksum (trailer, 28));

        if ((! index.empty() && ! out.write (index.data(), index.size()))
            || ! out.write (trailer, sizeof (trailer)))
            return juce::Result::fail ("can't write " + temp.getFile().getFullPathName().quoted());

        // The stream buffers its writes, so an error such as a full disk may show only after the
        // flush; the status is checked before the target is touched.
        out.flush();
        if (out.getStatus().failed())
            return juce::Result::fail ("can't write " + temp.getFile().getFullPathName().quoted() + ": "
                                       + out.getStatus().getErrorMessage());
    }

    // Done before the rename, so the target does not appear under its name without its execute
    // bits. The mask drops the file type bits: 0100755 becomes 0755.
    if (::chmod (temp.getFile().getFullPathName().toRawUTF8(), sourceStat.st_mode & 07777) != 0)
    {
        const int error = errno;
        return juce::Result::fail ("can't set the permissions of " + temp.getFile().getFullPathName().quoted()
                                   + ": " + describeError (error));
    }

    // rename() replaces the target in one step; the framework's move deletes the target first.
    if (std::rename (temp.getFile().getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
    {
        // Saved first, because building the message may change errno.
        const int error = errno;
        return juce::Result::fail ("can't replace " + target.getFullPathName().quoted() + ": " + describeError (error));
    }

    return juce::Result::ok();
}
