/*
 * Plays a MIDI instrument on loopback ports: it records what it receives, keeps a mode and a
 * program number that panel events change, and answers questions with a screen made from them.
 * Normally a message is handled and answered inside the call that brings it. At wire speed
 * messages and questions wait in queues instead, and run() works through them on its own thread at
 * the pace of a cable. Both ways meet in take() and replyTo(). One lock guards the shared state
 * and is released before a reply is handed to the backend.
 */
#include "support/K2000StandIn.h"

namespace
{
    // In a message the maker is byte 1, the device id byte 2, the product byte 3 and the type byte
    // 4.
    constexpr int maker = 0x07, product = 0x78;
    constexpr int panelType = 0x14, allText = 0x15, getGraphics = 0x18, screenReplyType = 0x19;
    constexpr int up = 0x08, down = 0x09, repeat = 0x0a, wheel = 0x0d;
    constexpr int plusButton = 0x16, minusButton = 0x17;

    const char* const programNames[] = { "Acoustic Piano", "Stereo Grand", "Warm Strings", "Brass Section",
                                         "Analog Pad", "Fretless Bass", "Choir Aahs", "Jazz Organ" };

    const char* modeName (K2000StandIn::Mode mode)
    {
        switch (mode)
        {
            case K2000StandIn::program:     return "Program";
            case K2000StandIn::setup:       return "Setup";
            case K2000StandIn::quickAccess: return "QuickAccess";
            case K2000StandIn::master:      return "Master";
            case K2000StandIn::midi:        return "MIDI";
            case K2000StandIn::disk:        return "Disk";
            case K2000StandIn::song:        return "Song";
            case K2000StandIn::effects:     return "Effects";
        }
        return "";
    }

    // Cuts or pads to exactly 40 characters; getScreenTextBytes copies 40 bytes a row and relies
    // on it.
    juce::String fit (const juce::String& text)
    {
        return text.substring (0, 40).paddedRight (' ', 40);
    }

    // The eight names repeat, so number 9 gives "  9 Acoustic Piano". Numbers outside 1 to 199
    // give an empty text, which leaves the row before the first program and the one after the last
    // blank.
    juce::String programLine (int number)
    {
        if (number < 1 || number > 199)
            return {};
        return juce::String (number).paddedLeft (' ', 3) + " " + programNames[(number - 1) % 8];
    }
}

// The ports are added before the input is opened on one of them. The thread is not started here
// but by useWireSpeed.
K2000StandIn::K2000StandIn (VorelLoopbackMidiBackend& backendToUse, const juce::String& listensOn,
                            const juce::String& answersOn, int deviceIdToUse)
    : juce::Thread ("K2000 stand-in cable"), backend (backendToUse), answerPort (answersOn), deviceId (deviceIdToUse)
{
    clearedAt = juce::Time::getMillisecondCounterHiRes();
    backend.addPort (listensOn);
    backend.addPort (answersOn);
    input = backend.openInput (VorelLoopbackMidiBackend::getIdentifier (listensOn), *this);

    if (input != nullptr)
        input->start();
}

// The input stops first so that no new messages come in while the thread ends. The exit flag is
// set before the signal, so a waiting run() finds it as soon as it wakes.
K2000StandIn::~K2000StandIn()
{
    if (input != nullptr)
        input->stop();

    signalThreadShouldExit();
    wake.signal();
    stopThread (2000);

    input.reset();
}

//==============================================================================
void K2000StandIn::spoilNextReplies (Fault newFault, int count)
{
    // A new call replaces what is left of an earlier one, and a count of 0 ends the spoiling.
    const juce::ScopedLock sl (lock);
    fault = newFault;
    faultCount = count;
}

int K2000StandIn::getProgramNumber() const            { const juce::ScopedLock sl (lock); return programNumber; }
K2000StandIn::Mode K2000StandIn::getMode() const       { const juce::ScopedLock sl (lock); return mode; }
juce::String K2000StandIn::getScreenRow (int row) const { const juce::ScopedLock sl (lock); return rowLocked (row); }
int K2000StandIn::getNumReplies() const                { const juce::ScopedLock sl (lock); return replies; }

