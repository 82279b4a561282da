#pragma once

#include "support/ProgramWindowInProcess.h"
#include "midi/VorelLoopbackMidiBackend.h"

class VorelManager;
class VorelPanel;

namespace VorelTest
{
    // The program's stand-alone window in the test's process with a loopback MIDI port of the name
    // for the panel it opens. Message thread.
    struct LoopbackProgramWindow : ProgramWindowInProcess
    {
        // With settingsFolder, the settings are kept there (see ProgramWindowInProcess).
        explicit LoopbackProgramWindow (const juce::String& portName, const juce::File& settingsFolder = {});

        // The opened panel is taken off the port before the window goes.
        ~LoopbackProgramWindow();

        // Opens the panel file and makes the port its MIDI input and output; the panel, or null
        // when it did not open within 5 s.
        VorelPanel* openPanel (const juce::File& file);

        const juce::String portName;
        VorelManager* manager = nullptr;
        std::shared_ptr<VorelLoopbackMidiBackend> loopback = std::make_shared<VorelLoopbackMidiBackend>();
        VorelPanel* panel = nullptr;

        JUCE_DECLARE_NON_COPYABLE (LoopbackProgramWindow)
    };
}
