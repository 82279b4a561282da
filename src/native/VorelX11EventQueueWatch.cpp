// The framework's X window system and its client library calls are declared only on request.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include "native/VorelX11EventQueueWatch.h"

VorelX11EventQueueWatch::VorelX11EventQueueWatch()
{
    startTimer (10);   // an event waits at most this long
}

VorelX11EventQueueWatch::~VorelX11EventQueueWatch()
{
    stopTimer();
}

void VorelX11EventQueueWatch::timerCallback()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;

    if (display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    int queued = 0;
    int connection = -1;

    {
        // Only what is queued already: this reads nothing from the connection.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        queued = x->xEventsQueued (display, QueuedAlready);
        connection = x->xConnectionNumber (display);
    }

    // The same handling the loop runs when the socket has data: it takes events while any are queued.
    if (queued > 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
}
