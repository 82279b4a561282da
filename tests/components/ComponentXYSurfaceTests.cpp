// The XY pad: its defaults and look, the value of each position as a table (flip, other ranges,
// sizes and maxima of 0), the values it sends to its two destination modulators, placing the point
// from their values, and the right-click menu.
#include "components/ComponentTestSupport.h"
#include "components/VorelXYSurface.h"
#include "components/VorelXYModulator.h"
#include "components/VorelComponentTypeManager.h"
#include "support/AnsweringDialogs.h"
#include "support/VorelTestHelpers.h"

namespace
{
    struct ComponentXYSurface : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        // A pad without its label, so that its usable area is all of it.
        VorelXYSurface& makePad (int width, int height)
        {
            auto& pad = make<VorelXYSurface> (Ids::uiXYSurface);
            pad.setProperty (Ids::componentLabelVisible, false, false);
            pad.setSize (width, height);
            return pad;
        }

        // A slider modulator named so, sending CC number on channel 1.
        VorelModulator& addDestination (const juce::String& name, int number)
        {
            auto& slider = add (Ids::uiSlider, 300, 0);
            slider.getOwner().setProperty (Ids::name, name, false);
            auto& message = slider.getOwner().getMidiMessage()->getMessageTree();
            message.setProperty (Ids::midiMessageType, (int) VorelMidiMessageType::CC, nullptr);
            message.setProperty (Ids::midiMessageVorelNumber, number, nullptr);
            message.setProperty (Ids::midiMessageChannel, 1, nullptr);
            return slider.getOwner();
        }
    };
}

TEST_F (ComponentXYSurface, ANewPadHasItsSizePointAndLook)
{
    auto& pad = make<VorelXYSurface> (Ids::uiXYSurface);
    EXPECT_EQ (Ids::uiXYSurface, VorelComponentTypeManager::getComponentType (&pad));
    EXPECT_EQ (juce::Rectangle<int> (0, 0, 256, 256), pad.getLocalBounds());
    EXPECT_EQ (juce::Rectangle<int> (128, 128, 16, 16), pad.getPoint().getBounds());
    EXPECT_EQ (pad.getUsableRect(), pad.getUsableArea());
    EXPECT_EQ (juce::String ("bottomRight"), pad.getProperty (Ids::uiXYSurfaceInfoLabelLocation).toString());
    EXPECT_FALSE ((bool) pad.getProperty (Ids::uiXYSuraceXFlip));
    EXPECT_EQ (1.0, pad.getComponentValue());

    const auto image = pad.createComponentSnapshot (pad.getLocalBounds(), true, 1.0f);
    const auto area = pad.getUsableArea();

    // The dark background between the grid lines, the grid's faint lines every 8 pixels, the
    // white tracking lines through the point's centre and the red point.
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff222222), image.getPixelAt (13, area.getY() + 21)));
    const auto grid = image.getPixelAt (16, area.getY() + 21);
    EXPECT_GT (grid.getRed(), 0x22) << grid.toString();
    EXPECT_LT (grid.getRed(), 0x40) << grid.toString();
    EXPECT_TRUE (CanvasTest::near (juce::Colours::white, image.getPixelAt (136, area.getY() + 30), 30));
    EXPECT_TRUE (CanvasTest::near (juce::Colours::white, image.getPixelAt (30, 136), 30));
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xffff0000), image.getPixelAt (133, 133), 30));

    // Without the tracking lines the background shows there.
    pad.setProperty (Ids::uiXYSurfaceXTrackEnabled, false, false);
    EXPECT_TRUE (CanvasTest::near (juce::Colour (0xff222222), CanvasTest::pixelOf (pad, 30, 135)));
}

