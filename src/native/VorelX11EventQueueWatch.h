#pragma once

#include "core/VorelFramework.h"

// The framework's event loop wakes for X events when the display connection's socket has data, and
// then handles what the client library has queued. But every X call that waits for a reply (a
// repaint that waits for its shared-memory copy, a property read, a sync) also reads whatever
// events arrived meanwhile into that queue, and empties the socket: such an event, a click, a key or
// a close request, then waits until some later event wakes the loop, on an idle window forever.
// While one of these exists, events waiting in the queue are handed to the framework's X handling
// within 10 ms. Held through a SharedResourcePointer by the program from its start and by
// every editor (a plug-in has no program of its own); message thread.
class VorelX11EventQueueWatch : private juce::Timer
{
public:
    VorelX11EventQueueWatch();
    ~VorelX11EventQueueWatch() override;

private:
    // Hands the events the client library holds for the framework's display to its event handling;
    // nothing without a display.
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (VorelX11EventQueueWatch)
};
