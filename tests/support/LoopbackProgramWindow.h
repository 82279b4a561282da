#pragma once

#include "support/VorelTestHelpers.h"
#include "application/VorelStandaloneWindow.h"
#include "midi/VorelLoopbackMidiBackend.h"

class VorelManager;
class VorelPanel;

namespace VorelTest
{
    // The program's stand-alone window in the test's process, its settings in a folder of the test,
    // with a loopback MIDI port of the name for the panel it opens. Message thread.
    struct LoopbackProgramWindow
    {
        explicit LoopbackProgramWindow (const juce::String& portName);

        // The opened panel is taken off the port before the window goes.
        ~LoopbackProgramWindow();

        // Opens the panel file and makes the port its MIDI input and output; the panel, or null
        // when it did not open within 5 s.
        VorelPanel* openPanel (const juce::File& file);

        const juce::String portName;
        TemporaryFolder settings;
        std::unique_ptr<VorelStandaloneWindow> window;
        VorelManager* manager = nullptr;
        std::shared_ptr<VorelLoopbackMidiBackend> loopback = std::make_shared<VorelLoopbackMidiBackend>();
        VorelPanel* panel = nullptr;

        JUCE_DECLARE_NON_COPYABLE (LoopbackProgramWindow)
    };
}
