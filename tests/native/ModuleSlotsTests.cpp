/*
 * Writes data slots to the end of program files and reads them back, through VorelModuleSlots for
 * the writing and VorelLinux for the reading. The layout under test is the program bytes, the
 * payloads, an index of 32 bytes per slot and a 32-byte trailer, with checksums over each payload,
 * the index and the trailer. The first tests cover writing, replacing and copying, the next ones
 * refused writes, and the last ones damaged files and tables built by hand with craftTable. Module
 * contents come from seeded random numbers, so every run sees the same bytes.
 */
#include "native/VorelModuleSlots.h"
#include "native/VorelLinux.h"
#include "support/VorelTestHelpers.h"
#include "native/ModuleFileTestSupport.h"
#include <gtest/gtest.h>

namespace
{
    // The same size and seed give the same bytes again, and different seeds keep the payloads of
    // one test apart.
    juce::MemoryBlock makeBytes (size_t size, int seed)
    {
        juce::MemoryBlock block (size);
        juce::Random random (seed);
        for (size_t i = 0; i < size; ++i)
            block[i] = (char) random.nextInt (256);
        return block;
    }

    using ModuleFileTest::getMode;
    using ModuleFileTest::load;

    // A stand-in program of that many seeded random bytes.
    juce::File makeModule (const juce::File& folder, const juce::String& name, size_t size, int mode = 0755)
    {
        // The seed is fixed, so two modules of equal size have equal contents.
        return ModuleFileTest::makeModule (folder, name, makeBytes (size, 7), mode);
    }

    // Unlike the framework's replace, also writes an empty file.
    void writeFile (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        // An output stream opened on an existing file continues at its end, so the old file has to
        // go first. Opening the stream creates the file, which is why zero bytes still leave an
        // empty one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        out.write (bytes.getData(), bytes.getSize());
    }

    // Uses a new VorelLinux for each read, so nothing from an earlier read can influence the
    // result.
    juce::Result readWith (const juce::File& module, int slot, juce::MemoryBlock& data)
    {
        VorelLinux native;
        native.setModuleFile (module);
        return native.readResource (slot, data);
    }

    // The answer for a slot that was not written, and also for any slot when the table as a whole
    // is rejected.
    const juce::String absentText ("Windows Native: FindResource() failed");
    // The answer when the table lists the slot but the payload does not match its checksum.
    const juce::String corruptText ("Windows Native: LoadResource() failed");

    // Lowest byte first, whatever the machine's own order: 1040 is 0x410 and is stored as 10 04 00
    // 00.
    void putU32 (juce::MemoryBlock& b, size_t at, juce::uint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + (size_t) i] = (char) (v >> (8 * i));
    }

    void putU64 (juce::MemoryBlock& b, size_t at, juce::uint64 v)
    {
        for (int i = 0; i < 8; ++i)
            b[at + (size_t) i] = (char) (v >> (8 * i));
    }

    // The offset counts from the end of the program bytes, not from the start of the file.
    struct CraftedEntry
    {
        juce::uint32 id;
        juce::uint64 offset, size;
    };

    // A slot table written by hand, with correct checksums, so that only its claims can be wrong.
    juce::MemoryBlock craftTable (size_t moduleBytes, size_t payloadBytes, juce::uint64 claimedModuleSize,
                                  juce::uint32 claimedCount, const std::vector<CraftedEntry>& entries)
    {
        // Program and payload bytes are made in one go. With 100 and 10 bytes and one entry, the
        // index starts at 110, the trailer at 142, and the file is 174 bytes long.
        auto file = makeBytes (moduleBytes + payloadBytes, 3);
        const auto indexAt = file.getSize();
        // The added part is zeroed, which also settles the last 8 bytes of each entry, as nothing
        // below writes them.
        file.setSize (indexAt + entries.size() * 32 + 32, true);

        for (size_t i = 0; i < entries.size(); ++i)
        {
            const auto at = indexAt + i * 32;
            putU32 (file, at, entries[i].id);
            putU32 (file, at + 4, 0);   // the checksum of an empty payload
            putU64 (file, at + 8, entries[i].offset);
            putU64 (file, at + 16, entries[i].size);
        }

        const auto trailerAt = indexAt + entries.size() * 32;
        file.copyFrom ("VORSLOTS", (int) trailerAt, 8);
        putU32 (file, trailerAt + 8, 1);
        // The count and the module size are the caller's claims and need not agree with the
        // entries or bytes really present.
        putU32 (file, trailerAt + 12, claimedCount);
        putU64 (file, trailerAt + 16, claimedModuleSize);
        // This has to come before the next line, because the trailer's checksum covers its first
        // 28 bytes, including this field.
        putU32 (file, trailerAt + 24, VorelModuleSlots::checksum (file.begin() + indexAt, entries.size() * 32));
        putU32 (file, trailerAt + 28, VorelModuleSlots::checksum (file.begin() + trailerAt, 28));
        return file;
    }
}