// The caller holds the lock, since mode and programNumber are read here. In program mode the
// current program is on row 3, between its two neighbours.
juce::String K2000StandIn::rowLocked (int row) const
{
    if (mode == program)
    {
        switch (row)
        {
            case 0:  return fit ("ProgramMode       Xpose:0ST   <>Chan: 1");
            case 2:  return fit ("   " + programLine (programNumber - 1));
            case 3:  return fit ("   " + programLine (programNumber));
            case 4:  return fit ("   " + programLine (programNumber + 1));
            case 7:  return fit ("Octav- Octav+ Info  Bank  Xpose Octav");
            default: return fit ({});
        }
    }

    switch (row)
    {
        case 0:  return fit (juce::String (modeName (mode)) + "Mode");
        case 3:  return fit ("   " + juce::String (modeName (mode)) + " page");
        default: return fit ({});
    }
}

juce::String K2000StandIn::getScreenText() const
{
    // Held over all eight rows, so that they show one and the same state.
    const juce::ScopedLock sl (lock);
    juce::StringArray rows;

    for (int row = 0; row < 8; ++row)
        rows.add (rowLocked (row));

    return rows.joinIntoString ("\n");
}

juce::MemoryBlock K2000StandIn::getScreenTextBytes() const
{
    const juce::ScopedLock sl (lock);
    juce::MemoryBlock bytes;

    for (int row = 0; row < 8; ++row)
        bytes.append (rowLocked (row).toRawUTF8(), 40);

    return bytes;
}

juce::MemoryBlock K2000StandIn::getGraphicsBytes() const
{
    const juce::ScopedLock sl (lock);
    juce::MemoryBlock bytes (2560, true);
    auto* b = static_cast<juce::uint8*> (bytes.getData());

    // A line under the title row, and in program mode a bar over the current program that
    // inverts its characters (columns 2 to 24 of text row 3).
    for (int column = 0; column < 40; ++column)
        b[10 * 40 + column] = 0x3f;

    if (mode == program)
        for (int y = 24; y < 32; ++y)
            for (int column = 2; column < 25; ++column)
                b[y * 40 + column] = 0x3f;

    return bytes;
}

// Seven bytes surround the screen, five ahead and two behind, and spoil() counts on that. A text
// reply has 320 + 7 = 327 bytes, a graphics reply 2567.
juce::MidiMessage K2000StandIn::screenReply (int id, const juce::MemoryBlock& screen)
{
    // The screen's bytes come right after the type, and a 00 ends them, as the chapter has it for
    // every text reply; a graphics reply has the same layout.
    juce::MemoryBlock bytes;
    const juce::uint8 head[] = { 0xf0, (juce::uint8) maker, (juce::uint8) id, (juce::uint8) product, (juce::uint8) screenReplyType };
    const juce::uint8 end[] = { 0x00, 0xf7 };
    bytes.append (head, sizeof (head));
    bytes.append (screen.getData(), screen.getSize());
    bytes.append (end, sizeof (end));
    return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
}

juce::MidiMessage K2000StandIn::makeTextReply() const
{
    return screenReply (deviceId, getScreenTextBytes());
}

juce::MidiMessage K2000StandIn::makeGraphicsReply() const
{
    return screenReply (deviceId, getGraphicsBytes());
}

//==============================================================================
juce::Array<juce::MidiMessage> K2000StandIn::getReceived() const
{
    const juce::ScopedLock sl (lock);
    juce::Array<juce::MidiMessage> messages;

    for (auto& r : received)
        messages.add (r.message);

    return messages;
}

juce::Array<K2000StandIn::Received> K2000StandIn::getReceivedWithTimes() const
{
    const juce::ScopedLock sl (lock);
    return received;
}

// Resets the record and the cable time but not the queues: a message still on its way is recorded
// when it is taken. Mode and program stay as they are.
void K2000StandIn::clearReceived()
{
    const juce::ScopedLock sl (lock);
    received.clear();
    busyMilliseconds = 0.0;
    clearedAt = juce::Time::getMillisecondCounterHiRes();
}

double K2000StandIn::getClearedAt() const              { const juce::ScopedLock sl (lock); return clearedAt; }

// Counts the questions still queued and the one whose reply is on the cable. A question still in
// arriving is not counted yet.
int K2000StandIn::getUnansweredQuestions() const
{
    const juce::ScopedLock sl (lock);
    return (int) questions.size() + (sending ? 1 : 0);
}

