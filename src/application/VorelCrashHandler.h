#pragma once

#include "core/VorelFramework.h"

// Restarts the program in crash-report mode when the process crashes. A signal handler may do very
// little, so everything the restart needs (the program's path, the crash-report argument) is
// prepared beforehand on the message thread; at the crash the handler only takes the stack trace
// into fixed buffers, encodes it, forks and executes the prepared command line.
class VorelCrashHandler
{
public:
    // Message thread: remembers the program to start after a crash. A path too long for the
    // prepared buffers leaves the restart off.
    static bool prepare (const juce::File& program);

    // Inside the signal handler of the crashing thread; async-signal-safe. Starts the prepared
    // program with "--crashReport" and "--stackTrace" once; later calls and unprepared ones do nothing.
    static void restartInCrashReportMode() noexcept;

    // Writes the framework's memory-block base-64 text of the bytes (the byte count, a point, one
    // character per 6 bits) and a terminating zero into dest. Returns the text's length, or 0 when
    // dest is too small (dest then holds an empty text). Async-signal-safe.
    static size_t encodeBase64 (const void* data, size_t size, char* dest, size_t destSize) noexcept;
};
