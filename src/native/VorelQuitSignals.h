#pragma once

#include "core/VorelFramework.h"
#include <csignal>

// SIGTERM and SIGINT (the desktop's logout, kill, Ctrl+C in a terminal) taken as a request to quit:
// the request is answered on the message thread, as the Quit command is, so that the program saves
// its state before it ends instead of dying with it unsaved. The signal handler only writes a byte
// to a pipe that the framework's event loop watches. At most one at a time; message thread.
class VorelQuitSignals
{
public:
    explicit VorelQuitSignals (std::function<void()> onQuitRequest);

    // The signals get their previous handling back.
    ~VorelQuitSignals();

private:
    static void handleSignal (int);
    void readRequests();

    std::function<void()> onQuitRequest;
    int readEnd = -1, writeEnd = -1;
    struct sigaction previousTerm {}, previousInterrupt {};

    JUCE_DECLARE_NON_COPYABLE (VorelQuitSignals)
};
