#pragma once

#include "application/VorelManager.h"
#include "panel/VorelPanel.h"
#include "core/VorelPanelFileFormat.h"
#include "midi/VorelLoopbackMidiBackend.h"
#include "midi/VorelMIDIDeviceManager.h"
#include "lua/VorelLuaManager.h"
#include "core/VorelIds.h"
#include "support/K2000StandIn.h"

namespace VorelTest
{
    // The shipped K2000 panel as the build embeds it: the two slot payloads, decoded.
    inline juce::ValueTree readShippedSlot (const char* path)
    {
        juce::MemoryBlock data;
        if (! juce::File (path).loadFileAsData (data))
            return {};
        return VorelPanelFileFormat::decodeBinary (data.getData(), data.getSize(), true);
    }

    inline juce::ValueTree shippedPanelTree()     { return readShippedSlot (VOREL_SHIPPED_PANEL_SLOT); }
    inline juce::ValueTree shippedResourceTree()  { return readShippedSlot (VOREL_SHIPPED_RESOURCES_SLOT); }

    // The shipped panel open in a manager whose MIDI ports are the loopback's, talking to a K2000
    // stand-in: the panel's output is the port the stand-in listens on, its input the one it answers on.
    // At wire speed the stand-in talks as over a MIDI cable.
    struct ShippedPanelWithSynth
    {
        static constexpr const char* toSynth = "K2000 In";
        static constexpr const char* fromSynth = "K2000 Out";

        explicit ShippedPanelWithSynth (VorelManager& managerToUse, bool wireSpeed = false, int synthDeviceId = 0)
            : manager (managerToUse),
              loopback (std::make_shared<VorelLoopbackMidiBackend>()),
              synth (*loopback, toSynth, fromSynth, synthDeviceId)
        {
            synth.useWireSpeed (wireSpeed);
            manager.getMidiDeviceManager().setBackend (loopback);
            manager.setInstanceResourceTree (shippedResourceTree());
            panel = manager.addPanel (shippedPanelTree());

            if (panel != nullptr)
            {
                panel->setProperty (Ids::panelMidiOutputDevice, toSynth, false);
                panel->setProperty (Ids::panelMidiInputDevice, fromSynth, false);
                // As after a choice of ports in the panel: the screen is asked for at once.
                run ("K2000.reconnect()");
            }
        }

        ~ShippedPanelWithSynth()
        {
            if (panel != nullptr)
            {
                panel->setProperty (Ids::panelMidiInputDevice, "-- None", false);
                panel->setProperty (Ids::panelMidiOutputDevice, "-- None", false);
            }
        }

        // Runs script code in the panel; its error text, empty when it ran.
        juce::String run (const juce::String& code)
        {
            auto* lua = panel->getLuaManager();
            return lua->runCode (code, "test") ? juce::String() : lua->getLastError();
        }

        // The value of a Lua expression, as text.
        juce::String evaluate (const juce::String& expression)
        {
            const auto error = run ("panel:setPropertyString('testProbe', tostring(" + expression + "))");
            return error.isEmpty() ? panel->getProperty ("testProbe").toString() : error;
        }

        juce::String displayedText()              { return evaluate ("K2000.screenText()"); }

        // What a failed expectation should say about the panel and the synthesizer.
        juce::String describe()
        {
            return "shown: [" + displayedText() + "] replies drawn: " + evaluate ("K2000.goodReplies")
                   + " ignored: " + evaluate ("K2000.ignoredReplies") + " lost: " + evaluate ("K2000.lostQuestions")
                   + " received by the synthesizer: "
                   + juce::String (synth.getReceived().size()) + " script error: " + panel->getLuaManager()->getLastError();
        }

        VorelManager& manager;
        std::shared_ptr<VorelLoopbackMidiBackend> loopback;
        K2000StandIn synth;
        VorelPanel* panel = nullptr;
    };
}