double K2000StandIn::getCableBusyMilliseconds() const
{
    const juce::ScopedLock sl (lock);
    // A reply on the cable counts for the part of it sent so far.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // The whole length of a reply is added when it starts, so the part still to come is taken off:
    // 30 ms into a reply of 100 ms, 100 - 70 = 30 count.
    return busyMilliseconds - (sending ? juce::jmax (0.0, replyDoneAt - now) : 0.0);
}

// Polls every 2 ms until at least count messages are recorded. At wire speed a message counts once
// run() has taken it, not when it was sent.
bool K2000StandIn::waitForReceived (int count, int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (getReceived().size() < count)
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;

        juce::Thread::sleep (2);
    }
    return true;
}

juce::String K2000StandIn::hex (const juce::MidiMessage& message)
{
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0);
}

//==============================================================================
void K2000StandIn::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    // Read before the lock is asked for, so that waiting for it does not shift the arrival time.
    const auto now = juce::Time::getMillisecondCounterHiRes();

    {
        const juce::ScopedLock sl (lock);

        if (wire)
        {
            // On the cable until its last byte has come, behind what is on it already.
            inputCableFreeAt = juce::jmax (inputCableFreeAt, now) + wireMilliseconds (message.getRawDataSize());
            // The second value is when run() may take the message. If the cable is busy until 150,
            // a message of 10 ms sent at 100 is due at 160, not 110; the queue thus stays in order
            // of time.
            arriving.push_back ({ message, inputCableFreeAt, now });
            wake.signal();
            return;
        }
    }

    take ({ message, now, now });
}

// Records the message before looking at it, so foreign and malformed ones show up in getReceived
// too. Panel events are carried out here; a question is answered at once or, at wire speed, queued
// for run().
void K2000StandIn::take (const Received& message)
{
    const auto* data = message.message.getRawData();
    const int size = message.message.getRawDataSize();
    int question = -1;

    {
        const juce::ScopedLock sl (lock);
        received.add (message);

        // The size is tested first because the bytes up to index 4 are read afterwards; six bytes
        // are a bare frame with a type and no data.
        if (size < 6 || data[0] != 0xf0 || data[1] != maker || data[3] != product || data[size - 1] != 0xf7)
            return;

        if (data[2] != deviceId && data[2] != 127)
            return;

        if (data[4] == allText || data[4] == getGraphics)
        {
            question = data[4];

            if (wire)
            {
                questions.push_back (question);
                wake.signal();
                return;
            }
        }
    }

    // Events are groups of three bytes from index 5 up to the closing F7. A message of 12 bytes
    // holds two, at 5 and 8; an incomplete group at the end is ignored.
    if (data[4] == panelType)
        for (int i = 5; i + 3 <= size - 1; i += 3)
            panelEvent (data[i], data[i + 1], data[i + 2]);

    if (question >= 0)
        backend.deliverNow (answerPort, replyTo (question));
}

juce::MidiMessage K2000StandIn::replyTo (int question)
{
    return spoil (question == allText ? makeTextReply() : makeGraphicsReply());
}

// The thread keeps running when wire speed is turned off again, so what is already queued still
// gets handled.
void K2000StandIn::useWireSpeed (bool wireSpeed)
{
    {
        const juce::ScopedLock sl (lock);
        wire = wireSpeed;
    }

    if (wireSpeed && ! isThreadRunning())
        startThread();
}

