#include "native/VorelX11EventQueueWatch.h"
#include "support/VorelTestHelpers.h"
#include "support/XWindowDriver.h"
#include <gtest/gtest.h>

namespace
{
    struct ClickTarget : public juce::Component
    {
        ClickTarget()
        {
            setBounds (120, 120, 200, 150);
            addToDesktop (0);
            setVisible (true);
        }

        ~ClickTarget() override { removeFromDesktop(); }

        void mouseDown (const juce::MouseEvent&) override   { ++presses; }
        void paint (juce::Graphics& g) override             { g.fillAll (juce::Colours::darkgrey); }

        unsigned long window() const { return (unsigned long) (juce::pointer_sized_uint) getPeer()->getNativeHandle(); }

        int presses = 0;
    };

    void runLoop (int milliseconds)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }
}

// A press that reaches the program while it asks the display something (here where the pointer is)
// is read into the client library's queue with that answer, and the socket the event loop waits on
// stays empty. It is handled within moments all the same, with no later event to wake the loop.
TEST (NativeX11EventQueueWatchGui, APressReadWithAnAnswerIsHandledWithoutALaterEvent)
{
    VorelTest::XWindowDriver x;
    VOREL_REQUIRE_DISPLAY (x);

    juce::SharedResourcePointer<VorelX11EventQueueWatch> watch;
    ClickTarget target;
    runLoop (400);

    ASSERT_TRUE (x.moveMouse (target.window(), { 50, 50 }));
    runLoop (200);

    // The press is on its way to this process when it asks for the pointer: the answer comes after it.
    ASSERT_TRUE (x.setButton (true));
    juce::Desktop::getMousePosition();
    runLoop (150);
    EXPECT_EQ (target.presses, 1);

    x.setButton (false);
    runLoop (100);
}