// The slots written into a copy of this very test binary: the copy keeps its program bytes and its
// permissions, carries the payloads, and each slot reads back as written.
TEST (NativeModuleSlots, WrittenIntoACopiedTestBinaryAndReadBack)
{
    VorelTest::TemporaryFolder temp;
    const auto binary = VorelLinux::getRunningModuleFile();
    ASSERT_TRUE (binary.existsAsFile());

    const auto copy = temp.folder.getChildFile ("vorel_tests_copy");
    ASSERT_TRUE (binary.copyFileTo (copy));
    ::chmod (copy.getFullPathName().toRawUTF8(), 0755);
    // Taken before any slot is written, as the length the program part must keep.
    const auto programBytes = copy.getSize();

    juce::MemoryBlock data;
    // The bare copy has no table yet, so the slot is absent rather than damaged.
    EXPECT_EQ (readWith (copy, VorelLinux::panelSlot, data).getErrorMessage(), absentText);

    const auto panel = makeBytes (1000, 1);
    const auto resources = makeBytes (70000, 2);
    std::map<int, juce::MemoryBlock> slots { { VorelLinux::panelSlot, panel }, { VorelLinux::resourcesSlot, resources } };
    ASSERT_TRUE (VorelModuleSlots::writeSlots (copy, copy, slots).wasOk());

    EXPECT_EQ (getMode (copy), 0755);
    EXPECT_EQ (VorelModuleSlots::getModuleSize (copy), programBytes);
    // Nothing is padded: 71000 payload bytes, two index entries of 32 and the trailer of 32 add
    // 71096 bytes to the program.
    EXPECT_EQ (load (copy).getSize(), (size_t) programBytes + 1000 + 70000 + 2 * 32 + 32);

    VorelLinux native;
    native.setModuleFile (copy);
    ASSERT_TRUE (native.getDefaultPanel (data).wasOk());
    EXPECT_EQ (data, panel);
    ASSERT_TRUE (native.getDefaultResources (data).wasOk());
    EXPECT_EQ (data, resources);
    // This slot was not written. The block still holds the resources from the read before, so the
    // size check that follows shows that a failed read empties it.
    EXPECT_EQ (native.getExtraResource (data).getErrorMessage(), absentText);
    EXPECT_EQ (data.getSize(), 0u);

    // The program part is the original, byte for byte.
    juce::MemoryBlock original, copied;
    binary.loadFileAsData (original);
    copied = load (copy);
    // Compared with the untouched binary, not with an earlier state of the copy.
    EXPECT_EQ (juce::MemoryBlock (copied.getData(), (size_t) programBytes), original);
}

TEST (NativeModuleSlots, WritingAddsOrReplacesAndKeepsTheOtherSlots)
{
    VorelTest::TemporaryFolder temp;
    const auto module = makeModule (temp.folder, "module", 4096);
    const auto first = makeBytes (300, 1), second = makeBytes (40, 2), replacement = makeBytes (5, 3);

    ASSERT_TRUE (VorelModuleSlots::writeSlots (module, module, { { 1040, first } }).wasOk());
    // A separate call that names only 1042; slot 1040 must be carried over from the file.
    ASSERT_TRUE (VorelModuleSlots::writeSlots (module, module, { { 1042, second } }).wasOk());
    EXPECT_EQ (VorelModuleSlots::getSlotIds (module), juce::Array<int> ({ 1040, 1042 }));

    // One call replaces a slot with a shorter payload and adds an empty one.
    ASSERT_TRUE (VorelModuleSlots::writeSlots (module, module, { { 1040, replacement }, { 1041, {} } }).wasOk());
    // The ids come back in ascending order, not in the order of writing: 1041 was added last and
    // stands in the middle.
    EXPECT_EQ (VorelModuleSlots::getSlotIds (module), juce::Array<int> ({ 1040, 1041, 1042 }));
    // The earlier table is not taken for program bytes, so repeated writes do not make the program
    // part grow.
    EXPECT_EQ (VorelModuleSlots::getModuleSize (module), 4096);

    juce::MemoryBlock data;
    ASSERT_TRUE (readWith (module, 1040, data).wasOk());
    EXPECT_EQ (data, replacement);
    ASSERT_TRUE (readWith (module, 1042, data).wasOk());
    EXPECT_EQ (data, second);
    ASSERT_TRUE (readWith (module, 1041, data).wasOk());   // an empty slot is there, and empty
    EXPECT_EQ (data.getSize(), 0u);
}