// Each pass takes the messages that are due, delivers a finished reply, starts the next one and
// then sleeps until something is due. The lock is held for the queue work only, as take() and
// replyTo() lock for themselves.
void K2000StandIn::run()
{
    while (! threadShouldExit())
    {
        const auto now = juce::Time::getMillisecondCounterHiRes();
        juce::Array<Received> taken;
        juce::MidiMessage done;
        bool replyDone = false, startReply = false;
        int question = 0;
        // The longest sleep when nothing is due.
        double next = now + 100.0;

        {
            const juce::ScopedLock sl (lock);

            while (! arriving.empty() && arriving.front().time <= now)
            {
                taken.add (arriving.front());
                arriving.pop_front();
            }

            if (sending && replyDoneAt <= now)
            {
                done = replyOnCable;
                replyDone = true;
                sending = false;
            }
        }

        // The messages in the order they came; a PANEL event changes the screen before a question
        // that came after it is answered.
        for (auto& m : taken)
            take (m);

        if (replyDone)
            backend.deliverNow (answerPort, done);

        {
            const juce::ScopedLock sl (lock);

            // One reply is on the cable at a time. The question leaves the queue and sending is
            // set under the same lock, so getUnansweredQuestions never misses it in between.
            if (! sending && ! questions.empty())
            {
                question = questions.front();
                questions.pop_front();
                startReply = true;
                sending = true;
            }
        }

        if (startReply)
        {
            // The screen as it is when the reply starts to go out.
            auto reply = replyTo (question);
            const juce::ScopedLock sl (lock);
            replyOnCable = reply;
            replyDoneAt = now + wireMilliseconds (reply.getRawDataSize());
            busyMilliseconds += wireMilliseconds (reply.getRawDataSize());
        }

        {
            const juce::ScopedLock sl (lock);

            if (! arriving.empty())
                next = juce::jmin (next, arriving.front().time);

            // A question left over while no reply is going out makes the next pass follow at once.
            if (sending)
                next = juce::jmin (next, replyDoneAt);
            else if (! questions.empty())
                next = now;
        }

        const auto wait = next - juce::Time::getMillisecondCounterHiRes();

        // Rounded up so that the thread does not wake just too early: 2.3 ms becomes 3. A new
        // message or question signals wake and cuts the wait short.
        if (wait > 0.0)
            wake.wait (juce::jmax (1, (int) std::ceil (wait)));
    }
}

void K2000StandIn::panelEvent (int type, int button, int count)
{
    const juce::ScopedLock sl (lock);
    auto moveProgram = [this] (int by) { programNumber = juce::jlimit (1, 199, programNumber + by); };

    if (type == wheel)
    {
        // A count of 64 means no movement: 66 goes two programs up, 60 four down, and moveProgram
        // stops at 1 and 199.
        if (mode == program)
            moveProgram (count - 64);
    }
    else if (type == down || type == repeat)
    {
        // The mode values double as button numbers, so this test needs program to be the lowest
        // and effects the highest of them. Mode buttons work in any mode, plus and minus in
        // program mode only.
        if (button >= program && button <= effects)
            mode = (Mode) button;
        else if (mode == program && button == plusButton)
            moveProgram (1);
        else if (mode == program && button == minusButton)
            moveProgram (-1);
    }
    juce::ignoreUnused (up);
}

// Counts the reply and uses up one pending fault, then changes a copy of the bytes outside the
// lock.
juce::MidiMessage K2000StandIn::spoil (const juce::MidiMessage& reply)
{
    Fault now = Fault::none;
    {
        const juce::ScopedLock sl (lock);
        ++replies;

        if (faultCount > 0)
        {
            now = fault;
            --faultCount;
        }
    }

    juce::MemoryBlock bytes (reply.getRawData(), (size_t) reply.getRawDataSize());
    auto* b = static_cast<juce::uint8*> (bytes.getData());
    const auto screenBytes = bytes.getSize() - 7;

    switch (now)
    {
        case Fault::none:           return reply;
        case Fault::foreignMaker:   b[1] = 0x41; break;
        case Fault::foreignProduct: b[3] = 0x77; break;
        // Loses its closing F7 with the second half: 327 bytes become 163.
        case Fault::cut:            bytes.setSize (bytes.getSize() / 2); break;
        // Takes out the second half of the screen but leaves the frame whole: a text reply keeps
        // 160 of its 320 screen bytes and has 167 in all.
        case Fault::short_:         bytes.removeSection (5 + screenBytes / 2, screenBytes - screenBytes / 2); break;
        case Fault::byteAhead:
        {
            // F0 07 <id> 78 19, one more byte, the screen's bytes, F7.
            bytes.removeSection (bytes.getSize() - 2, 1);
            // One byte was taken out before the F7 and one goes in at index 5, so the length stays
            // the same while the screen starts one byte late.
            const juce::uint8 ahead = 0;
            bytes.insert (&ahead, 1, 5);
            break;
        }
    }

    return juce::MidiMessage (bytes.getData(), (int) bytes.getSize());
}
