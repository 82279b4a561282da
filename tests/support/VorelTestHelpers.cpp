#include <unistd.h>
#include "support/VorelTestHelpers.h"
#include "midi/VorelModulatorUpdateQueue.h"
#include <cstdlib>

namespace VorelTest
{
    namespace
    {
        // Posts a marker message and reports when the loop has delivered it: everything posted
        // before it has been delivered by then.
        struct Marker : public juce::CallbackMessage
        {
            explicit Marker (std::shared_ptr<std::atomic<bool>> f) : flag (std::move (f)) {}
            void messageCallback() override { flag->store (true); }
            std::shared_ptr<std::atomic<bool>> flag;
        };
    }

    void runMessageLoopUntilIdle (int maxMilliseconds)
    {
        auto* mm = juce::MessageManager::getInstance();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMilliseconds;

        // Two rounds, so that work posted by the first round's callbacks is delivered too.
        // Modulator updates come through their queue's timer; idle includes them, and the
        // updates their handlers cause (a bounded number of rounds, as a link cycle ends).
        auto& updates = VorelModulatorUpdateQueue::getInstance();
        const auto drainUpdates = [&updates]
        {
            for (int i = 0; i < 16 && ! updates.isEmpty(); ++i)
                updates.drain();
        };

        for (int round = 0; round < 2; ++round)
        {
            drainUpdates();
            auto flag = std::make_shared<std::atomic<bool>> (false);
            (new Marker (flag))->post();

            while (! flag->load() && juce::Time::getMillisecondCounter() < end)
            {
                mm->runDispatchLoopUntil (5);
                drainUpdates();
            }
        }
    }

    bool runMessageLoopUntil (std::function<bool()> condition, int maxMilliseconds)
    {
        auto* mm = juce::MessageManager::getInstance();
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) maxMilliseconds;

        while (! condition())
        {
            if (juce::Time::getMillisecondCounter() >= end)
                return condition();

            mm->runDispatchLoopUntil (5);
        }

        return true;
    }

    TemporaryFolder::TemporaryFolder()
        // ctest runs many test processes at once: the process id and a random part keep their folders apart
        // (a "next free name" alone races between processes, and one test would delete another's folder).
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("vorel-test-" + juce::String (::getpid()) + "-"
                                     + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64())))
    {
        folder.createDirectory();
    }

    TemporaryFolder::~TemporaryFolder()
    {
        folder.deleteRecursively();
    }

    juce::File getFixture (const juce::String& relativePath)
    {
        return juce::File (VOREL_TEST_FIXTURES).getChildFile (relativePath);
    }

    bool isContinuousIntegration()
    {
        const auto* value = std::getenv ("CI");
        return value != nullptr && juce::String (value).trim().equalsIgnoreCase ("true");
    }
}
