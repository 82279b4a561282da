#pragma once

#include "core/VorelFramework.h"
#include "midi/VorelLoopbackMidiBackend.h"

// A Kurzweil K2000 for tests: it listens on one loopback port and answers on another, keeps a small
// model of its screen (mode pages and a program number that the wheel and the plus and minus keys
// change), answers PANEL, ALLTEXT and GETGRAPHICS as the synthesizer does, and records every message
// it received. It can be told to spoil its next replies, as a busy or faulty synthesizer would.
// Its input callback runs on the loopback's delivery thread; everything else on any thread.
class K2000StandIn : private juce::MidiInputCallback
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
        short_,         // a whole message with fewer bytes than the screen has (mid-redraw)
        foreignMaker,   // another maker's ID
        foreignProduct  // another product's ID
    };
    void spoilNextReplies (Fault fault, int count);

    // The model, as the synthesizer's screen shows it.
    int getProgramNumber() const;
    Mode getMode() const;
    juce::String getScreenRow (int row) const;
    juce::String getScreenText() const;           // the 8 rows, one line each
    juce::MemoryBlock getScreenTextBytes() const; // the 320 bytes of a text reply
    juce::MemoryBlock getGraphicsBytes() const;   // the 2,560 bytes of a graphics reply

    // The whole replies the synthesizer sends now.
    juce::MidiMessage makeTextReply() const;
    juce::MidiMessage makeGraphicsReply() const;

    // Every message received, in order.
    juce::Array<juce::MidiMessage> getReceived() const;
    void clearReceived();
    int getNumReplies() const;

    // Waits until at least count messages were received; false on timeout.
    bool waitForReceived (int count, int timeoutMs) const;

    static juce::String hex (const juce::MidiMessage& message);

private:
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override;
    void handle (const juce::uint8* data, int size);
    void panelEvent (int type, int button, int count);
    void answer (const juce::MidiMessage& reply);
    juce::MidiMessage spoil (const juce::MidiMessage& reply);
    juce::String rowLocked (int row) const;
    juce::MidiMessage replyLocked (int type, const juce::MemoryBlock& body) const;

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
    juce::Array<juce::MidiMessage> received;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (K2000StandIn)
};
