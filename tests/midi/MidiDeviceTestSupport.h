/*
 * Gives device tests a manager that runs on loopback ports, and recorders for both directions:
 * RecordingListener takes what a device hands over, RecordingHostOutput what would go to the host.
 * Both recorders lock around their arrays and give out copies, so a test can read while another
 * thread delivers. The hex helpers turn messages into text that a test can compare and print.
 */
#pragma once

#include "application/VorelManagerFixture.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "midi/VorelHostMidiOutput.h"
#include <gtest/gtest.h>
#include <mutex>

namespace MidiDeviceTest
{
    // A manager whose devices are loopback ports made by the test.
    struct LoopbackManager
    {
        explicit LoopbackManager (const juce::StringArray& ports)
        {
            for (const auto& name : ports)
                loopback->addPort (name);

            // The ports are added first, so the manager can find them by name as soon as it has
            // the backend; a test that adds or removes ports later calls refreshDevices for the
            // manager to follow.
            devices().setBackend (loopback);
        }

        VorelMIDIDeviceManager& devices()   { return fixture.manager->getMidiDeviceManager(); }

        VorelTest::ManagerFixture fixture;
        std::shared_ptr<VorelLoopbackMidiBackend> loopback = std::make_shared<VorelLoopbackMidiBackend>();
    };

    // Records what a device hands over, from whatever thread.
    struct RecordingListener : public VorelMIDIDevice::Listener
    {
        explicit RecordingListener (int channelWanted = 0, juce::StringArray* sharedOrder = nullptr,
                                    juce::String tagToUse = {})
            : channel (channelWanted), order (sharedOrder), tag (tagToUse) {}

        int getListenerInputMidiChannel() override      { return channel; }

        void handleMidiMessageFromDevice (const juce::MidiMessage& message) override
        {
            const std::lock_guard<std::mutex> sl (lock);
            received.add (message);

            // A list shared by several listeners shows who was called first, which their separate
            // arrays cannot; null means the order is not recorded.
            if (order != nullptr)
                order->add (tag);
        }

        void handleMidiBufferFromDevice (const juce::MidiBuffer&) override {}
        void handlePartialSysexFromDevice (const juce::uint8*, int, double) override {}

        juce::Array<juce::MidiMessage> getReceived()
        {
            const std::lock_guard<std::mutex> sl (lock);
            return received;
        }

        int channel;
        juce::StringArray* order;
        juce::String tag;
        std::mutex lock;
        juce::Array<juce::MidiMessage> received;
    };

    // Stands in for the audio processor's output queue.
    struct RecordingHostOutput : public VorelHostMidiOutput
    {
        void addMidiToOutputQueue (const juce::MidiBuffer& events) override
        {
            const std::lock_guard<std::mutex> sl (lock);

            // Only the messages are kept; their sample positions within the block are dropped.
            for (const auto metadata : events)
                received.add (metadata.getMessage());
        }

        void addMessageToOutputQueue (const juce::MidiMessage& message) override
        {
            const std::lock_guard<std::mutex> sl (lock);
            received.add (message);
        }

        juce::Array<juce::MidiMessage> getReceived()
        {
            const std::lock_guard<std::mutex> sl (lock);
            return received;
        }

        std::mutex lock;
        juce::Array<juce::MidiMessage> received;
    };

    inline juce::String hex (const juce::MidiMessage& m)
    {
        // A group size of 1 puts a space between bytes, as in "b1 0a 05".
        return juce::String::toHexString (m.getRawData(), m.getRawDataSize(), 1);
    }

    inline juce::StringArray hexes (const juce::Array<juce::MidiMessage>& messages)
    {
        juce::StringArray result;

        for (const auto& m : messages)
            result.add (hex (m));

        return result;
    }
}
