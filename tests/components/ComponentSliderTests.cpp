/*
 * Tests a panel slider from the outside: its properties and values go in, and the checks read the
 * owned juce::Slider, the modulator's processor, the captured MIDI bytes or the painted pixels.
 * The fixture builds the sliders on a canvas that records what is sent. capture.take() both
 * returns and empties that record, so a take() whose result is unused clears away what the set-up
 * sent before the step under test. The parameterised suite at the end restores a slider from a
 * saved tree and compares it with one whose property was set directly.
 */
#include "components/ComponentTestSupport.h"
#include "components/VorelSlider.h"
#include "components/VorelComponentTypeManager.h"

namespace
{
    // gtest builds a new fixture object for each test, so sliders made through the references
    // below are not shared between tests.
    struct ComponentSlider : public ::testing::Test, public CanvasTest::SendingCanvas
    {
        // A slider sending CC 7 on channel 1, outside edit mode.
        VorelSlider& makeSlider (int x = 0, int y = 0)     { return make<VorelSlider> (Ids::uiSlider, x, y); }

        // An 80 by 80 slider without its label at the value: the knob above, the value box below.
        VorelSlider& makeShownSlider (int x, double value)
        {
            // The label goes before the size is set, so the layout at 80 by 80 gives its room to
            // the knob and the value box. The areas at the end of this fixture and the default
            // area of differingPixels hold for this size; change them together.
            auto& s = makeSlider (x);
            s.setProperty (Ids::componentLabelVisible, false, false);
            s.setSize (80, 80);
            // With false the value moves the slider alone: the processor keeps its own value and
            // nothing is sent, as ValuesFromTheModulatorOnlyMoveTheSlider checks.
            s.setComponentValue (value, false);
            return s;
        }

        // Taken in the slider's own coordinates, so sliders at different places on the canvas can
        // be compared pixel by pixel.
        static juce::Image snapshot (VorelSlider& s)       { return s.createComponentSnapshot (s.getLocalBounds()); }

        // Counts the pixels of the area that differ by more than a tolerance of 2, so slight
        // rounding in the drawing is no difference. A result of 0 therefore means alike to the
        // eye, not identical to the bit.
        static int differingPixels (const juce::Image& x, const juce::Image& y, juce::Rectangle<int> area = { 0, 0, 80, 80 })
        {
            int n = 0;
            for (int py = area.getY(); py < area.getBottom(); ++py)
                for (int px = area.getX(); px < area.getRight(); ++px)
                    n += CanvasTest::near (x.getPixelAt (px, py), y.getPixelAt (px, py), 2) ? 0 : 1;
            return n;
        }

        // Rows 0 to 65 are the knob and rows 68 to 79 the value box, whose default height is 12
        // (80 - 12 = 68). Rows 66 and 67 belong to neither, so the edge between the two cannot
        // count for the wrong one.
        const juce::Rectangle<int> knobArea { 0, 0, 80, 66 }, boxArea { 0, 68, 80, 12 };
    };
}

TEST_F (ComponentSlider, NewSliderHasItsDefaultRangeStyleTextBoxAndSize)
{
    auto& slider = makeSlider();
    auto& owned = slider.getOwnedSlider();

    EXPECT_EQ (0.0, owned.getMinimum());
    EXPECT_EQ (127.0, owned.getMaximum());
    EXPECT_EQ (1.0, owned.getInterval());
    EXPECT_EQ (juce::Slider::RotaryVerticalDrag, owned.getSliderStyle());
    EXPECT_EQ (juce::Slider::TextBoxBelow, owned.getTextBoxPosition());
    EXPECT_EQ (64, owned.getTextBoxWidth());
    EXPECT_EQ (12, owned.getTextBoxHeight());
    // The label takes the top 14 of these 64 rows, which leaves the 50 that the last check expects
    // for the owned slider.
    EXPECT_EQ (64, slider.getWidth());
    EXPECT_EQ (64, slider.getHeight());
    // The modulator carries the same range as the slider, as properties of its own.
    EXPECT_EQ (0.0, (double) slider.getOwner().getProperty (Ids::modulatorMin));
    EXPECT_EQ (127.0, (double) slider.getOwner().getProperty (Ids::modulatorMax));
    EXPECT_EQ (Ids::uiSlider, VorelComponentTypeManager::getComponentType (&slider));
    EXPECT_FALSE (slider.isRestoring());

    // The owned slider fills the room under the label.
    EXPECT_EQ (juce::Rectangle<int> (0, 14, 64, 50), owned.getBounds());
}

