#pragma once

#include "midi/MidiDeviceTestSupport.h"
#include "midi/VorelModulator.h"
#include "midi/VorelPanelMIDIInputThread.h"
#include "application/VorelManager.h"
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaMethodManager.h"
#include "core/VorelIds.h"

namespace MidiInputTest
{
    using namespace MidiDeviceTest;

    // Records the MIDI that the panel hands to its listeners on the message thread.
    struct ReceivedMidi : public VorelPanel::Listener
    {
        void midiReceived (const juce::MidiMessage& message) override  { received.add (message); }
        juce::Array<juce::MidiMessage> received;
    };

    // A panel on loopback ports ("Synth In", "Synth Out", "Other In"), with a stand-in host output.
    struct PanelWithPorts
    {
        PanelWithPorts()
        {
            ports.fixture.manager->setHostMidiOutput (&host);
            panel.addPanelListener (&receivedMidi);
        }

        ~PanelWithPorts()
        {
            panel.removePanelListener (&receivedMidi);
            ports.fixture.manager->setHostMidiOutput (nullptr);
        }

        // A modulator of 0..127 whose output message has that type, number and own channel; a SysEx
        // formula or a multi-message list for those types.
        VorelModulator& make (VorelMidiMessageType type, int number, int channel, const juce::String& text = {})
        {
            auto* m = panel.createNewModulator (Ids::uiSlider);

            if (m->getComponent() == nullptr)
                m->setComponentType (Ids::uiSlider);

            m->setProperty (Ids::modulatorMax, 127, false);
            m->setProperty (Ids::modulatorMin, 0, false);
            auto& tree = m->getMidiMessage()->getMessageTree();
            tree.setProperty (Ids::midiMessageChannelOverride, true, nullptr);
            tree.setProperty (Ids::midiMessageChannel, channel, nullptr);
            tree.setProperty (Ids::midiMessageType, (int) type, nullptr);

            if (type == VorelMidiMessageType::SysEx)
                tree.setProperty (Ids::midiMessageSysExFormula, text, nullptr);
            else if (type == VorelMidiMessageType::Multi)
                tree.setProperty (Ids::midiMessageMultiList, text, nullptr);
            else
                tree.setProperty (Ids::midiMessageVorelNumber, number, nullptr);

            return *m;
        }

        // Leaving edit mode builds the matching tables.
        void startMatching()                    { panel.editModeChanged (false); }

        // Queues messages as the input device would and runs a pass; when it returns, every queued
        // message has been matched (a pass of the thread itself holds the same lock).
        void receive (std::initializer_list<juce::MidiMessage> messages)
        {
            for (const auto& m : messages)
                thread.handleMidiMessageFromDevice (m);

            thread.processMidiBuffers();
        }

        juce::StringArray deliveredToScripts()
        {
            VorelTest::runMessageLoopUntilIdle();
            return hexes (receivedMidi.received);
        }

        // What the panel sent to the loopback output port, as hex text.
        juce::StringArray sentToDevice()
        {
            juce::StringArray result;

            for (const auto& e : ports.loopback->getSentEvents ("Synth Out"))
                result.add (hex (e.message));

            return result;
        }

        // A script method of the panel, bound to the hook property.
        void addHook (const juce::Identifier& hook, const juce::String& name, const juce::String& code)
        {
            panel.getLuaManager()->getMethodManager().addMethod ({}, name, code, {}, juce::Uuid(), false);
            panel.setProperty (hook, name, false);
        }

        // Scripts count their calls in a panel property of that name.
        int scriptNumber (const char* name)
        {
            return (int) panel.getProperty (juce::Identifier (name));
        }

        LoopbackManager ports { { "Synth In", "Synth Out", "Other In" } };
        RecordingHostOutput host;
        VorelPanel& panel = *ports.fixture.manager->addPanel ({});
        VorelPanelMIDIInputThread& thread = panel.getMidiInputThread();
        ReceivedMidi receivedMidi;
    };
}
