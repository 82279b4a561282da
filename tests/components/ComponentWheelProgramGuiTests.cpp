// One notch of the mouse wheel is one step wherever the mouse is on a panel in MirovoEditor: over an
// empty area, a slider, a tabs page and a group, Ctrl + wheel zooms by 1.1 and a plain notch
// scrolls the view by one step (44 pixels: 14 times the 16 of a single step, for the notch of 50/256
// that the framework reads from X). Measured on the screen from the size and place of a group of a
// plain colour.
#include "components/CanvasProgramGuiTest.h"

namespace
{
    const juce::Colour marker (0xff20a040);
    const juce::Rectangle<int> markerInCanvas (101, 201, 198, 98);    // the group inside its outline

    struct ComponentWheelProgramGui : public CanvasTest::CanvasProgramGuiTest
    {
        ComponentWheelProgramGui()      { panelSize = { 40, 40 }; }

        // The marker group's bounds on the screen (empty when it is not shown).
        juce::Rectangle<int> findMarker (const juce::Image& screen) const
        {
            const auto window = x.getScreenBounds (program->window).getIntersection (screen.getBounds());
            int left = std::numeric_limits<int>::max(), top = left, right = -1, bottom = -1;

            for (int y = window.getY(); y < window.getBottom(); y += 1)
                for (int px = window.getX(); px < window.getRight(); px += 1)
                    if (CanvasTest::near (screen.getPixelAt (px, y), marker, 4))
                    {
                        left = juce::jmin (left, px);
                        right = juce::jmax (right, px + 1);
                        top = juce::jmin (top, y);
                        bottom = juce::jmax (bottom, y + 1);
                    }

            return right < 0 ? juce::Rectangle<int>() : juce::Rectangle<int> (left, top, right - left, bottom - top);
        }

        // The marker once it stands where two looks 100 ms apart agree and it has left where it was.
        juce::Rectangle<int> waitForMarkerOtherThan (juce::Rectangle<int> before) const
        {
            auto last = findMarker (x.grabScreen());
            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) stepTimeoutMs;

            while (juce::Time::getMillisecondCounter() < end)
            {
                juce::Thread::sleep (100);
                const auto now = findMarker (x.grabScreen());

                if (now == last && now != before)
                    return now;

                last = now;
            }

            return last;
        }

        // A canvas point on the screen, relative to the window, from where the marker is shown.
        juce::Point<int> onScreen (juce::Point<int> inCanvas, juce::Rectangle<int> markerOnScreen) const
        {
            const double zoom = markerOnScreen.getWidth() / (double) markerInCanvas.getWidth();
            const auto screen = markerOnScreen.getPosition().toDouble() + (inCanvas - markerInCanvas.getPosition()).toDouble() * zoom;
            return screen.roundToInt() - x.getScreenBounds (program->window).getPosition();
        }
    };
}

TEST_F (ComponentWheelProgramGui, OneNotchIsOneZoomOrScrollStepOverEveryKindOfPlace)
{
    const auto panelFile = copyFixture ("canvas/WheelPanel.panel", "Wheel Panel.panel");
    ASSERT_TRUE (panelFile.existsAsFile());
    ASSERT_TRUE (openInProgram (panelFile, "Wheel Panel"));

    auto shown = findMarker (x.grabScreen());
    ASSERT_EQ (markerInCanvas.getWidth(), shown.getWidth()) << shown.toString();

    const struct { const char* place; juce::Point<int> inCanvas; } places[] = {
        { "an empty area", { 40, 250 } }, { "a slider", { 380, 240 } }, { "a tabs page", { 200, 450 } }, { "a group", { 200, 250 } } };

    for (const auto& place : places)
    {
        SCOPED_TRACE (place.place);

        // Ctrl + one notch up: 1.1 times the size, the point under the mouse staying there.
        const auto before = shown;
        const auto mouse = onScreen (place.inCanvas, before);
        x.setKey (XK_Control_L, true);
        x.scrollWheel (program->window, mouse, 1);
        x.setKey (XK_Control_L, false);
        shown = waitForMarkerOtherThan (before);
        EXPECT_NEAR (1.1, shown.getWidth() / (double) before.getWidth(), 0.01) << before.toString() << " -> " << shown.toString();
        EXPECT_NEAR (mouse.x, onScreen (place.inCanvas, shown).x, 2);

        // One plain notch down: the view moves down by one step of 44 pixels, the size stays.
        const auto zoomed = shown;
        x.scrollWheel (program->window, onScreen (place.inCanvas, zoomed), -1);
        shown = waitForMarkerOtherThan (zoomed);
        EXPECT_EQ (zoomed.getWidth(), shown.getWidth());
        EXPECT_EQ (zoomed.getBottom() - 44, shown.getBottom()) << zoomed.toString() << " -> " << shown.toString();
        EXPECT_EQ (zoomed.getX(), shown.getX());
    }

    ASSERT_TRUE (closeProgram());
}
