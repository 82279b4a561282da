/*
 * Sends random messages into two loopback ports from two feeder threads while the test's own
 * thread runs the message loop and changes panel settings on each turn. An atomic counter tells
 * the loop when both feeders have finished. The feeders are then joined, the remaining input is
 * processed, and only after that are the modulator values read.
 */
#include "midi/MidiInputTestSupport.h"
#include "midi/MidiTestSupport.h"
#include <thread>

using namespace MidiInputTest;
using T = VorelMidiMessageType;

// Both input threads of a panel match a flood from two devices while the message thread keeps
// changing the output channel, the edit mode, the devices and the device lists. Nothing may
// deadlock or race (the ThreadSanitizer check runs this), and every value stays in range.
struct MidiInputStress : public ::testing::Test, public PanelWithPorts {};

TEST_F (MidiInputStress, TwoThreadsMatchAFloodWhileTheMessageThreadChangesEverything)
{
    juce::Array<VorelModulator*> modulators;

    // Modulators i and i + 24 get the same number and channel, so one message can have two
    // targets: 5 and 29 both use number 5 on channel 3.
    for (int i = 0; i < 48; ++i)
        modulators.add (&make (T::CC, i % 24, 1 + i % 3));

    modulators.add (&make (T::SysEx, 0, 1, "F0 41 10 xx F7"));
    modulators.add (&make (T::Multi, 0, 1, "CC,ByteValue,ByteValue,99,0:CC,ByteValue,ByteValue,6,-1"));
    modulators.add (&make (T::ProgramChange, 0, 2));

    panel.setProperty (Ids::panelMidiThruD2H, true, false);
    panel.setProperty (Ids::panelMidiThruD2D, true, false);
    panel.setProperty (Ids::panelMidiOutputDevice, "Synth Out", false);
    panel.setProperty (Ids::panelMidiInputDevice, "Synth In", false);
    panel.setProperty (Ids::panelMidiControllerDevice, "Other In", false);
    startMatching();

    std::atomic<int> finished { 0 };
    std::vector<std::thread> feeders;
    const char* const ports[] = { "Synth In", "Other In" };

    for (int t = 0; t < 2; ++t)
    {
        // t is copied because the loop changes it. The rest is captured by reference and must
        // outlive the threads, which the joins below ensure.
        feeders.emplace_back ([&, t]
        {
            // Fixed seeds give each feeder the same messages on every run; only the interleaving
            // varies.
            juce::Random random (t + 1);

            for (int i = 0; i < 20000; ++i)
            {
                // 0 to 6 are plain controllers, 7 is SysEx, 8 feeds the multi-message list and 9
                // is a program change.
                const int kind = random.nextInt (10);
                juce::MidiMessage message = kind < 7 ? juce::MidiMessage::controllerEvent (1 + random.nextInt (3), random.nextInt (24), random.nextInt (128))
                                          : kind == 7 ? MidiTest::midi ("f0 41 10 " + juce::String::toHexString (random.nextInt (128)) + " f7")
                                          : kind == 8 ? juce::MidiMessage::controllerEvent (1, random.nextBool() ? 99 : 6, random.nextInt (128))
                                                      : juce::MidiMessage::programChange (2, random.nextInt (128));
                // The local array named ports hides the fixture's member, hence this->.
                this->ports.loopback->deliverNow (ports[t], message);

                if (i % 2000 == 0)
                    juce::Thread::yield();
            }

            ++finished;
        });
    }

    int round = 0;

    const bool done = VorelTest::runMessageLoopUntil ([&]
    {
        ++round;
        panel.setProperty (Ids::panelMidiOutputChannelDevice, 1 + round % 3, false);
        // Edit mode is on in every fourth round and off in the others, so matching stops and
        // resumes during the flood.
        panel.editModeChanged (round % 4 == 0);

        if (round % 5 == 0)
            panel.setProperty (Ids::panelMidiInputDevice, round % 10 == 0 ? "Other In" : "Synth In", false);

        if (round % 7 == 0)
            this->ports.devices().refreshDevices();

        return finished.load() == 2;
    }, 120000);

    // Joined before any check, even after a timeout, because destroying a running std::thread ends
    // the program.
    for (auto& feeder : feeders)
        feeder.join();

    EXPECT_TRUE (done);
    // The last round may have left edit mode on. Queued input is processed next, then the message
    // loop settles what that posted.
    panel.editModeChanged (false);
    thread.processMidiBuffers();
    VorelTest::runMessageLoopUntilIdle();

    for (auto* m : modulators)
    {
        const int value = m->getProcessor().getValue();
        EXPECT_TRUE (value >= -1 && value <= 127) << m->getName() << " " << value;
    }

    // At least two rounds of changes must have run.
    EXPECT_GT (round, 1);
}
