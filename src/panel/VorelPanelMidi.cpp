/*
 * Sends the panel's MIDI out and brings received MIDI over to the message thread. Each sendMidi
 * overload stops at the output pause, serves the device with the global delay added and then
 * passes the same MIDI to the matching sendMidiToHost, which applies its own conditions. In the
 * other direction, the collecting methods store messages under a lock and trigger one async
 * update. handleAsyncUpdate empties those stores and calls scripts and listeners with no lock
 * held. Multi-messages and plain received bytes have separate stores and locks.
 */
#include "panel/VorelPanel.h"
#include "midi/VorelMIDIDevice.h"
#include "midi/VorelMidiMessage.h"
#include "midi/VorelHostMidiOutput.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "midi/VorelMidiBytes.h"
#include "core/VorelIds.h"
#include "core/VorelLog.h"

// The panel's MIDI output to its output device and the host, the program-change sender, and the
// hand-over of received MIDI to the scripts.

namespace
{
    // Matched multi-messages kept while the message thread does not take them; the oldest go first.
    constexpr int maxQueuedMultiMessages = 4096;

    // Received bytes kept while the message thread does not take them: between one and two of
    // these; the oldest half goes first.
    constexpr size_t maxReceivedBytes = 1 << 20;
}

//==============================================================================
void VorelPanel::sendMidiToHost (const juce::MidiMessage& message)
{
    if (getMidiPauseIn() || ! getMidiOption (panelMidiOutputToHost))
        return;

    // Checked here because a single message can have any length, and the host side carries it in a
    // MIDI buffer.
    if (! VorelMidiBytes::fitsMidiBuffer (message.getRawDataSize()))
    {
        logMessageTooLongForHost (message.getRawDataSize());
        return;
    }

    if (auto* host = owner.getHostMidiOutput())
        host->addMessageToOutputQueue (message);
}

void VorelPanel::logMessageTooLongForHost (int numBytes)
{
    VorelLog::log ("VorelPanel: a MIDI message of " + juce::String (numBytes) + " bytes can't go to the host (a MIDI buffer holds at most "
                   + juce::String (VorelMidiBytes::maxBufferedMessageBytes) + " bytes per message), dropped", VorelLogLevel::Warn);
}

// Needs no length check: events that are already in a MidiBuffer have passed that limit.
void VorelPanel::sendMidiToHost (const juce::MidiBuffer& buffer)
{
    if (getMidiPauseIn() || ! getMidiOption (panelMidiOutputToHost))
        return;

    if (auto* host = owner.getHostMidiOutput())
        host->addMidiToOutputQueue (buffer);
}

// Sends the parts of a multi-message one by one. A part that is too long is logged and dropped
// alone, and the others still go.
void VorelPanel::sendMidiToHost (VorelMidiMessage& message)
{
    if (getMidiPauseIn() || ! getMidiOption (panelMidiOutputToHost))
        return;

    if (auto* host = owner.getHostMidiOutput())
    {
        const auto& parts = message.getMidiMessageArray();

        for (int i = 0; i < parts.size(); ++i)
        {
            auto part = parts.getReference (i).getMidiMessage();

            if (! VorelMidiBytes::fitsMidiBuffer (part.getRawDataSize()))
            {
                logMessageTooLongForHost (part.getRawDataSize());
                continue;
            }

            // The part is a local copy, so the stamp doesn't touch the message itself. Stamps
            // count places in the array: if the second of three parts is dropped, the others carry
            // 1 and 3.
            part.setTimeStamp ((double) (i + 1));
            host->addMessageToOutputQueue (part);
        }
    }
}

void VorelPanel::sendMidi (const juce::MidiMessage& message, double time)
{
    if (getMidiPauseOut())
        return;

    // The atomic pointer is read once, so the null test and the call use the same device even if
    // another thread changes it in between.
    if (auto* device = outputDevice.load())
        device->sendMidiMessage (message, time + globalDelay.load());

    // The host's copy carries the plain time and the device's the time plus the delay: with time 0
    // and a delay of 20 the host gets 0 and the device 20. A negative time leaves the message's
    // own stamp in place for the host.
    if (time >= 0.0)
    {
        auto stamped = message;
        stamped.setTimeStamp (time);
        sendMidiToHost (stamped);
    }
    else
    {
        sendMidiToHost (message);
    }
}

// The time applies to the device only; the host gets the buffer with the event positions it
// already has.
void VorelPanel::sendMidi (const juce::MidiBuffer& buffer, double time)
{
    if (getMidiPauseOut())
        return;

    if (auto* device = outputDevice.load())
        device->sendMidiBuffer (buffer, time + globalDelay.load());

    sendMidiToHost (buffer);
}

void VorelPanel::sendMidi (VorelMidiMessage& message, double time)
{
    if (getMidiPauseOut())
        return;

    if (auto* device = outputDevice.load())
        device->sendMidiBuffer (message.getMidiBuffer(), time + globalDelay.load());

    sendMidiToHost (message);
}

