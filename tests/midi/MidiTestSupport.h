/*
 * Gives MIDI tests an owner for messages, conversions between bytes and hex text, and a listener
 * that collects log lines. Hex text is the common form, so a failed comparison prints readable
 * bytes; the hexOf overloads all end in the one that takes a pointer and a size.
 */
#pragma once

#include "core/VorelLog.h"
#include "midi/VorelMidiBytes.h"
#include "midi/VorelMidiMessageOwner.h"
#include "midi/VorelSysexProcessorOwned.h"
#include "support/VorelTestHelpers.h"

namespace MidiTest
{
    // The owner side of owned messages: a channel, global variables and, unless asked otherwise,
    // the owned SysEx processor that a panel keeps.
    struct FakeOwner : public VorelMidiMessageOwner
    {
        // The processor gets a reference to this owner in the constructor's body, when the channel
        // and the variables are already initialised. Without a processor, getOwnedSysexProcessor
        // returns null.
        explicit FakeOwner (bool withProcessor = true)
        {
            if (withProcessor)
                processor = std::make_unique<VorelSysexProcessorOwned> (*this);
        }

        int getOwnerMidiChannel() override                      { return channel; }
        VorelSysexProcessor* getOwnedSysexProcessor() override  { return processor.get(); }
        VorelGlobalVariables& getGlobalVariables() override     { return variables; }

        int channel = 1;
        VorelGlobalVariables variables;
        // Declared last, so it is destroyed first, while the variables of its owner still exist.
        std::unique_ptr<VorelSysexProcessorOwned> processor;
    };

    inline juce::String hexOf (const void* data, size_t size)
    {
        return juce::String::toHexString (data, (int) size, 1);
    }

    inline juce::String hexOf (const juce::MidiMessage& message)
    {
        return hexOf (message.getRawData(), (size_t) message.getRawDataSize());
    }

    inline juce::String hexOf (const juce::MemoryBlock& block)
    {
        return hexOf (block.getData(), block.getSize());
    }

    inline juce::MemoryBlock bytes (const juce::String& hex)
    {
        juce::MemoryBlock block;
        // Characters that are not hex digits are skipped, so "b0 07 05" gives three bytes.
        block.loadFromHexString (hex);
        return block;
    }

    inline juce::MidiMessage midi (const juce::String& hex)
    {
        const auto block = bytes (hex);
        return VorelMidiBytes::fromBytes (static_cast<const juce::uint8*> (block.getData()), (int) block.getSize());
    }

    // A process log for one test, recording the lines it delivers.
    struct LogCapture : public VorelLog::Listener
    {
        // The log is a member, so it exists before the listener is added and until after it is
        // removed.
        LogCapture()            { log.addListener (this); }
        ~LogCapture() override  { log.removeListener (this); }

        void messageLogged (const VorelLogMessage& message) override
        {
            lines.add (VorelLog::levelToTag (message.level) + " " + message.message);
        }

        // Runs the message loop first, so that lines still on their way are included. The list is
        // not cleared: a second call returns the earlier lines too.
        juce::StringArray delivered()
        {
            VorelTest::runMessageLoopUntilIdle();
            return lines;
        }

        VorelLog log { false };
        juce::StringArray lines;
    };
}
