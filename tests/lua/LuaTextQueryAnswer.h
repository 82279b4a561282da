#pragma once

#include "components/ComponentTestSupport.h"
#include "support/XWindowDriver.h"
#include <X11/keysym.h>

// Answers a script's text-input window (a title, a message, one field and two buttons) as a user does.
namespace VorelTest
{
    // The left edge of the first thing on the row that differs from the window's background at the
    // row's start (an alert window's first button, on its button row); -1 when none.
    inline int firstEdgeOnRow (const juce::Image& window, int y)
    {
        const auto background = window.getPixelAt (3, y);

        for (int x = 4; x < window.getWidth() - 4; ++x)
            if (! CanvasTest::near (window.getPixelAt (x, y), background, 12))
                return x;

        return -1;
    }

    // A click in the field (above the button row, at 95% of the height, buttons 28 high), the four
    // letters of the initial text erased, the text typed, and a click on OK, the row's first button.
    // shot: the window as it is shown.
    inline ::testing::AssertionResult typeIntoTextQueryAndPressOk (XWindowDriver& x, unsigned long window,
                                                                  const juce::Image& shot, const juce::String& text)
    {
        x.click (window, { shot.getWidth() / 2, shot.getHeight() - 78 });
        juce::Thread::sleep (300);
        x.pressKey (XK_End, false);

        for (int i = 0; i < 4; ++i)
            x.pressKey (XK_BackSpace, false);

        if (! x.typeText (text))
            return ::testing::AssertionFailure() << "the text could not be typed";

        juce::Thread::sleep (300);
        const int buttonRow = (int) (shot.getHeight() * 0.95f) - 14;
        const int okLeft = firstEdgeOnRow (shot, buttonRow);

        if (okLeft < 0)
            return ::testing::AssertionFailure() << "no button on the button row";

        x.click (window, { okLeft + 10, buttonRow });
        return ::testing::AssertionSuccess();
    }
}
