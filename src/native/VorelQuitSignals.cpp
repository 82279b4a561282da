#include "native/VorelQuitSignals.h"
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{
    // Read by the signal handler, which may touch nothing but lock-free atomics and write().
    std::atomic<int> requestPipe { -1 };
    static_assert (std::atomic<int>::is_always_lock_free);
}

VorelQuitSignals::VorelQuitSignals (std::function<void()> onRequest)
    : onQuitRequest (std::move (onRequest))
{
    jassert (requestPipe.load() < 0);     // one at a time
    int ends[2];

    if (pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    readEnd = ends[0];
    writeEnd = ends[1];
    requestPipe = writeEnd;
    juce::LinuxEventLoop::registerFdCallback (readEnd, [this] (int) { readRequests(); });

    struct sigaction action {};
    action.sa_handler = &VorelQuitSignals::handleSignal;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction (SIGTERM, &action, &previousTerm);
    sigaction (SIGINT, &action, &previousInterrupt);
}

VorelQuitSignals::~VorelQuitSignals()
{
    if (readEnd < 0)
        return;

    sigaction (SIGTERM, &previousTerm, nullptr);
    sigaction (SIGINT, &previousInterrupt, nullptr);
    requestPipe = -1;
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    close (readEnd);
    close (writeEnd);
}

void VorelQuitSignals::handleSignal (int)
{
    // The interrupted code may be about to read errno.
    const int savedErrno = errno;
    const int fd = requestPipe.load();

    // A full pipe already holds a request: this one may be dropped.
    if (fd >= 0)
    {
        const char request = 'q';
        [[maybe_unused]] const auto written = write (fd, &request, 1);
    }

    errno = savedErrno;
}

void VorelQuitSignals::readRequests()
{
    char requests[64];
    bool any = false;

    while (read (readEnd, requests, sizeof (requests)) > 0)
        any = true;

    if (any && onQuitRequest != nullptr)
        onQuitRequest();
}