// A maximum that is not above the minimum comes out 0.66 above it (10 and 10 give 10.66, 5 and 2
// give 5.66), so the minimum wins. A step of 0 becomes one more than the range, 128 for 0 to 127.
TEST_F (ComponentSlider, RangeEdgesNeverReachTheFrameworkAsAnEmptyRangeOrZeroStep)
{
    struct Case { juce::var min, max, step; double expectedMin, expectedMax, expectedStep; };
    const Case cases[] =
    {
        { 10, 10, 1, 10.0, 10.66, 1.0 },
        { 0, 127, 0, 0.0, 127.0, 128.0 },
        { 5, 2, 1, 5.0, 5.66, 1.0 },
        { "nan", "inf", 1, 0.0, 0.66, 1.0 },   // numbers that are none read as 0
    };

    auto& slider = makeSlider();
    auto& owned = slider.getOwnedSlider();

    for (const auto& c : cases)
    {
        // One slider goes through all the cases, so each case sets all three properties and checks
        // after the last one. While they are being set, the new minimum may stand beside the
        // maximum of the case before.
        slider.setProperty (Ids::uiSliderInterval, c.step, false);
        slider.setProperty (Ids::uiSliderMin, c.min, false);
        slider.setProperty (Ids::uiSliderMax, c.max, false);

        EXPECT_DOUBLE_EQ (c.expectedMin, owned.getMinimum()) << c.min.toString();
        EXPECT_DOUBLE_EQ (c.expectedMax, owned.getMaximum()) << c.max.toString();
        EXPECT_DOUBLE_EQ (c.expectedStep, owned.getInterval()) << c.step.toString();
        // The modulator gets the corrected maximum, 10.66 in the first case, and not the 10 that
        // the property holds.
        EXPECT_DOUBLE_EQ (c.expectedMax, (double) slider.getOwner().getProperty (Ids::modulatorMax));
    }
}

TEST_F (ComponentSlider, UserMovesSendTheTruncatedValueOnceAndOnlyOutsideEditMode)
{
    auto& slider = makeSlider();
    auto& owned = slider.getOwnedSlider();
    // With the default step of 1 the framework would round 64.7 to 65 before the component saw it.
    // The finer step lets the fraction through, so the truncation is what gets tested.
    slider.setProperty (Ids::uiSliderInterval, 0.1, false);

    setEditMode (true);
    // In edit mode the slider still moves to 30; the move just does not leave as MIDI. The
    // synchronous notification means the message loop need not run before the capture is read.
    owned.setValue (30.0, juce::sendNotificationSync);
    EXPECT_TRUE (capture.take().isEmpty());
    EXPECT_EQ (30.0, owned.getValue());

    setEditMode (false);
    owned.setValue (64.7, juce::sendNotificationSync);
    // b0 is a control change on channel 1, 07 the controller and 40 the value in hex: 64.7 is cut
    // to 64, not rounded to 65.
    EXPECT_EQ (juce::StringArray ("b0 07 40"), capture.take());
    EXPECT_EQ (64, slider.getOwner().getProcessor().getValue());
    EXPECT_EQ (changedByGUI, slider.getOwner().getProcessor().getChangeSource());

    // 64.9 is also cut to 64, which the processor already holds, so the second move has nothing
    // new to send.
    owned.setValue (64.9, juce::sendNotificationSync);
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentSlider, AMouseDragOnTheSliderSendsItsControlChange)
{
    auto& slider = makeSlider();
    slider.setProperty (Ids::uiSliderStyle, "LinearHorizontal", false);
    // Without the value box and the label the track has the whole 140 by 30, so y 15 is its middle
    // and x 130 lies near its right end.
    slider.setProperty (Ids::uiSliderValuePosition, 0, false);
    slider.setProperty (Ids::componentLabelVisible, false, false);
    slider.setSize (140, 30);

    auto& owned = slider.getOwnedSlider();
    const juce::Point<float> start (10.0f, 15.0f), end (130.0f, 15.0f);
    // The events go to the owned slider itself, in the order a real drag has: the framework takes
    // its starting state from the mouse down.
    owned.mouseDown (CanvasTest::mouseAt (owned, start));
    owned.mouseDrag (CanvasTest::mouseAt (owned, end, start, true));
    owned.mouseUp (CanvasTest::mouseAt (owned, end, start, true));

    const auto sent = capture.take();
    // Fatal, because the next lines index the last entry. The press and the drag may each send
    // something, so the number of messages is left open and the last one is checked.
    ASSERT_FALSE (sent.isEmpty());
    EXPECT_TRUE (sent[sent.size() - 1].startsWith ("b0 07 "));
    EXPECT_GT (slider.getOwner().getProcessor().getValue(), 100);
    // toHexString does not pad with a zero, so this match relies on a value of at least 16. The
    // check for more than 100 covers that, as 101 is already 65 in hex.
    EXPECT_EQ (juce::String ("b0 07 ") + juce::String::toHexString (slider.getOwner().getProcessor().getValue()),
               sent[sent.size() - 1]);
}

