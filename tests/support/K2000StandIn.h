#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include <deque>

// A Kurzweil K2000 for tests, after the SysEx chapter of the maker's manual: it listens on one
// loopback port and answers on another, keeps a small model of its screen (mode pages and a program
// number that the wheel and the plus and minus keys change), takes PANEL events and answers ALLTEXT
// and GETGRAPHICS with a SCREENREPLY (F0 07 <device id> 78 19, the screen's bytes, the 00 terminator,
// F7), and records every message it received. It can be told to spoil its next replies, as a busy or
// faulty synthesizer would, and to talk at the speed of a MIDI cable.
// Its input callback runs on the loopback's delivery thread, its cable on a thread of its own;
// everything else on any thread.
class K2000StandIn : private juce::MidiInputCallback, private juce::Thread
{
public:
    // Listens on the loopback port "listensOn" (the panel's output) and answers on "answersOn" (the
    // panel's input); both are added to the back-end.
    K2000StandIn (VorelLoopbackMidiBackend& backend, const juce::String& listensOn, const juce::String& answersOn,
                  int deviceId = 0);
    ~K2000StandIn() override;

    enum Mode { program = 0x40, setup, quickAccess, master, midi, disk, song, effects };

    // How the next replies are spoiled.
    enum class Fault
    {
        none,
        cut,            // the message stops half-way, without its end byte
        short_,         // a screen caught mid-redraw: fewer bytes before the terminator
        foreignMaker,   // another maker's ID
        foreignProduct, // another product's ID
        byteAhead       // a byte ahead of the screen's bytes and no terminator (a misread layout)
    };
    void spoilNextReplies (Fault fault, int count);

    // At wire speed, both cables carry 3,125 bytes a second (31,250 bits, 10 bits a byte): a message
    // to the synthesizer is taken when its last byte has come, and the questions are answered one at
    // a time, in the order they came, each reply taking its length on the wire; the screen a reply
    // shows is the one at the moment the reply starts. Otherwise every question is answered at once.
    void useWireSpeed (bool wireSpeed);
    static double wireMilliseconds (int bytes) { return bytes / 3.125; }

    // Questions taken and not yet answered to the last byte (at wire speed).
    int getUnansweredQuestions() const;
    // The time the synthesizer's output cable spent carrying replies since the last clearReceived.
    double getCableBusyMilliseconds() const;
    // The time of the last clearReceived (or of the start), on the framework's hi-res counter.
    double getClearedAt() const;

    // The model, as the synthesizer's screen shows it.
    int getProgramNumber() const;
    Mode getMode() const;
    juce::String getScreenRow (int row) const;
    juce::String getScreenText() const;           // the 8 rows, one line each
    juce::MemoryBlock getScreenTextBytes() const; // the 320 characters of a text reply
    juce::MemoryBlock getGraphicsBytes() const;   // the 2,560 bytes of a graphics reply

    // The whole replies the synthesizer sends now.
    juce::MidiMessage makeTextReply() const;
    juce::MidiMessage makeGraphicsReply() const;
    // A SCREENREPLY of a device with these screen bytes: 5 + bytes + 2 bytes.
    static juce::MidiMessage screenReply (int deviceId, const juce::MemoryBlock& screen);

    // Every message received, in order, with the time its last byte came and the time the sender
    // handed it to the cable (hi-res milliseconds; the same but at wire speed).
    struct Received
    {
        juce::MidiMessage message;
        double time = 0.0;
        double sentAt = 0.0;
    };
    juce::Array<juce::MidiMessage> getReceived() const;
    juce::Array<Received> getReceivedWithTimes() const;
    void clearReceived();
    int getNumReplies() const;

    // Waits until at least count messages were received; false on timeout.
    bool waitForReceived (int count, int timeoutMs) const;

    static juce::String hex (const juce::MidiMessage& message);

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override;
    void run() override;
    // A whole message to the synthesizer; a question's reply comes back from here at once, or at
    // wire speed is queued.
    void take (const Received& message);
    void panelEvent (int type, int button, int count);
    juce::MidiMessage replyTo (int question);
    juce::MidiMessage spoil (const juce::MidiMessage& reply);
    juce::String rowLocked (int row) const;

    VorelLoopbackMidiBackend& backend;
    const juce::String answerPort;
    const int deviceId;
    std::unique_ptr<VorelMidiPortBackend::InputPort> input;

    mutable juce::CriticalSection lock;
    Mode mode = program;
    int programNumber = 1;
    Fault fault = Fault::none;
    int faultCount = 0;
    int replies = 0;
    juce::Array<Received> received;
    double clearedAt = 0.0;

    // The cables at wire speed, under the lock.
    bool wire = false;
    std::deque<Received> arriving;     // messages still on the cable to the synthesizer
    double inputCableFreeAt = 0.0;
    std::deque<int> questions;         // taken, not yet being answered
    bool sending = false;              // a reply is on the cable from the synthesizer
    juce::MidiMessage replyOnCable;
    double replyDoneAt = 0.0;
    double busyMilliseconds = 0.0;
    juce::WaitableEvent wake;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (K2000StandIn)
};
