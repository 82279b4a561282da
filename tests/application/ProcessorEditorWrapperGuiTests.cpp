#include "application/ProcessorFixture.h"
#include "application/VorelProcessorEditorForLive.h"
#include "application/VorelEditor.h"

// The host strip and its window are made directly here: on this platform the processor never
// chooses them, since the hosts they serve run elsewhere.
TEST (ApplicationEditorWrapperGui, StripFollowsItsWindowsWidthAndHoldsTheRealEditor)
{
    VorelTest::ProcessorFixture fixture;
    auto strip = std::make_unique<VorelProcessorEditorForLive> (*fixture.processor, fixture.manager());
    auto& wrapper = strip->getWrapper();

    ASSERT_NE (nullptr, wrapper.getEditor());
    EXPECT_EQ (wrapper.getEditor(), wrapper.getContentComponent());
    EXPECT_TRUE (wrapper.isAlwaysOnTop());
    EXPECT_EQ (juce::String ("Vorel"), wrapper.getName());
    EXPECT_EQ (1, wrapper.getTitleBarHeight());
    EXPECT_EQ (VorelProcessorEditorForLive::stripHeight, strip->getHeight());
    EXPECT_EQ (wrapper.getWidth(), strip->getWidth());

    // Resizing the real editor resizes its window, and with it the strip's width only.
    wrapper.getEditor()->setSize (640, 300);
    EXPECT_EQ (wrapper.getWidth(), strip->getWidth());
    EXPECT_EQ (VorelProcessorEditorForLive::stripHeight, strip->getHeight());

    // On the desktop the strip places its window 24 pixels below itself.
    strip->addToDesktop (0);
    strip->setTopLeftPosition (100, 120);
    strip->setVisible (true);
    strip->timerCallback();
    EXPECT_EQ (juce::Point<int> (100, 120 + VorelProcessorEditorForLive::wrapperOffsetY), wrapper.getPosition());
    EXPECT_TRUE (wrapper.isVisible());

    strip.reset();
    EXPECT_EQ (nullptr, fixture.manager().getEditor());
}

// The strip inside a host's plug-in window, with its follow timer running under the message loop.
TEST (ApplicationEditorWrapperGui, WindowFollowsTheHostsWindowThroughHidingShowingAndMoving)
{
    VorelTest::ProcessorFixture fixture;
    auto strip = std::make_unique<VorelProcessorEditorForLive> (*fixture.processor, fixture.manager());
    auto& wrapper = strip->getWrapper();

    juce::DocumentWindow hostWindow ("Host", juce::Colours::black, 0);
    hostWindow.setUsingNativeTitleBar (false);
    hostWindow.setTitleBarHeight (0);
    hostWindow.setContentNonOwned (strip.get(), true);
    hostWindow.setTopLeftPosition (40, 60);
    hostWindow.setVisible (true);

    const auto wrapperBelowStrip = [&]
    {
        return wrapper.getPosition() == strip->getScreenPosition().translated (0, VorelProcessorEditorForLive::wrapperOffsetY);
    };

    ASSERT_TRUE (VorelTest::runMessageLoopUntil ([&] { return wrapper.isVisible() && wrapperBelowStrip(); }));

    hostWindow.setVisible (false);
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return ! wrapper.isVisible(); }));

    hostWindow.setVisible (true);
    EXPECT_TRUE (VorelTest::runMessageLoopUntil ([&] { return wrapper.isVisible(); }));

    // A wrapper the user moved away stays there until the host's window moves.
    wrapper.setTopLeftPosition (500, 500);
    VorelTest::runMessageLoopUntil ([] { return false; }, 250);   // a few follow ticks
    EXPECT_EQ (juce::Point<int> (500, 500), wrapper.getPosition());

    hostWindow.setTopLeftPosition (300, 200);
    EXPECT_TRUE (VorelTest::runMessageLoopUntil (wrapperBelowStrip));
    EXPECT_EQ (VorelProcessorEditorForLive::stripHeight, strip->getHeight());

    hostWindow.clearContentComponent();
    strip.reset();
}