TEST_F (ComponentSlider, ValuesFromTheModulatorOnlyMoveTheSlider)
{
    auto& slider = makeSlider();
    auto& processor = slider.getOwner().getProcessor();

    // A value arriving as if from MIDI input: the tree follows on the message thread, the slider moves.
    processor.setValue (99, changedByMidiIn, false, true);
    // Runs the pending asynchronous update at once, so the new value reaches the tree and the
    // slider without a turn of the message loop.
    processor.handleUpdateNowIfNeeded();
    capture.take();

    EXPECT_EQ (99.0, slider.getComponentValue());
    EXPECT_TRUE (capture.take().isEmpty());

    // The opposite direction without sending: the owned slider goes to 12 while the processor
    // stays at 99, so the two may differ after such a call.
    slider.setComponentValue (12.0, false);
    EXPECT_EQ (12.0, slider.getOwnedSlider().getValue());
    EXPECT_EQ (99, processor.getValue());
    EXPECT_TRUE (capture.take().isEmpty());
}

TEST_F (ComponentSlider, NumbersThatAreNoneNeverReachTheModulator)
{
    auto& slider = makeSlider();
    // Sent with true, so the processor holds 40. A bad number that got through would then show as
    // a change from 40.
    slider.setComponentValue (40.0, true);
    capture.take();

    // Neither call may send or change the processor, though both ask for it with true; they are
    // dropped rather than clamped to an end of the range.
    slider.setComponentValue (std::nan (""), true);
    slider.setComponentValue (std::numeric_limits<double>::infinity(), true);
    EXPECT_TRUE (capture.take().isEmpty());
    EXPECT_EQ (40, slider.getOwner().getProcessor().getValue());

    // A slider laid out with no room at all is dragged: no value that is no number is sent.
    slider.setSize (0, 0);
    // A component without an area is not found by mouse hits, so the events are handed to the
    // owned slider directly.
    auto& owned = slider.getOwnedSlider();
    owned.mouseDown (CanvasTest::mouseAt (owned, { 0.0f, 0.0f }));
    owned.mouseDrag (CanvasTest::mouseAt (owned, { 0.0f, -30.0f }, { 0.0f, 0.0f }, true));

    // The drag may send nothing or something; the loop accepts both, as long as what is sent is
    // controller 7. The value itself is checked below for being finite.
    for (const auto& message : capture.take())
        EXPECT_TRUE (message.startsWith ("b0 07 ")) << message;

    EXPECT_TRUE (std::isfinite (owned.getValue()));
}