TEST_F (ComponentXYSurface, TheValueOfAPositionAsATable)
{
    struct Case
    {
        int width, height, maxX, maxY;
        bool flipX, flipY;
        int position;
        bool isX;
        int expected;
    };

    const Case cases[] =
    {
        { 256, 256, 127, 127, false, false, 128, true,  64 },    // 63.5 rounds to the even 64
        { 256, 256, 127, 127, true,  false, 128, true,  63 },
        { 256, 256, 127, 127, false, false, 0,   true,  0 },
        { 256, 256, 127, 127, true,  false, 0,   true,  127 },
        { 256, 256, 127, 127, false, false, 256, true,  127 },
        { 256, 256, 127, 127, false, false, -10, true,  -5 },    // outside the pad: not clamped
        { 256, 256, 127, 127, false, false, 300, true,  149 },
        { 256, 200, 127, 100, false, false, 50,  false, 25 },    // the vertical axis grows downward
        { 256, 200, 127, 100, false, true,  50,  false, 75 },
        { 256, 200, 127, 100, false, false, 200, false, 100 },
        { 100, 100, 1000, 1000, false, false, 33, true, 330 },
        { 256, 256, -64, 127, false, false, 128, true,  -32 },
        // A range of 0 is 0 everywhere.
        { 256, 256, 0,   0,   false, false, 128, true,  0 },
        { 256, 256, 0,   0,   true,  true,  128, false, 0 },
        // No usable width or height: the axis rests at its low end, never a value from a division by 0.
        { 0,   256, 127, 127, false, false, 128, true,  0 },
        { 0,   256, 127, 127, true,  false, 128, true,  127 },
        { 0,   256, 127, 127, false, false, 0,   true,  0 },
        { 256, 0,   127, 127, false, false, 5,   false, 0 },
        { 256, 0,   127, 127, false, true,  5,   false, 127 },
    };

    for (const auto& c : cases)
    {
        auto& pad = makePad (c.width, c.height);
        pad.setProperty (Ids::uiXYSurfaceMaxX, c.maxX, false);
        pad.setProperty (Ids::uiXYSurfaceMaxY, c.maxY, false);
        pad.setProperty (Ids::uiXYSuraceXFlip, c.flipX, false);
        pad.setProperty (Ids::uiXYSuraceYFlip, c.flipY, false);

        EXPECT_EQ (c.expected, pad.getValueForPosition (c.position, c.isX))
            << c.width << "x" << c.height << " max " << c.maxX << "/" << c.maxY << (c.flipX ? " flipX" : "")
            << (c.flipY ? " flipY" : "") << " at " << c.position << (c.isX ? " x" : " y");
    }
}

TEST_F (ComponentXYSurface, ThePointSendsItsCentreToTheDestinations)
{
    auto& x = addDestination ("cutoff", 74);
    auto& y = addDestination ("resonance", 71);
    auto& pad = makePad (256, 256);
    pad.setProperty (Ids::uiXYSurfaceDestinationX, "cutoff", false);
    pad.setProperty (Ids::uiXYSurfaceDestinationY, "resonance", false);
    capture.take();

    // Destinations are looked up once the panel has restored its modulators.
    pad.getPoint().setTopLeftPosition (0, 0);
    EXPECT_TRUE (capture.take().isEmpty());

    pad.modulatorStateRestored();
    VorelTest::runMessageLoopUntilIdle (100);
    capture.take();

    // The centre (128 + 8, 64 + 8) gives 136 * 127 / 256 = 67.47 -> 67 and 72 * 127 / 256 = 35.7 -> 36.
    pad.getPoint().setTopLeftPosition (128, 64);
    EXPECT_EQ (67, x.getValue());
    EXPECT_EQ (36, y.getValue());
    EXPECT_EQ (juce::StringArray ({ "b0 4a 43", "b0 47 24" }), capture.take());

    // Moving along one axis sends only that axis.
    pad.getPoint().setTopLeftPosition (128, 100);
    EXPECT_EQ (juce::StringArray ({ "b0 47 36" }), capture.take());

    // A click on the pad puts the point's corner there; a drag moves it while inside the pad.
    pad.mouseDown (CanvasTest::mouseAt (pad, { 20.0f, 30.0f }));
    EXPECT_EQ (juce::Point<int> (20, 30), pad.getPoint().getPosition());
    EXPECT_EQ (14, x.getValue());   // centre 28
    pad.mouseDrag (CanvasTest::mouseAt (pad, { 60.0f, 30.0f }, { 20.0f, 30.0f }, true));
    EXPECT_EQ (juce::Point<int> (60, 30), pad.getPoint().getPosition());
    pad.mouseDrag (CanvasTest::mouseAt (pad, { 300.0f, 30.0f }, { 20.0f, 30.0f }, true));
    EXPECT_EQ (juce::Point<int> (60, 30), pad.getPoint().getPosition()) << "beyond the edge the point stays";

    // Values set elsewhere place the point when the destinations are given again.
    x.getProcessor().setValue (127, changedByLua);
    y.getProcessor().setValue (0, changedByLua);
    pad.setProperty (Ids::uiXYSurfaceDestinationX, "", false);
    pad.setProperty (Ids::uiXYSurfaceDestinationX, "cutoff", false);
    EXPECT_EQ (juce::Point<int> (256 - 8, -8), pad.getPoint().getPosition());
    capture.take();
}

