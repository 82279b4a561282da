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
    bool isUpdatePending() const noexcept               { return pending.load (std::memory_order_acquire); }

    // Message thread: runs the pending update now, if there is one.
    void handleUpdateNowIfNeeded();

    // Takes the mark (the queue's drain): whether an update was pending.
    bool takePendingUpdate() noexcept                   { return pending.exchange (false, std::memory_order_acq_rel); }

private:
    std::atomic<bool> pending { false };
    juce::uint32 slot = 0;

    JUCE_DECLARE_NON_COPYABLE (VorelQueuedUpdater)
};
