/*
 * Checks the registry that finds a modulator by its VST index. Creating a modulator with an index
 * registers it, and changing its vstIndex property moves its entry, so the tests mostly work
 * through make and setProperty and call add directly for special cases. All of them use the map
 * and the fallback panel of one manager held by the fixture. The last test reads the map from a
 * second thread while entries move.
 */
#include "application/VorelManagerFixture.h"
#include "midi/VorelModulator.h"
#include "core/VorelIds.h"
#include <thread>

namespace
{
    // Modulators of the manager's fallback panel: the smallest owner a modulator can have.
    struct MidiVstIndexMap : public ::testing::Test
    {
        VorelTest::ManagerFixture fixture;
        VorelVstIndexMap& map = *fixture.manager->getVstIndexMap();
        VorelPanel& panel = fixture.manager->getFallbackPanel();
        // Declared last and therefore destroyed first, while the manager and the panel the
        // modulators were made with still exist.
        juce::OwnedArray<VorelModulator> modulators;

        // The array keeps ownership and the caller gets a plain pointer, so a modulator taken out
        // of the map can still be used.
        VorelModulator* make (int vstIndex)
        {
            return modulators.add (std::make_unique<VorelModulator> (panel, vstIndex));
        }
    };
}

TEST_F (MidiVstIndexMap, EmptyAnswersZeroAndNull)
{
    EXPECT_EQ (0, map.getLargestIndex());
    EXPECT_EQ (0, map.getNextFreeIndex());
    EXPECT_EQ (nullptr, map.getModulator (0));
    EXPECT_EQ (nullptr, map.getModulator (-1));
    EXPECT_EQ (1, fixture.manager->getNextVstIndex());
}

TEST_F (MidiVstIndexMap, AddMoveRemove)
{
    auto* three = make (3);
    auto* zero = make (0);
    auto* seven = make (7);

    EXPECT_EQ (7, map.getLargestIndex());
    // The next free index is one past the largest; gaps such as 1 and 2 are not filled.
    EXPECT_EQ (8, map.getNextFreeIndex());
    EXPECT_EQ (zero, map.getModulator (0));
    EXPECT_EQ (seven, fixture.manager->getModulatorByVstIndex (7));

    map.remove (seven);
    EXPECT_EQ (3, map.getLargestIndex());
    EXPECT_FALSE (map.contains (seven));

    // Changing the property moves the modulator: one entry, under the new index.
    three->setProperty (Ids::vstIndex, 5, false);
    EXPECT_EQ (nullptr, map.getModulator (3));
    EXPECT_EQ (three, map.getModulator (5));
    EXPECT_EQ (2, map.size());
}

TEST_F (MidiVstIndexMap, MinusOneKeepsOrRegisters)
{
    auto* registered = make (4);
    map.add (registered, -1);
    EXPECT_EQ (registered, map.getModulator (4));

    auto* unregistered = make (9);
    map.remove (unregistered);
    // Given -1, add leaves a registered modulator where it is, but files an unregistered one under
    // -1 and not under the 9 of its property.
    map.add (unregistered, -1);
    EXPECT_EQ (unregistered, map.getModulator (-1));
    EXPECT_EQ (4, map.getLargestIndex());
}

TEST_F (MidiVstIndexMap, SharedIndexAnswersFirstRegistered)
{
    auto* first = make (2);
    auto* second = make (2);
    EXPECT_EQ (first, map.getModulator (2));

    // Both are registered under 2, so removing the first brings the second forward.
    map.remove (first);
    EXPECT_EQ (second, map.getModulator (2));
}

TEST_F (MidiVstIndexMap, SkipsModulatorsNotExported)
{
    auto* modulator = make (6);
    modulator->setProperty (Ids::modulatorVstExported, false, false);
    EXPECT_FALSE (map.contains (modulator));

    // A new index must not bring back a modulator that is not exported.
    modulator->setProperty (Ids::vstIndex, 11, false);
    EXPECT_FALSE (map.contains (modulator));

    auto* staticModulator = modulators.add (std::make_unique<VorelModulator> (panel));
    map.add (staticModulator, 3);
    EXPECT_FALSE (map.contains (staticModulator));
}

TEST_F (MidiVstIndexMap, ClampsOutlandishIndexes)
{
    struct Case { int stored; int registered; };
    const Case cases[] = { { -5, -1 }, { -2147483647, -1 }, { 2000000000, VorelVstIndexMap::maxVstIndex },
                           { VorelVstIndexMap::maxVstIndex, VorelVstIndexMap::maxVstIndex }, { 63, 63 } };

    for (const auto& c : cases)
    {
        auto* modulator = make (c.stored);
        EXPECT_EQ (modulator, map.getModulator (c.registered)) << c.stored;
        EXPECT_EQ (c.stored, modulator->getVstIndex()) << "the stored property is kept";
        // Two cases end at -1 and two at the maximum, and a shared index answers with the first
        // registered, so each modulator has to leave before the next arrives.
        map.remove (modulator);
    }

    make (2000000000);
    EXPECT_EQ (VorelVstIndexMap::maxVstIndex + 1, map.getNextFreeIndex());
}

TEST_F (MidiVstIndexMap, ReadableWhileChanging)
{
    for (int i = 0; i < 32; ++i)
        make (i);

    std::atomic<bool> done { false };
    std::thread host ([&]
    {
        // What a host's parameter calls do from another thread.
        while (! done.load())
        {
            for (int i = 0; i <= map.getLargestIndex(); ++i)
            {
                if (auto* modulator = map.getModulator (i))
                {
                    // The array itself doesn't change while this thread runs, only the modulators'
                    // indexes do, so it can be searched here without a lock.
                    EXPECT_TRUE (modulators.contains (modulator));
                }
            }
        }
    });

    // Adding 7 modulo 40 keeps the 32 indexes distinct after a full round, but within a round they
    // overlap: the first modulator moves from 0 to 7 while another is still there. The reader
    // therefore meets both shared and empty indexes.
    for (int round = 0; round < 200; ++round)
        for (auto* modulator : modulators)
            modulator->setProperty (Ids::vstIndex, (modulator->getVstIndex() + 7) % 40, false);

    // Set before the join, because the thread loops until it sees the flag.
    done = true;
    host.join();
    EXPECT_EQ (32, map.size());
}