// The slider stands at 100 when the mouse is released, goes back to its spring value of 64 and
// sends that as hex 40. The message for 100 is taken out of the capture first, so a single message
// must remain.
TEST_F (ComponentSlider, SpringModeReturnsToItsValueOnReleaseAndSendsIt)
{
    auto& slider = makeSlider();
    slider.setProperty (Ids::uiSliderSpringValue, 64, false);
    slider.setProperty (Ids::uiSliderSpringMode, true, false);
    slider.setComponentValue (100.0, true);
    capture.take();

    // The release is given to the component and not to its owned slider: the spring is the
    // component's doing.
    slider.mouseUp (CanvasTest::mouseAt (slider, { 5.0f, 5.0f }));
    EXPECT_EQ (64.0, slider.getComponentValue());
    EXPECT_EQ (juce::StringArray ("b0 07 40"), capture.take());
}

TEST_F (ComponentSlider, WheelStepsByItsIntervalAndNotWhenDisabled)
{
    struct Case { float deltaX, deltaY; bool enabled; double expected; };
    const Case cases[] = { { 0.0f, -0.5f, true, 5.0 }, { 0.0f, 0.5f, true, 15.0 }, { 0.5f, 0.0f, true, 15.0 },
                           { 0.0f, -0.5f, false, 10.0 } };

    for (const auto& c : cases)
    {
        // A new slider for each case, so the disabled state and the value of one case do not reach
        // the next.
        auto& slider = makeSlider();
        slider.setProperty (Ids::uiSliderMouseWheelInterval, 5, false);
        slider.setComponentValue (10.0, false);
        slider.setEnabled (c.enabled);

        // The three flags are isReversed, isSmooth and isInertial: false for all makes it the
        // plain notch of a wheel, not a trackpad gesture.
        juce::MouseWheelDetails wheel { c.deltaX, c.deltaY, false, false, false };
        slider.getOwnedSlider().mouseWheelMove (CanvasTest::mouseAt (slider.getOwnedSlider(), { 5.0f, 5.0f }), wheel);
        VorelTest::runMessageLoopUntilIdle (200);

        EXPECT_EQ (c.expected, slider.getComponentValue()) << c.deltaX << " " << c.deltaY << " " << c.enabled;
    }
}

TEST_F (ComponentSlider, TextsFollowTheValueAndTheDecimalPlaces)
{
    auto& slider = makeSlider();
    // A step of 0.5 keeps 64.5 on the slider; the default step of 1 would move it to a whole
    // number and hide the difference between the two texts.
    slider.setProperty (Ids::uiSliderInterval, 0.5, false);

    slider.setComponentValue (64.0, false);
    EXPECT_EQ (juce::String ("64"), slider.getComponentText());
    slider.setComponentValue (64.5, false);
    EXPECT_EQ (juce::String ("64.5"), slider.getComponentText());
    // The component's text shows the half, while the value box follows the decimal places: 64
    // until they are set, 64.50 with two of them.
    EXPECT_EQ (juce::String ("64"), slider.getOwnedSlider().getTextFromValue (64.5));

    slider.setProperty (Ids::componentValueDecimalPlaces, 2, false);
    EXPECT_EQ (juce::String ("64.50"), slider.getOwnedSlider().getTextFromValue (64.5));
}

TEST_F (ComponentSlider, ColoursReachOnlyTheirOwnFrameworkColour)
{
    auto& slider = makeSlider();
    auto& owned = slider.getOwnedSlider();
    // Kept from before the first change, so the check does not depend on which outline colour is
    // the default.
    const auto outlineBefore = owned.findColour (juce::Slider::textBoxOutlineColourId);

    slider.setProperty (Ids::uiSliderValueHighlightColour, "0xff123456", false);
    EXPECT_EQ (juce::Colour (0xff123456), owned.findColour (juce::Slider::textBoxHighlightColourId));
    EXPECT_EQ (outlineBefore, owned.findColour (juce::Slider::textBoxOutlineColourId));

    // This colour text has no 0x in front, the one above has; both forms must be read as the same
    // kind of ARGB value.
    slider.setProperty (Ids::uiSliderValueOutlineColour, "ff654321", false);
    EXPECT_EQ (juce::Colour (0xff654321), owned.findColour (juce::Slider::textBoxOutlineColourId));
    EXPECT_EQ (juce::Colour (0xff123456), owned.findColour (juce::Slider::textBoxHighlightColourId));
}

