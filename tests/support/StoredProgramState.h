#pragma once

#include "core/VorelFramework.h"
#include <cstdlib>

// What a program started by a display test left behind, and the loopback ports it is started with.
namespace VorelTest
{
    // The processor state the program stored on quit in its home folder's settings, as a tree
    // (invalid when there is none).
    juce::ValueTree storedProgramState (const juce::File& home);

    // The stored panel of that name anywhere in the state; invalid when there is none.
    juce::ValueTree findStoredPanel (const juce::ValueTree& state, const juce::String& name);

    // The stored value of the panel's modulator of that name; -1 when there is none.
    int storedModulatorValue (const juce::ValueTree& panel, const juce::String& name);

    // The in-process loopback ports a program started while this lives offers ("Loop" or "A,B").
    struct LoopbackPorts
    {
        explicit LoopbackPorts (const char* names)   { setenv ("MIROVO_LOOPBACK_PORTS", names, 1); }
        ~LoopbackPorts()                             { unsetenv ("MIROVO_LOOPBACK_PORTS"); }
    };
}