void VorelPanel::sendProgramChange()
{
    if (getRestoreState())
        return;

    // The property counts from 1 and the status byte from 0: channel 10 becomes 9, giving 0xb9 and
    // 0xc9. A missing property reads as 0 and is limited to the first channel.
    const int channel = juce::jlimit (0, 15, (int) getProperty (Ids::panelMidiOutputChannelDevice) - 1);
    const int program = (int) getProperty (Ids::panelMidiProgram);
    const int bankLsb = (int) getProperty (Ids::panelMidiBankLsb);
    const int bankMsb = (int) getProperty (Ids::panelMidiBankMsb);

    // Bank select (controllers 0 and 32) must come before the program change, because a device
    // applies the bank when the program change arrives. The masks keep data bytes within 0 to 127,
    // so a program of 128 goes out as 0, while the script below gets the unmasked numbers.
    sendMidi (juce::MidiMessage (0xb0 + channel, 0x00, bankMsb & 0x7f), 0.0);
    sendMidi (juce::MidiMessage (0xb0 + channel, 0x20, bankLsb & 0x7f), 0.0);
    sendMidi (juce::MidiMessage (0xc0 + channel, program & 0x7f), 0.0);

    if (auto* method = getBoundMethod (Ids::luaPanelProgramChanged))
        getMethodManager()->call (method, program, bankLsb, bankMsb);
}

void VorelPanel::sendSnapshot()
{
    midiSnapshot->sendSnapshot();
}

//==============================================================================
void VorelPanel::queueMessageForSending (const VorelMidiMessage& message)
{
    // Copied before the lock is taken, so the allocation doesn't hold up the other threads that
    // need the list.
    auto copy = std::make_unique<VorelMidiMessage> (message);

    {
        const juce::ScopedLock sl (receivedMultiLock);

        if (receivedMultiMessages.size() >= maxQueuedMultiMessages)
            receivedMultiMessages.remove (0);

        receivedMultiMessages.add (std::move (copy));
    }

    triggerAsyncUpdate();
}

void VorelPanel::collectReceivedMidi (const juce::MidiBuffer& events)
{
    {
        const juce::ScopedLock sl (receivedMidiLock);

        for (const auto metadata : events)
        {
            // The size is tested before adding, so the last message may carry the store past the
            // limit. A full store then becomes the older half, and the previous older half, now
            // swapped in here, is cleared.
            if (receivedMidi.getNumBytes() >= maxReceivedBytes)
            {
                olderReceivedMidi.swapWith (receivedMidi);
                receivedMidi.clear();
            }

            receivedMidi.add (metadata.data, metadata.numBytes);
        }
    }

    // Triggers that arrive before the callback runs are merged into one; that one callback takes
    // everything stored.
    triggerAsyncUpdate();
}

// Follows the same two-half rule for events that come as a queue and not as a MidiBuffer.
void VorelPanel::collectReceivedMidi (const VorelMidiEventQueue& events)
{
    {
        const juce::ScopedLock sl (receivedMidiLock);

        events.forEach ([this] (const juce::uint8* data, int size)
        {
            if (receivedMidi.getNumBytes() >= maxReceivedBytes)
            {
                olderReceivedMidi.swapWith (receivedMidi);
                receivedMidi.clear();
            }

            receivedMidi.add (data, size);
        });
    }

    triggerAsyncUpdate();
}

void VorelPanel::handleAsyncUpdate()
{
    JUCE_ASSERT_MESSAGE_THREAD

    // Multi-messages first, whatever the pause switches say; entries queued meanwhile are taken too.
    for (;;)
    {
        // One entry is taken per turn and the lock is released before the script runs, so a slow
        // script doesn't block the threads that queue.
        std::unique_ptr<VorelMidiMessage> entry;

        {
            const juce::ScopedLock sl (receivedMultiLock);

            if (receivedMultiMessages.isEmpty())
                break;

            entry.reset (receivedMultiMessages.removeAndReturn (0));
        }

        // Looked up again for each entry, since the script just called may have changed the
        // binding.
        if (auto* method = getBoundMethod (Ids::luaPanelMidiMultiReceived))
            getMethodManager()->call (method, *entry);
    }

    // Everything received so far is taken at once, the older half first.
    VorelMidiEventQueue older, newer;

    {
        const juce::ScopedLock sl (receivedMidiLock);
        older.swapWith (olderReceivedMidi);
        newer.swapWith (receivedMidi);
    }

    // What was swapped out above is dropped while input is paused, not kept for later.
    if ((older.isEmpty() && newer.isEmpty()) || getMidiPauseIn())
        return;

    auto* method = getBoundMethod (Ids::luaPanelMidiReceived);
    // Counts on through both halves, so the stamps run 1, 2, 3 across older and newer messages.
    int position = 0;

    const auto handOver = [&] (const juce::uint8* data, int size)
    {
        const auto message = VorelMidiBytes::fromBytes (data, size, (double) ++position);

        // The script may unbind or replace the method while messages are still being handed over.
        // The stored pointer is compared with the current binding before each use; after a change
        // the remaining messages reach only the listeners.
        if (method != nullptr && getBoundMethod (Ids::luaPanelMidiReceived) == method)
            getMethodManager()->call (method, VorelMidiMessage (message));

        // Runs backwards and checks the size again because a listener may remove listeners in its
        // callback: if the last of three removes itself and another, index 1 is skipped and index
        // 0 is still called.
        for (int i = panelListeners.size(); --i >= 0;)
            if (i < panelListeners.size())
                panelListeners.getUnchecked (i)->midiReceived (message);
    };

    older.forEach (handOver);
    newer.forEach (handOver);
}
