#pragma once

#include "core/VorelFramework.h"

// The ALSA library's own error messages (a missing sequencer device, an unknown port) go to the
// log instead of the terminal, each distinct message once per process. Any thread: ALSA reports on
// whichever thread called it.
class VorelAlsaErrors
{
public:
    // Installs the route; later calls do nothing. Call before the framework first uses ALSA.
    static void install();

    // Logs one message of the library unless the same text was logged already. Returns whether
    // it was logged (a message that arrives while no log exists is not counted as seen).
    static bool route (const juce::String& message);

private:
    VorelAlsaErrors() = delete;
};
