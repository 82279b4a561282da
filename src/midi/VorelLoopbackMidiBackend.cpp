/*
 * Plays MIDI ports in memory: what an output sends to a port name comes back at the started inputs
 * open on that name. Each send becomes an entry with a due time, sorted into pending and recorded
 * in sent; a delivery thread takes it out when the clock, real or manual, reaches that time.
 * portLock guards names, clock, queue and history, and deliveryLock is held while callbacks run.
 * Code that needs both takes deliveryLock first, since the opposite order could deadlock. Ports
 * refer back to the backend, so they must be destroyed before it.
 */
#include "midi/VorelLoopbackMidiBackend.h"
#include <algorithm>

namespace
{
    const juce::String prefix ("vorel-loopback:");

    // Enough history for any check of a schedule; a flood only keeps its tail.
    constexpr size_t maxSentEvents = 4096;
}

//==============================================================================
class VorelLoopbackMidiBackend::Input : public VorelMidiPortBackend::InputPort
{
public:
    Input (VorelLoopbackMidiBackend& ownerToUse, const juce::String& nameToUse, juce::MidiInputCallback& callbackToUse)
        : owner (ownerToUse), name (nameToUse), callback (callbackToUse)
    {
    }

    // removeInput takes deliveryLock, so destruction waits for a callback running on another
    // thread, and no later delivery can find this input.
    ~Input() override               { owner.removeInput (*this); }

    void start() override           { started = true; }

    void stop() override
    {
        // Taking the delivery lock waits for a callback that is running now.
        const juce::ScopedLock sl (owner.deliveryLock);
        started = false;
    }

    VorelLoopbackMidiBackend& owner;
    const juce::String name;
    juce::MidiInputCallback& callback;
    std::atomic<bool> started { false };
};

class VorelLoopbackMidiBackend::Output : public VorelMidiPortBackend::OutputPort
{
public:
    Output (VorelLoopbackMidiBackend& ownerToUse, const juce::String& nameToUse)
        : owner (ownerToUse), name (nameToUse)
    {
    }

    // Events that are still queued die with the output; their record in sent stays.
    ~Output() override                      { owner.dropPending (*this); }

    void startBackgroundThread() override   { running = true; }

    void stopBackgroundThread() override
    {
        // Cleared before the queue is emptied, so a send that starts after this point is ignored
        // and not queued behind the purge.
        running = false;
        owner.dropPending (*this);
    }

    void sendBlockOfMessages (const juce::MidiBuffer& buffer, double startMilliseconds,
                              double samplesPerSecond) override
    {
        // Before startBackgroundThread and after stopBackgroundThread a send is ignored
        // altogether; it does not show up in the sent history either.
        if (running)
            owner.schedule (*this, buffer, startMilliseconds, samplesPerSecond);
    }

    void sendMessageNow (const juce::MidiMessage& message) override
    {
        if (running)
            owner.scheduleNow (*this, message);
    }

    VorelLoopbackMidiBackend& owner;
    const juce::String name;
    std::atomic<bool> running { false };
};

// Delivers scheduled events when they are due, like a driver's input thread.
class VorelLoopbackMidiBackend::DeliveryThread : public juce::Thread
{
public:
    explicit DeliveryThread (VorelLoopbackMidiBackend& ownerToUse)
        : juce::Thread ("Loopback MIDI"), owner (ownerToUse)
    {
    }

    void run() override
    {
        // The wait ends early on notify, which is how new events, clock changes and the destructor
        // get the thread's attention.
        while (! threadShouldExit())
            wait (owner.deliverDueEvents());
    }

    VorelLoopbackMidiBackend& owner;
};

//==============================================================================
VorelLoopbackMidiBackend::VorelLoopbackMidiBackend()
    : deliveryThread (std::make_unique<DeliveryThread> (*this))
{
    // Started in the body, when all members exist, because the thread uses the locks and the queue
    // at once.
    deliveryThread->startThread();
}

VorelLoopbackMidiBackend::~VorelLoopbackMidiBackend()
{
    deliveryThread->signalThreadShouldExit();
    deliveryThread->notify();
    // Waits without limit: the thread works on this object's members, which are destroyed right
    // after this body.
    deliveryThread->waitForThreadToExit (-1);
}

juce::String VorelLoopbackMidiBackend::getIdentifier (const juce::String& name)
{
    return prefix + name;
}

bool VorelLoopbackMidiBackend::isLoopbackIdentifier (const juce::String& identifier)
{
    return identifier.startsWith (prefix);
}

void VorelLoopbackMidiBackend::addPort (const juce::String& name)
{
    const juce::ScopedLock sl (portLock);
    portNames.addIfNotAlreadyThere (name);
}