TEST (NativeModuleSlots, WritingToAnotherFileLeavesTheSourceAlone)
{
    VorelTest::TemporaryFolder temp;
    // An unusual mode, so that finding it on the target shows it was taken from the source.
    const auto source = makeModule (temp.folder, "source", 2000, 0750);
    ASSERT_TRUE (VorelModuleSlots::writeSlots (source, source, { { 1042, makeBytes (9, 9) } }).wasOk());
    // Read after the source got its own slot, since that slot has to survive in the source and
    // appear in the target.
    const auto before = load (source);

    const auto target = temp.folder.getChildFile ("target");
    // The target already exists and is replaced as a whole; none of its text counts towards the
    // module size.
    target.replaceWithText ("an older file");
    ASSERT_TRUE (VorelModuleSlots::writeSlots (source, target, { { 1040, makeBytes (10, 1) } }).wasOk());

    EXPECT_EQ (load (source), before);
    EXPECT_EQ (getMode (target), 0750);
    EXPECT_EQ (VorelModuleSlots::getSlotIds (target), juce::Array<int> ({ 1040, 1042 }));
    EXPECT_EQ (VorelModuleSlots::getModuleSize (target), 2000);

    // No temporary file is left beside the target.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 2);
    // Counted again with hidden files included, as a temporary file could have a hidden name.
    EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}

TEST (NativeModuleSlots, RefusedWritesChangeNothing)
{
    VorelTest::TemporaryFolder temp;
    const auto module = makeModule (temp.folder, "module", 1000);
    const auto before = load (module);

    struct Case
    {
        const char* name;
        juce::File source, target;
        std::map<int, juce::MemoryBlock> slots;
    };

    // One slot more than the limit, with valid ids from 1 upwards, so only the number is wrong.
    std::map<int, juce::MemoryBlock> tooMany;
    for (int i = 1; i <= VorelModuleSlots::maxSlots + 1; ++i)
        tooMany[i] = makeBytes (1, i);

    // Each case breaks one thing. In the first the module is the target, so a failed read of the
    // source must not touch an existing target either.
    const Case cases[] = {
        { "missing source", temp.folder.getChildFile ("none"), module, { { 1040, makeBytes (4, 1) } } },
        { "target folder missing", module, temp.folder.getChildFile ("no/such/target"), { { 1040, makeBytes (4, 1) } } },
        { "slot id zero", module, module, { { 0, makeBytes (4, 1) } } },
        { "negative slot id", module, module, { { -3, makeBytes (4, 1) } } },
        { "too many slots", module, module, tooMany },
    };

    for (auto& c : cases)
    {
        EXPECT_TRUE (VorelModuleSlots::writeSlots (c.source, c.target, c.slots).failed()) << c.name;
        EXPECT_EQ (load (module), before) << c.name;
        // The missing target folder is not created on the way to the failure.
        EXPECT_FALSE (temp.folder.getChildFile ("no").exists()) << c.name;
        // Only the module itself may be left, so this also catches a temporary file that was not
        // removed.
        EXPECT_EQ (temp.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1) << c.name;
    }
}

