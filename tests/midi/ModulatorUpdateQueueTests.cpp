// The queue that brings modulator updates to the message thread: arrival order, coalescing,
// cancelling, handling now, updaters that go while queued or while their handler runs, a full ring,
// and the timer's drain.
#include "midi/VorelModulatorUpdateQueue.h"
#include "midi/VorelQueuedUpdater.h"
#include "support/VorelTestHelpers.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
    // Holds the log by reference; it belongs to the fixture and so outlives the recorders a test
    // declares as locals.
    struct Recorder : public VorelQueuedUpdater
    {
        Recorder (std::vector<int>& logToUse, int idToUse) : log (logToUse), id (idToUse) {}
        void handleAsyncUpdate() override    { log.push_back (id); }

        std::vector<int>& log;
        const int id;
    };

    struct MidiUpdateQueue : public ::testing::Test
    {
        // Whatever an earlier test left queued is not this test's.
        MidiUpdateQueue()                   { queue.drain(); }

        // Bound before the constructor body runs, so the drain there already has a valid queue.
        VorelModulatorUpdateQueue& queue = VorelModulatorUpdateQueue::getInstance();
        std::vector<int> log;
    };
}

TEST_F (MidiUpdateQueue, UpdatesFromOtherThreadsComeInArrivalOrderOnce)
{
    Recorder a (log, 1), b (log, 2), c (log, 3);

    // Joining before the checks fixes the arrival order b, a, b, c. The second trigger of b finds
    // its update still pending and adds nothing, so b keeps its first place and the log reads 2,
    // 1, 3.
    std::thread ([&] { b.triggerAsyncUpdate(); a.triggerAsyncUpdate(); b.triggerAsyncUpdate(); c.triggerAsyncUpdate(); }).join();
    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (b.isUpdatePending());

    queue.drain();
    EXPECT_EQ (log, (std::vector<int> { 2, 1, 3 }));
    EXPECT_FALSE (b.isUpdatePending());
    EXPECT_TRUE (queue.isEmpty());
}

TEST_F (MidiUpdateQueue, CancelledAndHandledUpdatesAreNotHandledAgain)
{
    Recorder a (log, 1), b (log, 2);
    a.triggerAsyncUpdate();
    b.triggerAsyncUpdate();
    a.cancelPendingUpdate();
    b.handleUpdateNowIfNeeded();
    // The first call cleared the pending update, so this one finds nothing to do and 2 is logged
    // once.
    b.handleUpdateNowIfNeeded();
    EXPECT_EQ (log, (std::vector<int> { 2 }));

    queue.drain();
    EXPECT_EQ (log, (std::vector<int> { 2 }));

    // A trigger after handling queues anew.
    a.triggerAsyncUpdate();
    queue.drain();
    EXPECT_EQ (log, (std::vector<int> { 2, 1 }));
}

TEST_F (MidiUpdateQueue, AnUpdaterThatGoesWhileQueuedIsPassedOver)
{
    auto gone = std::make_unique<Recorder> (log, 1);
    gone->triggerAsyncUpdate();
    gone.reset();

    // A new updater may take the slot; the old entry does not stand for it.
    Recorder fresh (log, 2);
    // fresh has not been triggered yet, so a 2 in the log would mean that the entry of the
    // destroyed updater had reached it.
    queue.drain();
    EXPECT_TRUE (log.empty());

    fresh.triggerAsyncUpdate();
    queue.drain();
    EXPECT_EQ (log, (std::vector<int> { 2 }));
}

TEST_F (MidiUpdateQueue, AnUpdaterGoingOnAnotherThreadWaitsForItsRunningHandler)
{
    // The handler lets the other thread start removing, then keeps running a while; the removal
    // must not end before the handler does.
    struct Slow : public VorelQueuedUpdater
    {
        Slow (juce::WaitableEvent& s, std::atomic<bool>& f) : started (s), finished (f) {}

        void handleAsyncUpdate() override
        {
            started.signal();
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
            finished = true;
        }

        juce::WaitableEvent& started;
        std::atomic<bool>& finished;
    };

    juce::WaitableEvent started;
    std::atomic<bool> finished { false }, finishedWhenGone { false };
    auto slow = std::make_unique<Slow> (started, finished);
    slow->triggerAsyncUpdate();

    std::thread remover ([&]
    {
        // Waking up on the signal puts the removal inside the handler's 100 ms sleep; the 5000 ms
        // are only a limit in case the handler does not start.
        started.wait (5000);
        slow.reset();
        // Read right after the destructor returns, so it is true only if destruction waited for
        // the handler to end.
        finishedWhenGone = finished.load();
    });

    // The handler runs on this thread, while the other one tries to destroy the updater.
    queue.drain();
    remover.join();
    EXPECT_TRUE (finishedWhenGone.load());
}

TEST_F (MidiUpdateQueue, UpdatesQueuedByAHandlerWaitForTheNextDrain)
{
    struct Chained : public VorelQueuedUpdater
    {
        explicit Chained (std::vector<int>& l) : log (l) {}
        // The log grows by one with each call, so the handler triggers itself again after the
        // first and second calls and stops at the third.
        void handleAsyncUpdate() override     { log.push_back ((int) log.size()); if (log.size() < 3) triggerAsyncUpdate(); }
        std::vector<int>& log;
    };

    Chained chained (log);
    chained.triggerAsyncUpdate();
    queue.drain();
    // A drain that also took updates queued while it ran would have logged all three by now.
    EXPECT_EQ (log.size(), 1u);
    queue.drain();
    queue.drain();
    EXPECT_EQ (log.size(), 3u);
}

TEST_F (MidiUpdateQueue, AFullRingLosesNoUpdate)
{
    std::vector<std::unique_ptr<Recorder>> updaters;

    // Creates 100 updaters more than the ring size, and nothing drains between their triggers.
    for (int i = 0; i < VorelModulatorUpdateQueue::ringSize + 100; ++i)
        updaters.push_back (std::make_unique<Recorder> (log, i));

    std::thread ([&] { for (auto& u : updaters) u->triggerAsyncUpdate(); }).join();
    queue.drain();

    ASSERT_EQ (log.size(), updaters.size());
    // The order of handling is not checked here; after sorting, a lost or doubled update shows up
    // as an id that differs from its index.
    std::sort (log.begin(), log.end());

    for (size_t i = 0; i < log.size(); ++i)
        ASSERT_EQ (log[i], (int) i);

    EXPECT_TRUE (queue.isEmpty());
}

TEST_F (MidiUpdateQueue, TheMessageLoopDrainsOnItsOwn)
{
    Recorder a (log, 1);
    std::thread ([&] { a.triggerAsyncUpdate(); }).join();

    // There is no call to drain in this test, so the entry can only come from the running message
    // loop, within 2000 ms.
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! log.empty(); }, 2000));
    EXPECT_EQ (log, (std::vector<int> { 1 }));
}