void VorelLoopbackMidiBackend::removePort (const juce::String& name)
{
    const juce::ScopedLock sl (portLock);
    // Ports already open on the name stay open, but their sends are ignored and queued events for
    // it are discarded when due, unless the name has been added again by then.
    portNames.removeString (name);
}

juce::StringArray VorelLoopbackMidiBackend::getPortNames() const
{
    const juce::ScopedLock sl (portLock);
    return portNames;
}

juce::Array<juce::MidiDeviceInfo> VorelLoopbackMidiBackend::getAvailableInputs()
{
    juce::Array<juce::MidiDeviceInfo> result;

    // Walks a copy made under the lock, so ports may be added or removed meanwhile.
    for (const auto& name : getPortNames())
        result.add ({ name, getIdentifier (name) });

    return result;
}

juce::Array<juce::MidiDeviceInfo> VorelLoopbackMidiBackend::getAvailableOutputs()
{
    return getAvailableInputs();
}

std::unique_ptr<VorelMidiPortBackend::InputPort> VorelLoopbackMidiBackend::openInput (const juce::String& identifier,
                                                                                      juce::MidiInputCallback& callback)
{
    // Cuts off the prefix, so "vorel-loopback:A" gives "A". Without the prefix the result is
    // empty, and the check below refuses such an identifier.
    const auto name = identifier.fromFirstOccurrenceOf (prefix, false, false);
    const juce::ScopedLock sl (portLock);

    if (! isLoopbackIdentifier (identifier) || ! portNames.contains (name))
        return nullptr;

    auto input = std::make_unique<Input> (*this, name, callback);
    // The list only borrows the pointer; the caller owns the input, whose destructor takes it out
    // again.
    openInputs.add (input.get());
    return input;
}

std::unique_ptr<VorelMidiPortBackend::OutputPort> VorelLoopbackMidiBackend::openOutput (const juce::String& identifier)
{
    const auto name = identifier.fromFirstOccurrenceOf (prefix, false, false);
    const juce::ScopedLock sl (portLock);

    if (! isLoopbackIdentifier (identifier) || ! portNames.contains (name))
        return nullptr;

    return std::make_unique<Output> (*this, name);
}

void VorelLoopbackMidiBackend::removeInput (Input& input)
{
    const juce::ScopedLock dl (deliveryLock);
    const juce::ScopedLock sl (portLock);
    openInputs.removeFirstMatchingValue (&input);
}

//==============================================================================
void VorelLoopbackMidiBackend::useManualClock (double startMilliseconds)
{
    {
        const juce::ScopedLock sl (portLock);
        manualClock = true;
        // Entries already queued keep their due times, so choose a start that fits them. With the
        // clock set to 1000, an event due at 1010 waits for advanceClock (10).
        manualTime = startMilliseconds;
    }

    deliveryThread->notify();
}

void VorelLoopbackMidiBackend::advanceClock (double milliseconds)
{
    {
        const juce::ScopedLock sl (portLock);
        manualTime += milliseconds;
    }

    deliveryThread->notify();
}

double VorelLoopbackMidiBackend::getMillisecondCounter()
{
    const juce::ScopedLock sl (portLock);
    return manualClock ? manualTime : juce::Time::getMillisecondCounterHiRes();
}

//==============================================================================
void VorelLoopbackMidiBackend::schedule (const Output& output, const juce::MidiBuffer& buffer, double start,
                                         double samplesPerSecond)
{
    {
        const juce::ScopedLock sl (portLock);

        if (! portNames.contains (output.name))
            return;

        // A rate of zero or less would break the division below, so 44100 stands in for it.
        const double rate = samplesPerSecond > 0.0 ? samplesPerSecond : 44100.0;

        // Turns sample positions into milliseconds: with start 500 and rate 44100, an event at
        // sample 22050 is due at 500 + 1000 * 22050 / 44100 = 1000.
        for (const auto metadata : buffer)
            queueLocked ({ output.name, metadata.getMessage(), start + 1000.0 * metadata.samplePosition / rate, &output });

        trimSentLocked();
    }

    deliveryThread->notify();
}

void VorelLoopbackMidiBackend::scheduleNow (const Output& output, const juce::MidiMessage& message)
{
    {
        const juce::ScopedLock sl (portLock);

        if (! portNames.contains (output.name))
            return;

        const double now = manualClock ? manualTime : juce::Time::getMillisecondCounterHiRes();
        queueLocked ({ output.name, message, now, &output });
        trimSentLocked();
    }

    deliveryThread->notify();
}

void VorelLoopbackMidiBackend::queueLocked (Pending entry)
{
    // Recorded when sent, with the due time, whether or not an input ever receives it. It must
    // come before the insert below, which moves the entry away.
    sent.push_back ({ entry.name, { entry.message, entry.time } });

    // After the entries already due at the same time: they arrive in the order they were sent.
    const auto at = std::upper_bound (pending.begin(), pending.end(), entry.time,
                                      [] (double t, const Pending& p) { return t < p.time; });
    pending.insert (at, std::move (entry));
}

