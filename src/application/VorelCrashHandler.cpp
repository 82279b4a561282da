#include "application/VorelCrashHandler.h"

#include <atomic>
#include <csignal>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // All of this is written on the message thread by prepare() and only read by the signal handler.
    constexpr size_t maxPath = 4096;
    constexpr int maxFrames = 64;
    constexpr size_t maxTrace = 32768;

    char programPath[maxPath];
    char reportArgument[maxPath + 32];
    char traceArgument[32 + (maxTrace * 8 + 5) / 6 + 4];
    char traceText[maxTrace];
    void* frames[maxFrames];
    std::atomic<bool> prepared { false };
    std::atomic_flag restarted = ATOMIC_FLAG_INIT;

    size_t copyText (char* dest, size_t destSize, const char* text) noexcept
    {
        size_t n = 0;
        while (text[n] != 0 && n + 1 < destSize)
        {
            dest[n] = text[n];
            ++n;
        }
        dest[n] = 0;
        return n;
    }

    // The trace as the C library writes it: one line per frame, without allocating.
    size_t takeStackTrace (char* dest, size_t destSize) noexcept
    {
        const int numFrames = backtrace (frames, maxFrames);
        int fds[2];

        if (numFrames <= 0 || pipe (fds) != 0)
            return 0;

        // A full pipe must not hang the crashing process: a trace that does not fit is cut short.
        fcntl (fds[1], F_SETFL, fcntl (fds[1], F_GETFL) | O_NONBLOCK);
        backtrace_symbols_fd (frames, numFrames, fds[1]);
        close (fds[1]);

        size_t size = 0;
        while (size < destSize)
        {
            const auto n = read (fds[0], dest + size, destSize - size);
            if (n <= 0)
                break;
            size += (size_t) n;
        }

        close (fds[0]);
        return size;
    }

    pid_t forkFromSignalHandler() noexcept
    {
       #if defined (__GLIBC__) && __GLIBC_PREREQ (2, 34)
        return _Fork();   // no fork handlers: those may take locks the crashed thread holds
       #else
        return fork();
       #endif
    }
}

size_t VorelCrashHandler::encodeBase64 (const void* data, size_t size, char* dest, size_t destSize) noexcept
{
    static const char table[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    if (destSize == 0)
        return 0;

    char digits[24];
    size_t numDigits = 0;
    auto count = size;
    do
    {
        digits[numDigits++] = (char) ('0' + count % 10);
        count /= 10;
    }
    while (count > 0);

    const size_t numChars = (size * 8 + 5) / 6;
    const size_t length = numDigits + 1 + numChars;

    if (length + 1 > destSize)
    {
        dest[0] = 0;
        return 0;
    }

    size_t out = 0;
    while (numDigits > 0)
        dest[out++] = digits[--numDigits];
    dest[out++] = '.';

    // Bits are taken from the lowest of each byte upwards, six at a time.
    auto* bytes = static_cast<const unsigned char*> (data);
    for (size_t i = 0; i < numChars; ++i)
    {
        const size_t bit = i * 6;
        size_t byte = bit >> 3;
        const size_t offset = bit & 7;
        unsigned int value = bytes[byte] >> offset;
        if (offset > 2 && byte + 1 < size)
            value |= (unsigned int) bytes[byte + 1] << (8 - offset);
        dest[out++] = table[value & 0x3f];
    }

    dest[out] = 0;
    return out;
}

bool VorelCrashHandler::prepare (const juce::File& program)
{
    prepared = false;

    const auto path = program.getFullPathName().toStdString();
    if (path.empty() || path.size() + 1 > maxPath)
        return false;

    const auto report = "--crashReport=\"" + path + "\"";
    copyText (programPath, sizeof (programPath), path.c_str());
    copyText (reportArgument, sizeof (reportArgument), report.c_str());

    // The first trace loads the unwinder, which allocates: do that now, not at the crash.
    backtrace (frames, maxFrames);

    prepared = true;
    return true;
}

void VorelCrashHandler::restartInCrashReportMode() noexcept
{
    if (! prepared || restarted.test_and_set())
        return;

    const size_t traceSize = takeStackTrace (traceText, sizeof (traceText));

    size_t n = copyText (traceArgument, sizeof (traceArgument), "--stackTrace=\"");
    n += encodeBase64 (traceText, traceSize, traceArgument + n, sizeof (traceArgument) - n - 1);
    traceArgument[n++] = '"';
    traceArgument[n] = 0;

    const pid_t child = forkFromSignalHandler();
    if (child != 0)
        return;   // the crashed process (or a failed fork) ends when the handler returns

    // The new program must not inherit the blocked crash signal nor the crashed one's open files.
    sigset_t none;
    sigemptyset (&none);
    sigprocmask (SIG_SETMASK, &none, nullptr);
    close_range (3, ~0u, 0);

    char* const arguments[] = { programPath, reportArgument, traceArgument, nullptr };
    execv (programPath, arguments);
    _exit (127);
}
