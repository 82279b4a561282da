#include "midi/VorelQueuedUpdater.h"
#include "midi/VorelModulatorUpdateQueue.h"

VorelQueuedUpdater::VorelQueuedUpdater()
    : slot (VorelModulatorUpdateQueue::getInstance().add (*this)),
      pending (VorelModulatorUpdateQueue::getInstance().getPendingMark (slot)),
      updateWord (VorelModulatorUpdateQueue::getInstance().getUpdateWord (slot))
{
}

VorelQueuedUpdater::~VorelQueuedUpdater()
{
    cancelPendingUpdate();
    VorelModulatorUpdateQueue::getInstance().remove (slot);
}

void VorelQueuedUpdater::triggerAsyncUpdate() noexcept
{
    // Only the first trigger of a pending update queues it: the rest coalesce into it.
    if (pending.exchange (1, std::memory_order_acq_rel) == 0)
        VorelModulatorUpdateQueue::getInstance().push (slot);
}

void VorelQueuedUpdater::cancelPendingUpdate() noexcept
{
    pending.store (0, std::memory_order_release);
}

void VorelQueuedUpdater::handleUpdateNowIfNeeded()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // The slot stays in the queue; the drain finds it unmarked and passes over it.
    if (takePendingUpdate())
        handleAsyncUpdate();
}