void VorelLoopbackMidiBackend::trimSentLocked()
{
    // Cut back only at twice the kept length, so that a steady stream does not move the list each time.
    if (sent.size() > 2 * maxSentEvents)
        sent.erase (sent.begin(), sent.begin() + (std::ptrdiff_t) (sent.size() - maxSentEvents));
}

void VorelLoopbackMidiBackend::dropPending (const Output& output)
{
    const juce::ScopedLock sl (portLock);
    // Matches the output itself and not the port name, so another output on the same port keeps
    // its queued events.
    pending.erase (std::remove_if (pending.begin(), pending.end(), [&] (const Pending& p) { return p.from == &output; }),
                   pending.end());
}

juce::Array<VorelLoopbackMidiBackend::SentEvent> VorelLoopbackMidiBackend::getSentEvents (const juce::String& name) const
{
    juce::Array<SentEvent> result;
    const juce::ScopedLock sl (portLock);
    // Looks only at the newest 4096 entries of all ports together, so the answer does not depend
    // on when the list was last trimmed: of 5000 entries the first 904 are skipped.
    const size_t first = sent.size() > maxSentEvents ? sent.size() - maxSentEvents : 0;

    for (size_t i = first; i < sent.size(); ++i)
        if (sent[i].first == name)
            result.add (sent[i].second);

    return result;
}

void VorelLoopbackMidiBackend::clearSentEvents()
{
    const juce::ScopedLock sl (portLock);
    sent.clear();
}

//==============================================================================
void VorelLoopbackMidiBackend::deliverToInputs (const juce::String& name, const juce::MidiMessage& message)
{
    // Called with deliveryLock held, so no input can stop or go away meanwhile.
    juce::Array<Input*> targets;

    {
        const juce::ScopedLock sl (portLock);

        if (! portNames.contains (name))
            return;

        for (auto* input : openInputs)
            if (input->started && input->name == name)
                targets.add (input);
    }

    // portLock is free again here, so other threads can send or read the clock while a callback
    // runs. The source passed is nullptr, so callbacks must not use it as a device.
    for (auto* input : targets)
        input->callback.handleIncomingMidiMessage (nullptr, message);
}

// Runs the callbacks on the calling thread before it returns, passing by both the queue and the
// sent history.
void VorelLoopbackMidiBackend::deliverNow (const juce::String& name, const juce::MidiMessage& message)
{
    auto stamped = message;
    stamped.setTimeStamp (getMillisecondCounter() * 0.001);

    const juce::ScopedLock dl (deliveryLock);
    deliverToInputs (name, stamped);
}

// Delivers everything due and returns how many milliseconds the thread may sleep.
int VorelLoopbackMidiBackend::deliverDueEvents()
{
    for (;;)
    {
        Pending next;

        {
            const juce::ScopedLock sl (portLock);
            const double now = manualClock ? manualTime : juce::Time::getMillisecondCounterHiRes();

            if (pending.empty())
                return 100;

            // Rounded up, so the thread does not wake just too early: 2.3 ms left gives 3, and 250
            // ms gives 100. A manual clock moves only through calls that notify, so there the
            // exact wait does not matter.
            if (pending.front().time > now)
                return manualClock ? 100 : juce::jlimit (1, 100, (int) std::ceil (pending.front().time - now));

            next = std::move (pending.front());
            pending.erase (pending.begin());
            // Counted under the same lock that removes the entry, so waitUntilDelivered cannot see
            // an empty queue while this event is still on its way.
            ++deliveriesInProgress;
            // Time stamps are in seconds and show the moment of delivery, not the due time: a
            // clock at 1500 gives 1.5.
            next.message.setTimeStamp (now * 0.001);
        }

        {
            const juce::ScopedLock dl (deliveryLock);
            deliverToInputs (next.name, next.message);
        }

        --deliveriesInProgress;
    }
}

// Returns once nothing is due and no queued delivery is running; events due later are not waited
// for. It gives up silently after 10000 rounds of at least about 1 ms. Do not call it from a
// callback of a queued delivery, which counts as running until that callback returns.
void VorelLoopbackMidiBackend::waitUntilDelivered()
{
    for (int waited = 0; waited < 10000; ++waited)
    {
        {
            const juce::ScopedLock sl (portLock);
            const double now = manualClock ? manualTime : juce::Time::getMillisecondCounterHiRes();
            const bool due = ! pending.empty() && pending.front().time <= now;

            if (! due && deliveriesInProgress.load() == 0)
                return;
        }

        deliveryThread->notify();
        juce::Thread::sleep (1);
    }
}