TEST_F (ComponentSlider, DefaultLookPaintsTheRotaryFillAndTheLinearThumbWidth)
{
    auto& slider = makeSlider();
    slider.setProperty (Ids::componentLabelVisible, false, false);
    // Without the value box the knob has the whole component, so the pixel count below sees the
    // arc at its full size.
    slider.setProperty (Ids::uiSliderValuePosition, 0, false);
    slider.setProperty (Ids::uiSliderRotaryFillColour, "0xff00ff00", false);
    slider.setSize (80, 80);
    slider.setComponentValue (127.0, false);

    // At the maximum the rotary arc is filled all round: left of the centre is the fill colour.
    auto image = slider.createComponentSnapshot (slider.getLocalBounds());
    int green = 0;

    for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 80; ++y)
        {
            const auto c = image.getPixelAt (x, y);

            // The limits are loose on purpose: pixels on the smoothed edge of the arc are mixed
            // with what lies behind, and exact green would miss them.
            if (c.getAlpha() > 100 && c.getGreen() > 150 && c.getRed() < 90 && c.getBlue() < 90)
                ++green;
        }

    EXPECT_GT (green, 100);

    // A linear thumb of half width 10 is 20 pixels wide at its centre line.
    slider.setProperty (Ids::uiSliderStyle, "LinearHorizontal", false);
    // The property is half of the width that is drawn, so 10 has to give 20 pixels below.
    slider.setProperty (Ids::uiSliderThumbWidth, 10, false);
    slider.setProperty (Ids::uiSliderThumbColour, "0xffff0000", false);
    slider.setSize (200, 40);
    // 64 in the range 0 to 127 puts the thumb near the middle of the 200 pixels, where neither end
    // can cut it off. Row 20 is the centre line of the height of 40.
    slider.setComponentValue (64.0, false);
    image = slider.createComponentSnapshot (slider.getLocalBounds());

    // -1 means no thumb pixel found yet. The first red pixel sets the left edge, and each red one
    // moves the right edge on.
    int thumbLeft = -1, thumbRight = -1;

    for (int x = 0; x < 200; ++x)
    {
        const auto c = image.getPixelAt (x, 20);

        if (c.getRed() > 150 && c.getGreen() < 120 && c.getBlue() < 120)
        {
            if (thumbLeft < 0)
                thumbLeft = x;

            thumbRight = x;
        }
    }

    // Without this stop a missing thumb would be measured as 1 pixel wide (-1 - -1 + 1) and
    // reported as a wrong width.
    ASSERT_GE (thumbLeft, 0);
    // Both edges are thumb pixels, hence the + 1: 91 to 110 is 20 pixels. The 3 allows for
    // smoothed edges and the colour limits.
    EXPECT_NEAR (20, thumbRight - thumbLeft + 1, 3);
}