// A range or a usable size of 0 places the point at the start of that axis and sends 0, never a
// value made from a division by zero.
TEST_F (ComponentXYSurface, ZeroSizesAndRangesSendDefinedValues)
{
    struct Case { int width, height, maxX, maxY; juce::Point<int> topLeft; int x, y; };

    const Case cases[] =
    {
        { 256, 256, 0,   0,   { -8, -8 }, 0, 0 },
        { 0,   0,   127, 127, { -8, -8 }, 0, 0 },
        { 0,   256, 127, 127, { -8, 121 }, 0, 64 },   // 256 / 127 * 64 = 129.0
    };

    for (int i = 0; i < (int) std::size (cases); ++i)
    {
        const auto& c = cases[i];
        auto& x = addDestination ("x" + juce::String (i), 20);
        auto& y = addDestination ("y" + juce::String (i), 21);
        x.getProcessor().setValue (50, changedByLua);
        y.getProcessor().setValue (64, changedByLua);

        auto& pad = makePad (c.width, c.height);
        pad.setProperty (Ids::uiXYSurfaceMaxX, c.maxX, false);
        pad.setProperty (Ids::uiXYSurfaceMaxY, c.maxY, false);
        pad.setProperty (Ids::uiXYSurfaceDestinationX, x.getName(), false);
        pad.setProperty (Ids::uiXYSurfaceDestinationY, y.getName(), false);
        pad.modulatorStateRestored();
        EXPECT_EQ (juce::Point<int> (128, 128), pad.getPoint().getPosition()) << "placed once the load is over";
        VorelTest::runMessageLoopUntilIdle (100);

        const auto context = juce::String (c.width) + "x" + juce::String (c.height) + " max " + juce::String (c.maxX);
        EXPECT_EQ (c.topLeft, pad.getPoint().getPosition()) << context;
        EXPECT_EQ (c.x, x.getValue()) << context;
        EXPECT_EQ (c.y, y.getValue()) << context;
    }
}

TEST_F (ComponentXYSurface, TheMenuFlipsAxesAndAssignsModulators)
{
    auto& dialogs = VorelTest::installAnsweringDialogs();
    addDestination ("cutoff", 74);
    addDestination ("resonance", 71);
    auto& pad = makePad (256, 256);
    const auto padName = pad.getOwner().getName();

    // Every non-static modulator but the pad's own.
    const auto names = pad.collectModulatorNames();
    EXPECT_EQ (juce::StringArray ({ "cutoff", "resonance" }), names) << padName;

    const auto rightClick = [&]
    {
        pad.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f },
                                         juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier), 0, 0, 0, 0, 0,
                                         &pad, &pad, juce::Time::getCurrentTime(), { 10.0f, 10.0f },
                                         juce::Time::getCurrentTime(), 1, false));
    };

    struct Step { int answer; const juce::Identifier* property; juce::var expected; };
    const Step steps[] =
    {
        { 1, &Ids::uiXYSuraceXFlip, true },
        { 1, &Ids::uiXYSuraceXFlip, false },
        { 2, &Ids::uiXYSuraceYFlip, true },
        { 5, &Ids::uiXYSurfaceDestinationX, "resonance" },    // X: None 3, cutoff 4, resonance 5
        { 3, &Ids::uiXYSurfaceDestinationX, "" },
        { 7, &Ids::uiXYSurfaceDestinationY, "cutoff" },       // Y: None 6 (N + 4), cutoff 7
        { 6, &Ids::uiXYSurfaceDestinationY, "" },
        { 0, &Ids::uiXYSurfaceDestinationY, "" },             // dismissed
    };

    for (const auto& step : steps)
    {
        dialogs.answers.push_back (step.answer);
        rightClick();
        EXPECT_EQ (step.expected, pad.getProperty (*step.property)) << step.answer;
    }

    EXPECT_EQ ((int) std::size (steps), dialogs.count ("menu"));

    pad.setProperty (Ids::uiXYSuraceShowRightClickMenu, false, false);
    rightClick();
    EXPECT_EQ ((int) std::size (steps), dialogs.count ("menu"));
}