TEST (NativeModuleSlots, AMissingModuleNamesItsPath)
{
    VorelTest::TemporaryFolder temp;
    const auto missing = temp.folder.getChildFile ("gone");
    // Holds a byte beforehand, to show that the failed read empties it.
    juce::MemoryBlock data ("x", 1);
    EXPECT_EQ (readWith (missing, 1040, data).getErrorMessage(),
               "Windows Native: GetModuleHandle() for: \"" + missing.getFullPathName() + "\" failed");
    EXPECT_EQ (data.getSize(), 0u);
}

// Damaged files, as a partial copy or a changed byte leaves them: a damaged table reads as no
// slots at all, a damaged payload fails only that slot.
TEST (NativeModuleSlots, DamagedFilesReadAsNoSlotsOrAsADamagedSlot)
{
    VorelTest::TemporaryFolder temp;
    const auto pristine = makeModule (temp.folder, "pristine", 4096);
    const auto panel = makeBytes (200, 1), resources = makeBytes (5000, 2);
    ASSERT_TRUE (VorelModuleSlots::writeSlots (pristine, pristine, { { 1040, panel }, { 1041, resources } }).wasOk());
    // The layout the offsets below rely on: the program up to 4096, the panel up to 4296, the
    // resources up to 9296, the index up to 9360 and the trailer up to 9392, the value of size.
    const auto good = load (pristine);
    const auto size = good.getSize();

    struct Case
    {
        const char* name;
        std::function<void (juce::MemoryBlock&)> damage;
        bool panelIntact;     // false: the panel slot reads as damaged, the other as it was
    };

    // Builds a function that flips one bit of one byte. Flipping always changes the byte, whatever
    // its value, while writing a fixed value might not. The position is captured by value because
    // the function outlives this call.
    auto flip = [] (size_t at) { return [at] (juce::MemoryBlock& b) { b[at] = (char) (b[at] ^ 0x40); }; };

    // The trailer starts at size - 32 and its fields are counted from there, so the slot count at
    // 12 is size - 20. The index takes the 64 bytes before it: the first entry's offset field is
    // at size - 32 - 64 + 8, which is 9304, and the second entry's size field is at size - 32 - 32
    // + 16, which is 9344.
    const Case tableDamage[] = {
        { "last byte cut", [] (juce::MemoryBlock& b) { b.setSize (b.getSize() - 1); }, true },
        { "cut inside the payloads", [] (juce::MemoryBlock& b) { b.setSize (4096 + 10); }, true },
        { "shorter than a trailer", [] (juce::MemoryBlock& b) { b.setSize (20); }, true },
        { "empty file", [] (juce::MemoryBlock& b) { b.setSize (0); }, true },
        { "bytes after the trailer", [] (juce::MemoryBlock& b) { b.append ("x", 1); }, true },
        { "magic changed", flip (size - 32), true },
        { "version changed", flip (size - 24), true },
        { "count changed", flip (size - 20), true },
        { "module size changed", flip (size - 16), true },
        { "index checksum changed", flip (size - 8), true },
        { "trailer checksum changed", flip (size - 1), true },
        { "index offset changed", flip (size - 32 - 64 + 8), true },
        { "index size changed", flip (size - 32 - 32 + 16), true },
    };

    const auto damaged = temp.folder.getChildFile ("damaged");

    for (auto& c : tableDamage)
    {
        // Each case damages its own copy, so the changes do not add up.
        auto bytes = good;
        c.damage (bytes);
        writeFile (damaged, bytes);

        juce::MemoryBlock data;
        EXPECT_TRUE (VorelModuleSlots::getSlotIds (damaged).isEmpty()) << c.name;
        EXPECT_EQ (readWith (damaged, 1040, data).getErrorMessage(), absentText) << c.name;
        EXPECT_EQ (readWith (damaged, 1041, data).getErrorMessage(), absentText) << c.name;
        // Without a valid table the whole file counts as program, including the payloads and the
        // remains of the table.
        EXPECT_EQ (VorelModuleSlots::getModuleSize (damaged), (juce::int64) bytes.getSize()) << c.name;
    }

    // The panel is the first payload, so its 200 bytes run from 4096 to 4295. Both ends are
    // changed to show that the checksum covers the full range.
    const Case payloadDamage[] = {
        { "first payload byte changed", flip (4096), false },
        { "last panel byte changed", flip (4096 + 199), false },
    };

    for (auto& c : payloadDamage)
    {
        auto bytes = good;
        c.damage (bytes);
        writeFile (damaged, bytes);

        juce::MemoryBlock data;
        EXPECT_EQ (readWith (damaged, 1040, data).getErrorMessage(), corruptText) << c.name;
        EXPECT_EQ (data.getSize(), 0u) << c.name;
        // Each payload has its own checksum, so the damage next door does not affect this slot.
        ASSERT_TRUE (readWith (damaged, 1041, data).wasOk()) << c.name;
        EXPECT_EQ (data, resources) << c.name;

        // Writing into it drops the damaged slot and keeps the rest.
        ASSERT_TRUE (VorelModuleSlots::writeSlots (damaged, damaged, { { 1042, makeBytes (3, 3) } }).wasOk()) << c.name;
        // Slot 1040 is gone after the write: the damaged payload is not copied along under a new
        // checksum.
        EXPECT_EQ (VorelModuleSlots::getSlotIds (damaged), juce::Array<int> ({ 1041, 1042 })) << c.name;
    }
}

