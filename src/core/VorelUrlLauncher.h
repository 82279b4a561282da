#pragma once

#include "core/VorelFramework.h"

// The one way the program hands an address to another program (the desktop's browser or mail
// program): only http, https and mailto addresses are opened, each given to xdg-open as a single
// argument and never through a shell, so that an address from a panel or a script cannot run
// commands. The program start itself is the replaceable part: tests install one that records.
// Message thread.
class VorelUrlLauncher
{
public:
    virtual ~VorelUrlLauncher() = default;

    // Starts the program arguments[0] (found on the PATH) with the rest as its arguments, without
    // waiting for it; false when it could not be started.
    virtual bool startProgram (const juce::StringArray& arguments) = 0;

    // Whether the address is one the launcher opens: an http or https address with a host, or a
    // mailto address, without control characters.
    static bool isOpenableUrl (const juce::String& address);

    // Opens the address with xdg-open through the launcher in use. An address that is not openable
    // is refused with a warning in the log, and so is one whose program could not be started.
    static juce::Result openUrl (const juce::String& address);

    // Opens an existing local file with xdg-open (the desktop's program for its kind), given as its
    // path, or as a file:// address when asFileAddress (for the browser). A missing file is refused.
    static juce::Result openFile (const juce::File& file, bool asFileAddress);

    // The launcher in use; the one that starts xdg-open unless replaced.
    static VorelUrlLauncher& get();

    // Replaces the launcher (tests install one that records); null restores the real one.
    static void set (std::unique_ptr<VorelUrlLauncher> newLauncher);
};
