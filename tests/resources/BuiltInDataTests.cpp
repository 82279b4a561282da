/*
 * Checks the lookup of data built into the program, where getBuiltInData gives a pointer and a
 * size for a name and getBuiltInDataHash is the hash that stands for the name. The tests fix the
 * hash arithmetic, compare the files of the data folder with their entries byte for byte, and
 * expect null and size 0 when nothing is found.
 */
#include "resources/VorelBuiltInData.h"
#include "core/VorelFramework.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>

TEST (ResourcesBuiltInData, EmptyAndNullNamesFindNothing)
{
    for (const char* name : { (const char*) nullptr, "" })
    {
        // Starts off non-zero, so the check below proves that a failed lookup writes the size.
        int size = 123;
        EXPECT_EQ (getBuiltInData (name, size), nullptr);
        EXPECT_EQ (size, 0);
    }
}

TEST (ResourcesBuiltInData, HashIsThirtyOneTimesOverSignedBytes)
{
    EXPECT_EQ (getBuiltInDataHash (""), 0u);
    EXPECT_EQ (getBuiltInDataHash ("a"), 97u);
    EXPECT_EQ (getBuiltInDataHash ("ab"), 97u * 31u + 98u);
    // A byte of 0x80 or more counts as the byte minus 256.
    EXPECT_EQ (getBuiltInDataHash ("\xc3"), (unsigned int) (0xc3 - 256));
    // 97 * 31 is 3007, and the byte a9 counts as -87, which gives 2920.
    EXPECT_EQ (getBuiltInDataHash ("a\xa9"), 97u * 31u + (unsigned int) (0xa9 - 256));
    // Wraps around in 32 bits.
    juce::uint32 h = 0;
    for (auto c : juce::String ("VorelLuaMethodTemplates_xml"))
        h = 31u * h + (juce::uint32) c;
    EXPECT_EQ (getBuiltInDataHash ("VorelLuaMethodTemplates_xml"), h);
}

TEST (ResourcesBuiltInData, EntriesAreFoundByNameWithTheirFileBytes)
{
    // From the fixtures folder: the compiler cache makes source paths relative, so __FILE__ is no anchor.
    const auto data = VorelTest::getFixture ("../../src/resources/data");
    ASSERT_TRUE (data.isDirectory());

    int checked = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (data, false, "*", juce::File::findFiles))
    {
        const auto file = entry.getFile();
        // Entries go by the file name with dots and blanks turned into underscores, so test.lua is
        // looked up as test_lua.
        const auto name = file.getFileName().replaceCharacter ('.', '_').replaceCharacter (' ', '_');
        int size = 0;
        const char* bytes = getBuiltInData (name.toRawUTF8(), size);
        ASSERT_NE (bytes, nullptr) << name;

        juce::MemoryBlock expected;
        ASSERT_TRUE (file.loadFileAsData (expected));
        EXPECT_EQ ((size_t) size, expected.getSize()) << name;
        EXPECT_EQ (juce::MemoryBlock (bytes, (size_t) size), expected) << name;
        ++checked;
    }
    // An empty folder would otherwise pass without a single comparison.
    EXPECT_GT (checked, 0);
}

TEST (ResourcesBuiltInData, FileNamesAndUnknownNamesFindNothing)
{
    int size = 5;
    EXPECT_EQ (getBuiltInData ("test.lua", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (getBuiltInData ("no_such_entry", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (ResourcesBuiltInData, LookupComparesTheHashOnly)
{
    // "ua" and "vB" add the same to the hash (117 * 31 + 97 == 118 * 31 + 66).
    ASSERT_EQ (getBuiltInDataHash ("test_lua"), getBuiltInDataHash ("test_lvB"));
    int a = 0, b = 0;
    const char* bytesA = getBuiltInData ("test_lua", a);
    const char* bytesB = getBuiltInData ("test_lvB", b);
    ASSERT_NE (bytesA, nullptr);
    EXPECT_EQ (bytesA, bytesB);
    EXPECT_EQ (a, b);
}
