#pragma once

#include "core/VorelFramework.h"
#include <atomic>

// An AsyncUpdater whose updates travel through the modulators' update queue instead of a framework
// message each: triggerAsyncUpdate may be called on any thread, the audio thread included, and never
// locks, posts or allocates. handleAsyncUpdate runs on the message thread, once for any number of
// triggers before it; cancelling, handling now and asking work as the framework's updater does.
// Made and destroyed on any thread but the audio thread.
class VorelQueuedUpdater
{
public:
    VorelQueuedUpdater();
    virtual ~VorelQueuedUpdater();

    virtual void handleAsyncUpdate() = 0;

    // Any thread.
    void triggerAsyncUpdate() noexcept;
    void cancelPendingUpdate() noexcept;
    bool isUpdatePending() const noexcept               { return pending.load (std::memory_order_acquire) != 0; }

    // Message thread: runs the pending update now, if there is one.
    void handleUpdateNowIfNeeded();

    // A word for the state the handler reads, kept by the queue beside other updaters' words so
    // that the message thread reading many of them takes few cache lines from the threads that
    // write them. Any thread; what it holds is the updater's own business.
    std::atomic<juce::uint64>& getUpdateWord() noexcept { return updateWord; }

    // Takes the mark (the queue's drain): whether an update was pending.
    bool takePendingUpdate() noexcept                   { return pending.exchange (0, std::memory_order_acq_rel) != 0; }

private:
    juce::uint32 slot = 0;
    std::atomic<juce::uint8>& pending;      // the slot's mark, kept by the queue beside the others
    std::atomic<juce::uint64>& updateWord;

    JUCE_DECLARE_NON_COPYABLE (VorelQueuedUpdater)
};