// Tables whose checksums are right but whose claims are not: sizes and offsets past the file,
// more slots than allowed, duplicate or zero ids. None is believed, nothing is read past the file.
TEST (NativeModuleSlots, TablesThatClaimTooMuchAreNotBelieved)
{
    VorelTest::TemporaryFolder temp;
    const auto file = temp.folder.getChildFile ("crafted");

    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        bool believed;
    };

    // Larger than 32 bits can hold, so a size cut down to 32 bits would turn into zero and look
    // harmless.
    const juce::uint64 huge = (juce::uint64) 1 << 40;
    // Empty slots with ids counted from 1, so none is zero or repeated and the number of entries
    // matches the claimed count.
    auto manyEntries = [] (juce::uint32 count)
    {
        std::vector<CraftedEntry> entries;
        for (juce::uint32 i = 1; i <= count; ++i)
            entries.push_back ({ i, 0, 0 });
        return entries;
    };

    // The honest table shows that craftTable's layout is accepted, so the others fail for their
    // claims. In the wrap-around case the largest 64-bit offset plus 2 gives 1, which would pass a
    // plain test of the sum against 10 payload bytes. A count of 5 would need 160 bytes of index
    // in a file of 32. The id 0x80000000 is one more than an int can hold.
    const Case cases[] = {
        { "honest table", craftTable (100, 0, 100, 1, { { 1040, 0, 0 } }), true },
        { "size past the payloads", craftTable (100, 10, 100, 1, { { 1040, 0, 11 } }), false },
        { "huge size", craftTable (100, 10, 100, 1, { { 1040, 0, huge } }), false },
        { "offset past the payloads", craftTable (100, 10, 100, 1, { { 1040, 11, 0 } }), false },
        { "offset and size wrap around", craftTable (100, 10, 100, 1, { { 1040, ~(juce::uint64) 0, 2 } }), false },
        { "module size past the index", craftTable (100, 0, 101, 1, { { 1040, 0, 0 } }), false },
        { "module size huge", craftTable (100, 0, huge, 1, { { 1040, 0, 0 } }), false },
        { "count larger than the file", craftTable (0, 0, 0, 5, {}), false },
        { "count far too large", craftTable (0, 0, 0, 1000000, {}), false },
        { "more than the allowed slots", craftTable (100, 0, 100, 17, manyEntries (17)), false },
        { "duplicate ids", craftTable (100, 0, 100, 2, { { 1040, 0, 0 }, { 1040, 0, 0 } }), false },
        { "id zero", craftTable (100, 0, 100, 1, { { 0, 0, 0 } }), false },
        { "id past the int range", craftTable (100, 0, 100, 1, { { 0x80000000u, 0, 0 } }), false },
    };

    for (auto& c : cases)
    {
        // The framework's replace is enough here, as even the smallest table has its 32-byte
        // trailer.
        file.replaceWithData (c.bytes.getData(), c.bytes.getSize());
        juce::MemoryBlock data;
        const auto result = readWith (file, 1040, data);
        EXPECT_EQ (result.wasOk(), c.believed) << c.name;
        if (! c.believed)
        {
            EXPECT_EQ (result.getErrorMessage(), absentText) << c.name;
        }
        // Holds for the honest table as well, because its slot has an empty payload.
        EXPECT_EQ (data.getSize(), 0u) << c.name;
    }
}