TEST_F (ComponentSlider, ChangingTheValueFontRebuildsTheTextBox)
{
    auto& slider = makeSlider();
    auto& owned = slider.getOwnedSlider();

    // Looks the label up afresh on each call. Changing the font replaces the text box, so a
    // pointer kept from before the change could point to a deleted label.
    const auto findTextBox = [&owned]() -> juce::Label*
    {
        for (auto* child : owned.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;

        return nullptr;
    };

    ASSERT_NE (nullptr, findTextBox());
    // The canvas writes the font text, so the test does not depend on how a font is spelled in a
    // property.
    slider.setProperty (Ids::uiSliderValueFont, slider.getCanvasOwner().getCanvasFontText (juce::Font (20.0f)), false);

    ASSERT_NE (nullptr, findTextBox());
    EXPECT_FLOAT_EQ (20.0f, findTextBox()->getFont().getHeight());
}

// Knobs and value boxes that look alike share their pictures, yet each slider still shows its own
// value, text and colours: a picture is never taken for a knob or a box that differs from it.
TEST_F (ComponentSlider, AlikeSlidersShareTheirPicturesButEachShowsItsOwnValueTextAndColour)
{
    auto& a = makeShownSlider (0, 100.0);
    auto& b = makeShownSlider (100, 100.0);
    EXPECT_EQ (0, differingPixels (snapshot (a), snapshot (b)));

    // Another value moves the knob and changes the text.
    b.setComponentValue (20.0, false);
    // The limits are low, as they have to show that a difference exists and not how large it is: a
    // turned knob changes few of its pixels, a changed number fewer still.
    EXPECT_GT (differingPixels (snapshot (a), snapshot (b), knobArea), 20);
    EXPECT_GT (differingPixels (snapshot (a), snapshot (b), boxArea), 5);

    // The same value in another fill colour, and a box in another text colour.
    b.setComponentValue (100.0, false);
    b.setProperty (Ids::uiSliderRotaryFillColour, "0xff00ff00", false);
    b.setProperty (Ids::uiSliderValueTextColour, "0xffff0000", false);
    EXPECT_GT (differingPixels (snapshot (a), snapshot (b), knobArea), 20);
    EXPECT_GT (differingPixels (snapshot (a), snapshot (b), boxArea), 5);
}

// Every slider draws through one look-and-feel, yet the colours stay each slider's own: colours given
// to one slider, or another look-and-feel given to it, leave how the other paints as it was.
TEST_F (ComponentSlider, SlidersShareOneLookYetColoursAndLooksStayEachSlidersOwn)
{
    auto& a = makeShownSlider (0, 100.0);
    auto& b = makeShownSlider (100, 100.0);
    // Compares the addresses: one look-and-feel object serves both, so no colour of a single
    // slider may be stored in it.
    EXPECT_EQ (&a.getOwnedSlider().getLookAndFeel(), &b.getOwnedSlider().getLookAndFeel());
    const auto aBefore = snapshot (a);

    b.setProperty (Ids::uiSliderRotaryFillColour, "0xff00ff00", false);
    b.setProperty (Ids::uiSliderValueBgColour, "0xffffff00", false);
    b.setProperty (Ids::uiSliderValueTextColour, "0xffff0000", false);
    const auto bColoured = snapshot (b);
    EXPECT_GT (differingPixels (aBefore, bColoured, knobArea), 20);
    // The box area has 80 * 12 = 960 pixels. The limit of 200 is beyond what changed text alone is
    // expected to reach, so the new background must show as well.
    EXPECT_GT (differingPixels (aBefore, bColoured, boxArea), 200);
    EXPECT_EQ (0, differingPixels (aBefore, snapshot (a)));

    // The other look on one slider only; given back, that slider paints as before.
    juce::LookAndFeel_V4 other;
    // The other look is a local of this test, while the sliders belong to the canvas and outlive
    // it. It has to be taken off again before the test returns.
    b.setCustomLookAndFeel (&other);
    EXPECT_EQ (&other, &b.getOwnedSlider().getLookAndFeel());
    EXPECT_GT (differingPixels (bColoured, snapshot (b), knobArea), 20);
    EXPECT_EQ (0, differingPixels (aBefore, snapshot (a)));

    b.setCustomLookAndFeel (nullptr);
    EXPECT_EQ (&a.getOwnedSlider().getLookAndFeel(), &b.getOwnedSlider().getLookAndFeel());
    // Compared with the coloured picture and not the first one: the colours set on this slider
    // must survive the change of look and back.
    EXPECT_EQ (0, differingPixels (bColoured, snapshot (b)));
    EXPECT_EQ (0, differingPixels (aBefore, snapshot (a)));
}

// A restore ends as setting the saved properties one by one would: the saved texts in the tree and
// what they mean on the slider, whether the text repeats a default of another type (skipped) or
// differs from it in meaning only (0 and "0.5" are alike to the framework, not to the slider).
struct SliderRestoreCase { const char* property; const char* savedText; };

// TEST_P needs a fixture with a parameter, which ComponentSlider is not; hence a second one on the
// same canvas support.
class ComponentSliderRestore : public ::testing::TestWithParam<SliderRestoreCase>, public CanvasTest::SendingCanvas
{
};

TEST_P (ComponentSliderRestore, EndsAsSettingTheSavedTextWould)
{
    const auto& c = GetParam();
    const juce::Identifier property (c.property);

    auto& expected = make<VorelSlider> (Ids::uiSlider);
    expected.setProperty (property, juce::String (c.savedText), false);

    // The saved tree as a file gives it: every value a text.
    auto saved = expected.getObjectTree().createCopy();
    // Setting a property that exists keeps its place in the tree, so walking by index stays valid
    // while the values are replaced by their texts.
    for (int i = 0; i < saved.getNumProperties(); ++i)
        saved.setProperty (saved.getPropertyName (i), saved.getProperty (saved.getPropertyName (i)).toString(), nullptr);

    // Starts from the defaults at another place, so what matches afterwards has come from the
    // saved tree.
    auto& restored = make<VorelSlider> (Ids::uiSlider, 100);
    restored.restoreState (saved);

    for (int i = 0; i < saved.getNumProperties(); ++i)
    {
        const auto name = saved.getPropertyName (i);
        // The restored tree must keep the texts as texts. Converting them to numbers would pass
        // the comparison of the strings below but change what the next save holds.
        EXPECT_TRUE (restored.getProperty (name).isString()) << name.toString();
        EXPECT_EQ (saved.getProperty (name).toString(), restored.getProperty (name).toString()) << name.toString();
    }

    // Puts what the framework slider and the modulator ended up with into one string, so a failure
    // prints both states side by side.
    const auto shown = [] (VorelSlider& s)
    {
        auto& o = s.getOwnedSlider();
        juce::String text;
        text << o.getMinimum() << ' ' << o.getMaximum() << ' ' << o.getInterval() << ' ' << (int) o.getSliderStyle()
             << ' ' << (int) o.getTextBoxPosition() << ' ' << o.getTextBoxWidth() << ' ' << o.getTextBoxHeight()
             << ' ' << o.getValue() << ' ' << (o.isDoubleClickReturnEnabled() ? 1 : 0) << ' ' << o.getDoubleClickReturnValue()
             << ' ' << (o.getVelocityBasedMode() ? 1 : 0) << ' ' << (int) s.isVisible()
             << ' ' << o.findColour (juce::Slider::rotarySliderFillColourId).toString()
             << ' ' << o.findColour (juce::Slider::textBoxTextColourId).toString()
             << ' ' << s.getOwner().getProperty (Ids::modulatorMin).toString() << ' ' << s.getOwner().getProperty (Ids::modulatorMax).toString();
        return text;
    };

    EXPECT_EQ (shown (expected), shown (restored));
}

// Each entry runs as a test of its own. The effect of a property is compared as far as shown()
// reads it: uiSliderSpringValue is not among its fields and is checked through the tree alone, so
// a new case may need a new field there.
INSTANTIATE_TEST_SUITE_P (ComponentSavedTexts, ComponentSliderRestore, ::testing::Values (
    SliderRestoreCase { "uiSliderMax", "127" },
    SliderRestoreCase { "uiSliderMax", "300" },
    SliderRestoreCase { "uiSliderMin", "0.5" },
    SliderRestoreCase { "uiSliderInterval", "0.25" },
    SliderRestoreCase { "uiSliderStyle", "LinearHorizontal" },
    SliderRestoreCase { "uiSliderValuePosition", "0" },
    SliderRestoreCase { "uiSliderValueWidth", "40.5" },
    SliderRestoreCase { "uiSliderDoubleClickEnabled", "0" },
    SliderRestoreCase { "uiSliderDoubleClickValue", "0.5" },
    SliderRestoreCase { "uiSliderVelocityMode", "1" },
    SliderRestoreCase { "uiSliderSpringValue", "5" },
    SliderRestoreCase { "uiSliderRotaryFillColour", "0xff00ff00" },
    SliderRestoreCase { "uiSliderValueTextColour", "ff0000ff" },
    SliderRestoreCase { "componentVisibility", "0" }));
